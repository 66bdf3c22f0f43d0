#pragma once
// The features each rebuild hands its new picture of the day to, one small
// interface per step, in the order the rebuild calls them. The store behind
// a step implements its interface; a step without a store is skipped.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <functional>
#include <optional>

#include "kingdom/core/kingdom_realm_snapshot.h"
#include "kingdom/core/kingdom_rebuild_inputs.h"
#include "rules/calendar/capacity.h"
#include "rules/kingdom/inhabitant_ingestion.h"
#include "rules/kingdom/inhabitant_observation.h"
#include "rules/kingdom/inhabitant_reputation_event.h"

class TovikStore;

// A feature that credits XP and gold through the character store, handed
// to it (held weakly) when the coordinator is bound.
class KingdomRewardStep {
 public:
  virtual ~KingdomRewardStep() = default;
  virtual void setRewardStore(TovikStore* store) = 0;
};

// The day's load, kept by the rest store.
class KingdomCapacityStep {
 public:
  virtual ~KingdomCapacityStep() = default;
  virtual std::optional<Capacity::Assessment> assessment() const = 0;
  // Called only with an assessment that differs from the one kept.
  virtual void setAssessment(const Capacity::Assessment& assessment) = 0;
};

// Today's world-quest board: drawn once a day, then judged against the present.
class KingdomWorldQuestStep : public KingdomRewardStep {
 public:
  virtual std::optional<WorldQuests::DailyBoard> board() const = 0;
  // Draws and saves a new board unless the one held is of that day.
  virtual void ensureBoard(const QString& dayKey, const WorldQuests::Candidates& candidates,
                           qint64 maxObjectives) = 0;
  virtual void applyEvaluation(const WorldQuestsStore::PresentState& present) = 0;
};

// Rest and the comeback bonus.
class KingdomRestStep : public KingdomRewardStep {
 public:
  virtual void creditRepriseIfEligible(const QString& todayDayKey) = 0;
  virtual void noteActivity(const QString& dayKey) = 0;
};

// Campaigns advance their chapters from the snapshot and its calendar events.
class KingdomCampaignStep : public KingdomRewardStep {
 public:
  virtual void evaluate(const KingdomRealmSnapshot& snapshot,
                        const QList<KingdomCampaignCalendarEvent>& events, const QDateTime& now,
                        const QString& dayKey) = 0;
};

// The weekly boss rolls its week and credits what its risks and campaigns
// settled; a risk only over its own source read.
class KingdomWeeklyBossStep : public KingdomRewardStep {
 public:
  // The week of `now`, counted in the zone pinned at the first request;
  // `fallback` is pinned (and kept) while none is.
  virtual QString weekKey(const QDateTime& now, const QTimeZone& fallback) = 0;
  // The zone the weeks are counted in, once one is pinned.
  virtual std::optional<QTimeZone> pinnedZone() const = 0;
  virtual void refresh(const QString& weekKey, const QDateTime& now,
                       const QList<KingdomWeeklyBossRisk>& overdueRisks, const KingdomSourcesRead& read,
                       const QString& riskTitle) = 0;
};

// Cosmetics recount their progress and record new unlocks.
class KingdomCosmeticsStep : public KingdomRewardStep {
 public:
  virtual void refreshFromStores() = 0;
};

// The daily journey resolves its candidates.
class KingdomJourneyStep {
 public:
  virtual ~KingdomJourneyStep() = default;
  virtual void resolve(const KingdomRealmSnapshot& snapshot, const QDateTime& now, const QString& dayKey) = 0;
};

// The quests of a snapshot that hold a meeting under way at `from` or
// starting within two hours after it (a day event of their own, not all
// day, with attendees): all that the live feed's meetings (under way, or
// starting within the minute) can be at any moment of the hour after
// `from`. Picked on a worker with the snapshot, since the window holds far
// more quests than meetings near.
struct KingdomMeetingsNear {
  static constexpr double kHoldSeconds = 3600;
  Instant from;
  QList<qsizetype> positions;  // in the snapshot's quests, in their order

  // Whether they are all the meetings there can be at `at`.
  bool holdsAt(const Instant& at) const { return !(at < from) && !(from.addingSeconds(kHoldSeconds) < at); }
  static KingdomMeetingsNear pick(const KingdomRealmSnapshot& snapshot, const Instant& from);
};

// The live feed, fed only by rebuilds that ingest: it runs its detectors
// over the snapshot in their own order and tells each change once; the
// meetings near, when they hold, spare it a look at every quest.
class KingdomLiveFeedStep {
 public:
  virtual ~KingdomLiveFeedStep() = default;
  virtual void ingest(const KingdomRealmSnapshot& snapshot,
                      const std::optional<KingdomMeetingsNear>& near) = 0;
};

// The people met in a snapshot and the reputation of the user's
// interactions with them.
struct KingdomInhabitantsMet {
  QList<InhabitantObservation> observations;
  QList<InhabitantReputationEvent> reputation;
  // The digest of the meetings the reputation holds, or that it left out
  // as handed over already; empty when the step keeps none.
  QByteArray meetingsDigest;
  // What handing them to the store does, worked out by the worker too.
  std::optional<InhabitantIngestion> ingestion;
};

// The inhabitants observed in the snapshot and their reputation, handed to
// the inhabitant store. Finding them grows with the calendar, so it is
// split: `observer()` reads what it needs of the stores on the interface
// thread, when the rebuild is asked for, and gives the work over the
// snapshot, which a worker runs; `ingest()` hands its result to the store,
// on the interface thread. Handing it over grows with the calendar too:
// `ingester()` reads the store when the snapshot is handed over and gives
// the work over what was met, which the worker runs after the observer, so
// that `ingest()` has only its result to adopt.
class KingdomInhabitantStep {
 public:
  using Observer = std::function<KingdomInhabitantsMet(const KingdomRealmSnapshot&)>;
  using Ingester = std::function<void(KingdomInhabitantsMet&)>;
  virtual ~KingdomInhabitantStep() = default;
  virtual Observer observer() const = 0;
  virtual Ingester ingester() const { return {}; }
  virtual void ingest(const KingdomInhabitantsMet& met) = 0;
};
