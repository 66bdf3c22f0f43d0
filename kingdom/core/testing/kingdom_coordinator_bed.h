#pragma once
// A kingdom coordinator over sources that record every call and can hold
// them, with recording rebuild steps, in virtual time.

#include <gtest/gtest.h>

#include <QStringList>

#include "data/kingdom_actor_identity_store.h"
#include "data/testing/store_test_bed.h"
#include "kingdom/core/kingdom_coordinator.h"
#include "kingdom/core/testing/coordinator_publication.h"
#include "kingdom/panels/kingdom_quest_board_seen_store.h"
#include "kingdom/stores/kingdom_territory_override_store.h"
#include "platform/preferences/memory_preferences.h"
#include "rules/core/calendar_time.h"
#include "services/testing/held_calls.h"

// A quest from its start for its duration.
inline Quest questOn(const QString& id, const QDateTime& start, qint64 minutes) {
  Quest quest;
  quest.id = id;
  quest.startDate = Instant::fromDateTime(start);
  quest.durationMin = minutes;
  return quest;
}

// The stores behind the coordinator: each call noted as "name:flag", held while `held.hold` is set.
class RecordingSources : public KingdomSourceAccess {
 public:
  QStringList calls;
  HeldCalls held;
  KingdomSnapshotSources values = everyRead();

  QCoro::Task<> loadWindow(QDateTime around, int halfDays) override {
    calls << QStringLiteral("window:%1:%2").arg(around.toString(Qt::ISODate)).arg(halfDays);
    co_await held.wait();
  }
  QCoro::Task<> reloadCurrentWindow() override { return note(QStringLiteral("reload")); }
  // The quest store publishing its window, as its loads do.
  std::function<void()> windowPublished = [] {};
  void followWindow(QObject*, std::function<void()> published) override {
    windowPublished = std::move(published);
  }
  QCoro::Task<> refreshReminders(bool requestIfNeeded) override { return note("reminders", requestIfNeeded); }
  QCoro::Task<> refreshVault() override { return note(QStringLiteral("vault")); }
  QCoro::Task<> refreshLinear(bool force) override { return note("linear", force); }
  QCoro::Task<> loadLinearTeamContexts(bool force) override { return note("teams", force); }
  QCoro::Task<> refreshTodoist(bool force) override { return note("todoist", force); }
  QCoro::Task<> refreshPipeline(bool force) override { return note("pipeline", force); }
  QCoro::Task<> refreshGuildSeason() override { return note(QStringLiteral("guild")); }
  KingdomSnapshotSources collect(const TerritoryOverrides& overrides, const QSet<QString>& seenOfferIDs,
                                 const KingdomActorIdentity& identity, const QDateTime& now,
                                 const QTimeZone& zone) const override {
    KingdomSnapshotSources sources = values;
    sources.overrides = overrides;
    sources.seenOfferIDs = seenOfferIDs;
    sources.identity = identity;
    sources.now = now;
    sources.zone = zone;
    return sources;
  }

  // Lets every held call go on, and those the released ones start, until none is held.
  void releaseAll() {
    while (held.held() > 0) held.release();
  }
  qsizetype count(const QString& call) const { return calls.count(call); }

 private:
  // Values as given, from sources that answered.
  static KingdomSnapshotSources everyRead() {
    KingdomSnapshotSources sources;
    sources.read = KingdomSourcesRead::everyRead();
    return sources;
  }

  QCoro::Task<> note(const char* name, bool flag) {
    return note(QString::fromLatin1(name) + (flag ? QStringLiteral(":1") : QStringLiteral(":0")));
  }
  QCoro::Task<> note(QString call) {
    calls << call;
    co_await held.wait();
  }
};

struct CoordinatorBed {
  StoreTestBed bed;
  MemoryPreferences preferences;
  KingdomActorIdentityStore identity{preferences};
  KingdomTerritoryOverrideStore overrides{bed.folders, bed.clock};
  KingdomQuestBoardSeenStore seen{bed.folders, bed.clock, preferences};
  RecordingSources sources;
  std::unique_ptr<KingdomCoordinator> coordinator;
  int rebuilds = 0;

  explicit CoordinatorBed(const std::function<void(KingdomServices&)>& withSteps = {}) {
    KingdomServices services{overrides, identity, &seen};
    if (withSteps) withSteps(services);
    coordinator = std::make_unique<KingdomCoordinator>(services, bed.clock, bed.scheduler);
    QObject::connect(coordinator.get(), &KingdomCoordinator::snapshotChanged, [this] { ++rebuilds; });
  }
  void bind(KingdomLiveFeedStep* live = nullptr) {
    coordinator->bind(sources, nullptr, live, {&identity, &overrides, &seen});
    published();
  }
  void rebuild(bool ingest) {
    coordinator->rebuildSnapshot(ingest);
    published();
  }
  // Lets every held call of the sources go on, then waits for the rebuild they end with.
  void releaseAll() {
    sources.releaseAll();
    published();
  }
  // Virtual time, then whatever rebuild it asked for, published.
  void advance(qint64 ms) {
    bed.scheduler.advance(std::chrono::milliseconds(ms));
    published();
  }
  // Waits until the newest rebuild asked for is published, with every step after it.
  void published() {
    if (coordinator) waitForPublication(*coordinator);
  }
};

// A live feed that notes each snapshot it is given as "live".
class RecordingLiveFeed : public KingdomLiveFeedStep {
 public:
  explicit RecordingLiveFeed(QStringList& log) : log_(log) {}
  void ingest(const KingdomRealmSnapshot&, const std::optional<KingdomMeetingsNear>&) override {
    log_ << QStringLiteral("live");
  }

 private:
  QStringList& log_;
};

// Every rebuild step and the live feed (`live`), each call noted in one log.
class RecordingSteps : public KingdomCapacityStep,
                       public KingdomWorldQuestStep,
                       public KingdomRestStep,
                       public KingdomCampaignStep,
                       public KingdomWeeklyBossStep,
                       public KingdomCosmeticsStep,
                       public KingdomJourneyStep,
                       public KingdomInhabitantStep {
 public:
  QStringList log;
  RecordingLiveFeed live{log};
  std::optional<Capacity::Assessment> kept;
  std::optional<WorldQuests::DailyBoard> held;
  qint64 drawnWithAtMost = 0;
  QList<KingdomWeeklyBossRisk> risks;
  QString refreshedWeek;

  void plugInto(KingdomServices& services) {
    services.capacity = this;
    services.worldQuests = this;
    services.rest = this;
    services.campaigns = this;
    services.weeklyBoss = this;
    services.cosmetics = this;
    services.journey = this;
    services.inhabitants = this;
  }

  void setRewardStore(TovikStore*) override { log << QStringLiteral("reward store"); }
  std::optional<Capacity::Assessment> assessment() const override { return kept; }
  void setAssessment(const Capacity::Assessment& assessment) override {
    log << QStringLiteral("capacity");
    kept = assessment;
  }
  std::optional<WorldQuests::DailyBoard> board() const override { return held; }
  void ensureBoard(const QString& dayKey, const WorldQuests::Candidates&, qint64 maxObjectives) override {
    log << QStringLiteral("world quests draw");
    if (held && held->dayKey == dayKey) return;
    drawnWithAtMost = maxObjectives;
    held = WorldQuests::DailyBoard{};
    held->dayKey = dayKey;
  }
  void applyEvaluation(const WorldQuestsStore::PresentState&) override {
    log << QStringLiteral("world quests judge");
  }
  void creditRepriseIfEligible(const QString& dayKey) override { log << QStringLiteral("reprise ") + dayKey; }
  void noteActivity(const QString& dayKey) override { log << QStringLiteral("activity ") + dayKey; }
  void evaluate(const KingdomRealmSnapshot&, const QList<KingdomCampaignCalendarEvent>&, const QDateTime&,
                const QString&) override {
    log << QStringLiteral("campaigns");
  }
  // Nothing pinned: the week of the zone given.
  QString weekKey(const QDateTime& now, const QTimeZone& fallback) override {
    return CalendarTime::isoWeekKey(now, fallback);
  }
  std::optional<QTimeZone> pinnedZone() const override { return std::nullopt; }
  void refresh(const QString& key, const QDateTime&, const QList<KingdomWeeklyBossRisk>& overdue,
               const KingdomSourcesRead&, const QString&) override {
    log << QStringLiteral("weekly boss");
    refreshedWeek = key;
    risks = overdue;
  }
  void refreshFromStores() override { log << QStringLiteral("cosmetics"); }
  void resolve(const KingdomRealmSnapshot&, const QDateTime&, const QString&) override {
    log << QStringLiteral("journey");
  }
  Observer observer() const override {
    return [](const KingdomRealmSnapshot&) { return KingdomInhabitantsMet{}; };
  }
  void ingest(const KingdomInhabitantsMet&) override { log << QStringLiteral("inhabitants"); }
};
