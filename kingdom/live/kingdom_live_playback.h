#pragma once
// Plays the live map's signals as characters walking between the realms.
// New signals wait in play order; one launches at a time, at least 3 s after
// the previous one, while fewer than the configured number walk (taken
// between 1 and 7). The character whose signal keys name the signal walks
// the route with the message as speech bubble, holds at the destination
// until a meeting ends (with a line in the meeting bubble), dwells 2 s and
// walks home unless it has another signal to play from where it stands.
// Each signal is reported played once: at launch, at the end of its hold, or
// when no character can play it.
//
// While an expedition runs, the player's character plays it: it walks to
// the target's realm (the expedition is then focused), stays busy there, and
// once the run is resolved the Focus mode goes off, a victory's reward is
// credited (once, by the character store's receipts) and it walks home.
//
// Every wait is a task on the scheduler owned by this object, which lives as
// long as the kingdom screen: a walk that ends after the overlay is gone
// still updates the state. The engine reads the characters last handed to
// it.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <functional>
#include <optional>

#include "kingdom/actors/kingdom_map_activity_kind.h"
#include "kingdom/actors/kingdom_map_actor.h"
#include "kingdom/actors/kingdom_map_signal.h"
#include "platform/clock/clock.h"
#include "rules/kingdom/expedition_state.h"
#include "platform/clock/scheduler.h"

class ExpeditionStore;
class FocusModeService;
class KingdomLiveOverlayState;
class TovikStore;

class KingdomLivePlayback : public QObject {
  Q_OBJECT

 public:
  static constexpr double kSignalLaunchSpacing = 3.0;  // seconds between two launches
  static constexpr double kArrivalDwell = 2.0;         // at the destination before walking home
  static constexpr double kWalkMargin = 0.35;          // waited beyond each walk
  static constexpr int kDefaultMaxConcurrentActors = 6;
  static constexpr int kMaxConcurrentActorsCap = 7;

  KingdomLivePlayback(KingdomLiveOverlayState& state, const Clock& clock, Scheduler& scheduler,
                      QObject* parent = nullptr);
  ~KingdomLivePlayback() override;

  // Inputs, as the map hands them over.
  void setActors(QList<KingdomMapActor> actors);
  const QList<KingdomMapActor>& actors() const { return actors_; }
  // The equipped mount's multiplier, which only the current user's
  // character rides; none walks at 1.
  void setUserMountSpeed(std::optional<double> multiplier);
  void setOnMapSignalPlayed(std::function<void(const QString&)> played);
  // The expedition and what its end calls; without them no expedition
  // runs. While an expedition exists the player's character belongs to it:
  // it is never sent home and stays busy when one of its walks ends.
  void setExpeditionServices(ExpeditionStore& expeditions, FocusModeService& focusMode,
                             TovikStore& tovik);
  bool expeditionRunning() const;

  // Hooks of the overlay.
  // Shown (again): the launch spacing starts afresh and the signals not yet
  // seen are taken in.
  // The running expedition is taken up again.
  void shown(const QList<KingdomMapSignal>& mapSignals);
  // The model's signals changed; the same list again does nothing.
  void mapSignalsChanged(const QList<KingdomMapSignal>& mapSignals);
  // A new limit checks the queue once; the same value does nothing.
  void setMaxConcurrentActors(int limit);
  int maxConcurrentActors() const { return maxConcurrentActors_; }
  // The expedition store published; the same value again does nothing.
  void expeditionChanged();

  void enqueueSignals(const QList<KingdomMapSignal>& mapSignals);
  // Launches at most one signal.
  void beginNextSignalsIfNeeded();
  // Replaces any pending wake-up of the launcher.
  void scheduleNextSignalCheck(double seconds);
  void launch(const KingdomMapSignal& signal, const KingdomMapActor& actor,
              const QList<QPointF>& routePoints);
  void beginReturnIfIdle(const KingdomMapActor& actor);

  // Keeps the player's character in step with the expedition's phase;
  // again with the same phase, it starts no second walk.
  void synchronizeExpedition(const std::optional<ExpeditionState>& expedition);
  void launchExpeditionOutbound(const ExpeditionState& expedition, const KingdomMapActor& tovik);
  void launchExpeditionReturn(const ExpeditionState& expedition, const KingdomMapActor& tovik);
  // The result's return action: the character is home at once and free,
  // the expedition ends.
  void finishExpedition();
  // Where the player's character focuses on the target.
  static KingdomRealmID targetRealm(const ExpeditionTarget& target);

  // The first character whose signal keys hold the signal's actor key; for
  // a key not starting with "email:", else the current user's character,
  // else the first one.
  std::optional<KingdomMapActor> actorFor(const KingdomMapSignal& signal) const;
  // The player's character: "me", else the first current user's.
  std::optional<KingdomMapActor> expeditionTovik() const;
  double walkingSpeed(const KingdomMapActor& actor) const;

  static KingdomMapActivityKind activityKind(const KingdomMapSignal& signal);
  // Seconds to walk the points: each segment its length over 90 points a
  // second times the speed (at least 1, a non-number counting 1), never
  // under 1.05 s; 1.05 s with fewer than two points.
  static double totalDuration(const QList<QPointF>& points, double speedMultiplier);

 private:
  void report(const QString& signalID);
  // While an expedition exists its walks own the player's character: a
  // signal walk, dwell or walk home begun before it neither moves the
  // character nor frees it.
  bool heldByExpedition(const QString& actorID) const;
  void release(const QString& actorID);
  void arrive(const KingdomMapSignal& signal, const KingdomMapActor& actor,
              KingdomMapActivityKind kind);
  void endHold(const KingdomMapSignal& signal, const KingdomMapActor& actor);
  void finishReturn(const KingdomMapActor& actor, const QString& routeID);
  Scheduler::TaskId after(double seconds, std::function<void()> task);
  void walk(const KingdomMapActor& actor, const QString& routeID, const QList<QPointF>& points,
            std::function<void()> arrived);
  void removeRoute(const QString& actorID, const QString& routeID);

  KingdomLiveOverlayState& state_;
  const Clock& clock_;
  Scheduler& scheduler_;
  QList<KingdomMapActor> actors_;
  // By signal key, the first character holding it; the launcher looks a
  // character up for every waiting signal at each pass.
  QHash<QString, qsizetype> actorBySignalKey_;
  std::optional<qsizetype> currentUserIndex_;
  QList<KingdomMapSignal> lastSignals_;
  std::optional<double> userMountSpeed_;
  std::function<void(const QString&)> onMapSignalPlayed_;
  ExpeditionStore* expeditions_ = nullptr;
  FocusModeService* focusMode_ = nullptr;
  TovikStore* tovik_ = nullptr;
  std::optional<ExpeditionState> lastExpedition_;
  int maxConcurrentActors_ = kDefaultMaxConcurrentActors;
  std::optional<QDateTime> nextSignalLaunchAt_;  // none: launch at once
  Scheduler::TaskId signalLaunchRetryTask_ = 0;
};
