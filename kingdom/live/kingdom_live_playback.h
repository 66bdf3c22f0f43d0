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
// Every wait is a task on the scheduler owned by this object, which lives as
// long as the kingdom screen: a walk that ends after the overlay is gone
// still updates the state. The engine reads the characters last handed to
// it.

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointF>
#include <functional>
#include <optional>

#include "kingdom/actors/kingdom_map_activity_kind.h"
#include "kingdom/actors/kingdom_map_actor.h"
#include "kingdom/actors/kingdom_map_signal.h"
#include "platform/clock/clock.h"
#include "platform/clock/scheduler.h"

class KingdomLiveOverlayState;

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
  // While an expedition exists the player's character belongs to it: it is
  // never sent home and stays busy when one of its walks ends.
  void setExpeditionRunning(bool running);
  bool expeditionRunning() const { return expeditionRunning_; }

  // Hooks of the overlay.
  // Shown (again): the launch spacing starts afresh and the signals not yet
  // seen are taken in.
  void shown(const QList<KingdomMapSignal>& mapSignals);
  // The model's signals changed; the same list again does nothing.
  void mapSignalsChanged(const QList<KingdomMapSignal>& mapSignals);
  // A new limit checks the queue once; the same value does nothing.
  void setMaxConcurrentActors(int limit);
  int maxConcurrentActors() const { return maxConcurrentActors_; }

  void enqueueSignals(const QList<KingdomMapSignal>& mapSignals);
  // Launches at most one signal.
  void beginNextSignalsIfNeeded();
  // Replaces any pending wake-up of the launcher.
  void scheduleNextSignalCheck(double seconds);
  void launch(const KingdomMapSignal& signal, const KingdomMapActor& actor,
              const QList<QPointF>& routePoints);
  void beginReturnIfIdle(const KingdomMapActor& actor);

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
  void release(const QString& actorID);
  void arrive(const KingdomMapSignal& signal, const KingdomMapActor& actor,
              KingdomMapActivityKind kind);
  void endHold(const KingdomMapSignal& signal, const KingdomMapActor& actor);
  void finishReturn(const KingdomMapActor& actor, const QString& routeID);
  Scheduler::TaskId after(double seconds, std::function<void()> task);

  KingdomLiveOverlayState& state_;
  const Clock& clock_;
  Scheduler& scheduler_;
  QList<KingdomMapActor> actors_;
  QList<KingdomMapSignal> lastSignals_;
  std::optional<double> userMountSpeed_;
  std::function<void(const QString&)> onMapSignalPlayed_;
  bool expeditionRunning_ = false;
  int maxConcurrentActors_ = kDefaultMaxConcurrentActors;
  std::optional<QDateTime> nextSignalLaunchAt_;  // none: launch at once
  Scheduler::TaskId signalLaunchRetryTask_ = 0;
};
