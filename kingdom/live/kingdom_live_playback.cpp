/*
 * Plays map signals as walks: new signals are filtered by id, sorted and queued, then launched one
 * at a time, and timers carry each one through arrival, hold and release to a possible walk home.
 * The shared overlay state holds what the map shows; in it activeSignalIDs counts against the
 * concurrency limit, while activeActorIDs marks the actors already taken. An expedition runs
 * beside the queue and keeps its actor marked until finishExpedition. Actors must be set before
 * signals arrive, since a signal that finds no actor leaves the queue at once.
 */
#include "kingdom/live/kingdom_live_playback.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "data/expedition_store.h"
#include "data/focus_mode_service.h"
#include "data/tovik_store.h"
#include "kingdom/actors/kingdom_map_actor_walking_marker.h"
#include "kingdom/live/kingdom_live_motion_prefs.h"
#include "kingdom/live/kingdom_live_overlay_layout.h"
#include "kingdom/live/kingdom_live_overlay_state.h"
#include "kingdom/map/kingdom_map_actor_route_planner.h"
#include "kingdom/map/kingdom_map_path_test_route.h"

namespace {

using Values = KingdomLiveOverlayState::Values;

// The walking marker animates each segment with the same rule, so the
// timers end with the animation.
constexpr double kPointsPerSecond = KingdomMapActorWalkingMarker::kPointsPerSecond;
constexpr double kMinSegmentSeconds = KingdomMapActorWalkingMarker::kMinSegmentSeconds;
const QString kPlayerID = QStringLiteral("me");

// Negative times become zero and the rest is rounded to whole milliseconds: 0.0126 seconds gives
// 13.
Scheduler::Duration toDuration(double seconds) {
  return Scheduler::Duration(std::llround(std::max(seconds, 0.0) * 1000));
}

// Seconds since 1 January 2001 UTC, the shortest text that reads back the same.
QString referenceTimeText(const QDateTime& now) {
  static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
  // Dividing as a double keeps the milliseconds as a fraction: 90500 ms after the reference reads
  // "90.5".
  const double seconds = double(reference.msecsTo(now)) / 1000;
  return QString::number(seconds, 'g', QLocale::FloatingPointShortest);
}

}  // namespace

KingdomLivePlayback::KingdomLivePlayback(KingdomLiveOverlayState& state, const Clock& clock,
                                         Scheduler& scheduler, QObject* parent)
    : QObject(parent), state_(state), clock_(clock), scheduler_(scheduler) {}

KingdomLivePlayback::~KingdomLivePlayback() {
  // This is the one task whose id is kept, with 0 meaning that no check is pending. The other
  // tasks are handed to the scheduler with this object as their context.
  if (signalLaunchRetryTask_ != 0) scheduler_.cancel(signalLaunchRetryTask_);
}

// The lookup table and the current user's index hold positions in actors_, so they are rebuilt
// whenever the list is replaced. Walks under way carry their own copy of the actor.
void KingdomLivePlayback::setActors(QList<KingdomMapActor> actors) {
  actors_ = std::move(actors);
  actorBySignalKey_.clear();
  currentUserIndex_.reset();
  for (qsizetype i = 0; i < actors_.size(); ++i) {
    for (const QString& key : actors_[i].signalKeys) {
      // The first actor to claim a key keeps it: if actors 0 and 2 share one, its signals go to
      // actor 0.
      if (!actorBySignalKey_.contains(key)) actorBySignalKey_.insert(key, i);
    }
    if (!currentUserIndex_ && actors_[i].isCurrentUser) currentUserIndex_ = i;
  }
}

void KingdomLivePlayback::setUserMountSpeed(std::optional<double> multiplier) {
  userMountSpeed_ = multiplier;
}

void KingdomLivePlayback::setOnMapSignalPlayed(std::function<void(const QString&)> played) {
  onMapSignalPlayed_ = std::move(played);
}

void KingdomLivePlayback::setExpeditionServices(ExpeditionStore& expeditions,
                                                FocusModeService& focusMode, TovikStore& tovik) {
  // The three pointers are set together, so a check on expeditions_ elsewhere also covers the
  // other two. None is owned here.
  expeditions_ = &expeditions;
  focusMode_ = &focusMode;
  tovik_ = &tovik;
}

bool KingdomLivePlayback::expeditionRunning() const {
  return expeditions_ && expeditions_->expedition().has_value();
}

// Starts afresh: the launch spacing and the pending check are dropped, so a new signal need not
// wait for an earlier launch. Both snapshots are recorded, which lets the two change handlers
// ignore data that is still the same. The expedition is synchronized even if it equals the last
// snapshot.
void KingdomLivePlayback::shown(const QList<KingdomMapSignal>& mapSignals) {
  nextSignalLaunchAt_.reset();
  if (signalLaunchRetryTask_ != 0) scheduler_.cancel(signalLaunchRetryTask_);
  signalLaunchRetryTask_ = 0;
  lastSignals_ = mapSignals;
  enqueueSignals(mapSignals);
  if (!expeditions_) return;
  lastExpedition_ = expeditions_->expedition();
  synchronizeExpedition(lastExpedition_);
}

void KingdomLivePlayback::expeditionChanged() {
  if (!expeditions_ || expeditions_->expedition() == lastExpedition_) return;
  // The snapshot is taken before synchronizing, because that step can itself move the store to
  // another phase. Taken afterwards, it would swallow that change and the next call would see
  // nothing new.
  lastExpedition_ = expeditions_->expedition();
  synchronizeExpedition(lastExpedition_);
}

void KingdomLivePlayback::mapSignalsChanged(const QList<KingdomMapSignal>& mapSignals) {
  if (mapSignals == lastSignals_) return;
  lastSignals_ = mapSignals;
  enqueueSignals(mapSignals);
}

// The raw value is stored and clamped where it is used. A higher limit can start a signal at once,
// while a lower one lets current walks finish.
void KingdomLivePlayback::setMaxConcurrentActors(int limit) {
  if (limit == maxConcurrentActors_) return;
  maxConcurrentActors_ = limit;
  beginNextSignalsIfNeeded();
}

void KingdomLivePlayback::enqueueSignals(const QList<KingdomMapSignal>& mapSignals) {
  QList<KingdomMapSignal> kept;
  // The working copy grows during the loop, so repeats within one batch are dropped too: with "a"
  // already seen, the batch a, b, b keeps a single b.
  QSet<QString> seen = state_.values().seenSignalIDs;
  for (const KingdomMapSignal& signal : mapSignals) {
    if (seen.contains(signal.id)) continue;
    seen.insert(signal.id);
    kept.append(signal);
  }
  if (kept.isEmpty()) return;
  const QTimeZone zone = clock_.timeZone();
  kept = KingdomLiveMotionPrefs::sortedSignals(std::move(kept), zone);
  state_.update([&](Values& v) {
    v.seenSignalIDs = std::move(seen);
    v.pendingSignals.append(kept);
    // The merged queue is sorted again, since a new signal may belong ahead of those already
    // waiting.
    v.pendingSignals = KingdomLiveMotionPrefs::sortedSignals(std::move(v.pendingSignals), zone);
  });
  beginNextSignalsIfNeeded();
}

std::optional<KingdomMapActor> KingdomLivePlayback::actorFor(const KingdomMapSignal& signal) const {
  if (const auto found = actorBySignalKey_.constFind(signal.actorKey); found != actorBySignalKey_.cend())
    return actors_[*found];
  // An unmatched "email:" key names a particular person, so nobody stands in for them. Other
  // unmatched keys fall back to the current user, then to the first actor.
  if (signal.actorKey.startsWith(QLatin1String("email:"))) return std::nullopt;
  if (currentUserIndex_) return actors_[*currentUserIndex_];
  if (actors_.isEmpty()) return std::nullopt;
  return actors_.first();
}

std::optional<KingdomMapActor> KingdomLivePlayback::expeditionTovik() const {
  return KingdomLiveOverlayLayout::expeditionTovik(actors_);
}

double KingdomLivePlayback::walkingSpeed(const KingdomMapActor& actor) const {
  return actor.isCurrentUser && userMountSpeed_ ? *userMountSpeed_ : 1.0;
}

// Launches at most one signal per call and leaves the rest to a later check. The scan starts at
// the front and steps over entries whose actor is busy, so they do not block those behind them.
// After a removal the index stays put, because the next entry has moved into its place.
void KingdomLivePlayback::beginNextSignalsIfNeeded() {
  // A limit of 0 or less still lets one signal through.
  const qsizetype limit = std::clamp(maxConcurrentActors_, 1, kMaxConcurrentActorsCap);
  if (state_.values().activeSignalIDs.size() >= limit) return;
  qsizetype index = 0;
  while (index < state_.values().pendingSignals.size()) {
    // Copied, because removing the entry below would leave a reference dangling.
    const KingdomMapSignal signal = state_.values().pendingSignals[index];
    const std::optional<KingdomMapActor> actor = actorFor(signal);
    if (!actor) {
      state_.update([&](Values& v) { v.pendingSignals.removeAt(index); });
      report(signal.id);
      continue;
    }
    if (state_.values().activeActorIDs.contains(actor->id)) {
      ++index;
      continue;
    }
    // The walk starts where the actor was last recorded, or at home if no place is recorded.
    const KingdomRealmID from = state_.values().actorRealms.value(actor->id, actor->homeRealm);
    const std::optional<QList<QPointF>> route =
        KingdomMapActorRoutePlanner::routePoints(from, signal);
    if (!route) {
      state_.update([&](Values& v) { v.pendingSignals.removeAt(index); });
      continue;
    }
    const QDateTime now = clock_.now();
    // The signal stays queued until its turn: with the next launch allowed in 1.5 seconds, the
    // check is set for then. This is tested only once a launchable signal is found, so blocked
    // entries set no timer.
    if (nextSignalLaunchAt_ && *nextSignalLaunchAt_ > now) {
      scheduleNextSignalCheck(double(now.msecsTo(*nextSignalLaunchAt_)) / 1000);
      return;
    }
    state_.update([&](Values& v) { v.pendingSignals.removeAt(index); });
    nextSignalLaunchAt_ = now.addMSecs(toDuration(kSignalLaunchSpacing).count());
    launch(signal, *actor, *route);
    // No timer is needed in these cases: arrive looks again when a slot frees up, and
    // enqueueSignals when new signals come in.
    if (state_.values().activeSignalIDs.size() >= limit || state_.values().pendingSignals.isEmpty())
      return;
    scheduleNextSignalCheck(kSignalLaunchSpacing);
    return;
  }
}

void KingdomLivePlayback::scheduleNextSignalCheck(double seconds) {
  if (signalLaunchRetryTask_ != 0) scheduler_.cancel(signalLaunchRetryTask_);
  signalLaunchRetryTask_ = after(seconds, [this] {
    // Cleared first, so that a check scheduled by the call below does not try to cancel the task
    // now running.
    signalLaunchRetryTask_ = 0;
    beginNextSignalsIfNeeded();
  });
}

void KingdomLivePlayback::launch(const KingdomMapSignal& signal, const KingdomMapActor& actor,
                                 const QList<QPointF>& routePoints) {
  const double speed = walkingSpeed(actor);
  const KingdomMapActivityKind kind = activityKind(signal);
  state_.update([&](Values& v) {
    v.activeSignalIDs.insert(signal.id);
    v.activeActorIDs.insert(actor.id);
    v.actorRoutes.insert(actor.id, KingdomMapActorRoute{signal.id, routePoints, speed});
    v.actorSpeeches.insert(actor.id, KingdomMapActorSpeech{signal.id, signal.message, kind});
  });
  // A signal without a hold is reported as soon as it sets off; one with a hold is reported by
  // endHold.
  if (!signal.holdUntil) report(signal.id);
  // The callback holds copies, as the queue entry is already gone and the actor list may be
  // replaced during the walk.
  after(totalDuration(routePoints, speed) + kWalkMargin,
        [this, signal, actor, kind] { arrive(signal, actor, kind); });
}

// Ends the walk and frees the signal's slot, but not the actor, who stays marked active until
// endHold. The search for the next signal can therefore start someone else while this actor is
// still holding.
void KingdomLivePlayback::arrive(const KingdomMapSignal& signal, const KingdomMapActor& actor,
                                 KingdomMapActivityKind kind) {
  removeRoute(actor.id, signal.id);
  const bool held = heldByExpedition(actor.id);
  state_.update([&](Values& v) {
    // An actor taken over by the expedition has its place set by the expedition's steps, which
    // this arrival must not overwrite.
    if (!held) v.actorRealms.insert(actor.id, signal.destination);
    v.activeSignalIDs.remove(signal.id);
  });
  beginNextSignalsIfNeeded();
  state_.update([&](Values& v) {
    if (signal.holdUntil && kind == KingdomMapActivityKind::calendar)
      v.calendarMeetingBubbles.insert(signal.id, signal.message);
    // The id is compared so that a speech belonging to another signal is left in place.
    const auto speech = v.actorSpeeches.constFind(actor.id);
    if (speech != v.actorSpeeches.cend() && speech->id == signal.id) v.actorSpeeches.erase(speech);
  });
  const QDateTime now = clock_.now();
  // Arriving at 10:05 with a hold until 10:30 sets a 25-minute timer; a hold that has already run
  // out ends at once.
  if (signal.holdUntil && *signal.holdUntil > now) {
    after(double(now.msecsTo(*signal.holdUntil)) / 1000,
          [this, signal, actor] { endHold(signal, actor); });
  } else {
    endHold(signal, actor);
  }
}

void KingdomLivePlayback::endHold(const KingdomMapSignal& signal, const KingdomMapActor& actor) {
  if (state_.values().calendarMeetingBubbles.contains(signal.id))
    state_.update([&](Values& v) { v.calendarMeetingBubbles.remove(signal.id); });
  if (signal.holdUntil) report(signal.id);
  // The order matters: the actor must be released before the search, or its own next signal would
  // be stepped over. The return comes last, so that it sees whether the actor has just been sent
  // off again.
  release(actor.id);
  beginNextSignalsIfNeeded();
  beginReturnIfIdle(actor);
}

void KingdomLivePlayback::beginReturnIfIdle(const KingdomMapActor& actor) {
  if (actor.id == kPlayerID && expeditionRunning()) return;
  const Values& values = state_.values();
  if (values.activeActorIDs.contains(actor.id)) return;
  // If a queued signal would use this actor, it stays where it is and the next walk starts from
  // there.
  for (const KingdomMapSignal& signal : values.pendingSignals) {
    const std::optional<KingdomMapActor> player = actorFor(signal);
    if (player && player->id == actor.id) return;
  }
  const auto realm = values.actorRealms.constFind(actor.id);
  if (realm == values.actorRealms.cend() || *realm == actor.homeRealm) return;
  const std::optional<QList<QPointF>> path = KingdomMapPathTestRoute::route(*realm, actor.homeRealm);
  if (!path || path->isEmpty()) return;
  const QString routeID =
      QStringLiteral("return|") + actor.id + u'|' + referenceTimeText(clock_.now());
  // Marked active before the dwell, so that no signal launches the actor while it waits to set
  // off.
  state_.update([&](Values& v) { v.activeActorIDs.insert(actor.id); });
  after(kArrivalDwell, [this, actor, routeID, points = *path] {
    // An expedition may have taken the actor during the dwell. The active mark then stays on for
    // the expedition, and finishExpedition removes it.
    if (heldByExpedition(actor.id)) return;
    walk(actor, routeID, points, [this, actor, routeID] { finishReturn(actor, routeID); });
  });
}

void KingdomLivePlayback::finishReturn(const KingdomMapActor& actor, const QString& routeID) {
  removeRoute(actor.id, routeID);
  // If an expedition took over during the walk home, the recorded place is left to it, and release
  // below likewise leaves the active mark.
  if (!heldByExpedition(actor.id))
    state_.update([&](Values& v) { v.actorRealms.insert(actor.id, actor.homeRealm); });
  release(actor.id);
  beginNextSignalsIfNeeded();
}

KingdomRealmID KingdomLivePlayback::targetRealm(const ExpeditionTarget& target) {
  switch (target.kind) {
    case ExpeditionTarget::Kind::linearTicket: return KingdomRealmID::tickets;
    case ExpeditionTarget::Kind::vaultTask: return KingdomRealmID::family;
    case ExpeditionTarget::Kind::calendarEvent: return KingdomRealmID::personal;
  }
  return KingdomRealmID::tickets;
}

void KingdomLivePlayback::synchronizeExpedition(const std::optional<ExpeditionState>& expedition) {
  if (!expedition || !expeditions_) return;
  const std::optional<KingdomMapActor> tovik = expeditionTovik();
  if (!tovik) return;
  // The mark keeps queued signals from launching this actor for as long as the expedition lasts.
  if (!state_.values().activeActorIDs.contains(tovik->id))
    state_.update([&](Values& v) { v.activeActorIDs.insert(tovik->id); });
  switch (expedition->phase) {
    case ExpeditionPhase::outbound:
      launchExpeditionOutbound(*expedition, *tovik);
      break;
    case ExpeditionPhase::focused:
      state_.update(
          [&](Values& v) { v.actorRealms.insert(tovik->id, targetRealm(expedition->target)); });
      break;
    case ExpeditionPhase::resolved:
      // Focus ends whatever the outcome, while the reward is applied only for a defeated issue.
      focusMode_->deactivate(expedition->id);
      if (expedition->issue == ExpeditionIssue::defeated)
        tovik_->applyExpeditionReward(expedition->id, expedition->awardedReward());
      launchExpeditionReturn(*expedition, *tovik);
      break;
    case ExpeditionPhase::returning:
      break;
  }
}

void KingdomLivePlayback::launchExpeditionOutbound(const ExpeditionState& expedition,
                                                   const KingdomMapActor& tovik) {
  const KingdomRealmID destination = targetRealm(expedition.target);
  const KingdomRealmID from = state_.values().actorRealms.value(tovik.id, tovik.homeRealm);
  const std::optional<QList<QPointF>> path = KingdomMapPathTestRoute::route(from, destination);
  if (!path || path->isEmpty()) {
    // It stands there at once, whatever walk it was on.
    state_.update([&](Values& v) {
      v.actorRoutes.remove(tovik.id);
      v.actorRealms.insert(tovik.id, destination);
    });
    // With no path to walk, arrival is immediate and so is the change of phase.
    expeditions_->markFocused();
    return;
  }
  const QString routeID = QStringLiteral("expedition-outbound|") + expedition.id;
  // This walk is already on, so a repeated synchronization must not restart it or add a second
  // arrival timer.
  if (state_.values().actorRoutes.value(tovik.id).id == routeID) return;
  walk(tovik, routeID, *path, [this, id = expedition.id, tovik, routeID, destination] {
    // Replaced, ended or turned back meanwhile: the walk home, which may
    // already be over, owns the character's place.
    const std::optional<ExpeditionState>& now = expeditions_->expedition();
    if (!now || now->id != id || now->phase != ExpeditionPhase::outbound) return;
    removeRoute(tovik.id, routeID);
    state_.update([&](Values& v) { v.actorRealms.insert(tovik.id, destination); });
    expeditions_->markFocused();
  });
}

void KingdomLivePlayback::launchExpeditionReturn(const ExpeditionState& expedition,
                                                 const KingdomMapActor& tovik) {
  const KingdomRealmID origin = targetRealm(expedition.target);
  // Placed at the target first, even if the outbound walk was cut short, because the path home is
  // computed from there.
  state_.update([&](Values& v) { v.actorRealms.insert(tovik.id, origin); });
  if (tovik.homeRealm == origin) return;
  const std::optional<QList<QPointF>> path = KingdomMapPathTestRoute::route(origin, tovik.homeRealm);
  if (!path || path->isEmpty()) return;
  const QString routeID = QStringLiteral("expedition-return|") + expedition.id;
  if (state_.values().actorRoutes.value(tovik.id).id == routeID) return;
  // The phase moves on only when there is a walk to show. If the target is in the home realm or no
  // path exists, the method has already returned.
  expeditions_->beginReturning();
  walk(tovik, routeID, *path, [this, tovik, routeID] {
    // Reaching home does not free the actor; the active mark is left for finishExpedition to
    // clear.
    removeRoute(tovik.id, routeID);
    state_.update([&](Values& v) { v.actorRealms.insert(tovik.id, tovik.homeRealm); });
  });
}

// Focus is ended first, while the store can still supply the expedition's id. The active mark is
// removed directly, since release refuses to free the expedition's actor while one is running.
// Signals that were waiting for this actor are looked at last.
void KingdomLivePlayback::finishExpedition() {
  if (!expeditions_) return;
  if (const std::optional<ExpeditionState>& expedition = expeditions_->expedition())
    focusMode_->deactivate(expedition->id);
  if (const std::optional<KingdomMapActor> tovik = expeditionTovik()) {
    state_.update([&](Values& v) {
      v.actorRoutes.remove(tovik->id);
      v.actorRealms.insert(tovik->id, tovik->homeRealm);
      v.activeActorIDs.remove(tovik->id);
    });
  }
  expeditions_->finishReturn();
  beginNextSignalsIfNeeded();
}

// Shared by the walk home and both expedition walks. The new route replaces the one the actor had,
// but the earlier timer is not cancelled, so each callback must check that its walk still counts.
void KingdomLivePlayback::walk(const KingdomMapActor& actor, const QString& routeID,
                               const QList<QPointF>& points, std::function<void()> arrived) {
  const double speed = walkingSpeed(actor);
  state_.update(
      [&](Values& v) { v.actorRoutes.insert(actor.id, KingdomMapActorRoute{routeID, points, speed}); });
  after(totalDuration(points, speed) + kWalkMargin, std::move(arrived));
}

void KingdomLivePlayback::removeRoute(const QString& actorID, const QString& routeID) {
  // A timer left over from a replaced walk finds a different route id here and leaves the newer
  // route alone.
  if (state_.values().actorRoutes.value(actorID).id != routeID) return;
  state_.update([&](Values& v) { v.actorRoutes.remove(actorID); });
}

void KingdomLivePlayback::report(const QString& signalID) {
  if (onMapSignalPlayed_) onMapSignalPlayed_(signalID);
}

bool KingdomLivePlayback::heldByExpedition(const QString& actorID) const {
  if (!expeditionRunning()) return false;
  const std::optional<KingdomMapActor> player = expeditionTovik();
  return player && player->id == actorID;
}

void KingdomLivePlayback::release(const QString& actorID) {
  if (heldByExpedition(actorID)) return;
  if (!state_.values().activeActorIDs.contains(actorID)) return;
  state_.update([&](Values& v) { v.activeActorIDs.remove(actorID); });
}

Scheduler::TaskId KingdomLivePlayback::after(double seconds, std::function<void()> task) {
  return scheduler_.after(toDuration(seconds), this, std::move(task));
}

KingdomMapActivityKind KingdomLivePlayback::activityKind(const KingdomMapSignal& signal) {
  static const std::pair<QLatin1String, KingdomMapActivityKind> kPrefixes[] = {
      {QLatin1String("todoist"), KingdomMapActivityKind::todoist},
      {QLatin1String("notion"), KingdomMapActivityKind::notion},
      {QLatin1String("linear"), KingdomMapActivityKind::linear},
      {QLatin1String("family"), KingdomMapActivityKind::nestrova},
  };
  // The key's prefix wins over the origin: a key starting with "linear" gives the linear kind even
  // for a signal from the family realm. The origin decides only when no prefix matches.
  for (const auto& [prefix, kind] : kPrefixes) {
    if (signal.actorKey.startsWith(prefix)) return kind;
  }
  switch (signal.origin) {
    case KingdomRealmID::family: return KingdomMapActivityKind::nestrova;
    case KingdomRealmID::personal: return KingdomMapActivityKind::calendar;
    case KingdomRealmID::factions: return KingdomMapActivityKind::guild;
    case KingdomRealmID::reminders: return KingdomMapActivityKind::reminders;
    case KingdomRealmID::tickets: return KingdomMapActivityKind::linear;
    case KingdomRealmID::deadlines: return KingdomMapActivityKind::calendar;
  }
  return KingdomMapActivityKind::calendar;
}

double KingdomLivePlayback::totalDuration(const QList<QPointF>& points, double speedMultiplier) {
  if (points.size() < 2) return kMinSegmentSeconds;
  // NaN is tested apart because std::max would pass it through and spoil the total. Multipliers
  // below 1 are raised to 1, so 0.5 walks at normal speed.
  const double speed = std::isnan(speedMultiplier) ? 1.0 : std::max(speedMultiplier, 1.0);
  double total = 0;
  for (qsizetype i = 1; i < points.size(); ++i) {
    const QPointF step = points[i] - points[i - 1];
    const double length = std::hypot(step.x(), step.y());
    // The minimum applies to each segment, not to the whole: ten very short steps take ten times
    // the minimum. Doubling the speed therefore halves only the segments long enough to stay above
    // it.
    total += std::max(length / (kPointsPerSecond * speed), kMinSegmentSeconds);
  }
  return total;
}
