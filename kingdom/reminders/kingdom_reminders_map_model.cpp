/*
 * Keeps the selected zone, the character's walk and the celebration of a completed reminder, and
 * emits a change signal for the painter. Selecting a zone, a list that empties the open one, and a
 * completion all end up in the same walk, which replaces the one before it. A walk plans a route,
 * then runs one step per point on the scheduler, each step moving the anchor at once while the
 * drawn position glides after it. A walk number tells a step whether its walk is still the current
 * one. The celebration runs on a scheduled step of its own.
 */
#include "kingdom/reminders/kingdom_reminders_map_model.h"

#include <algorithm>
#include <cmath>

#include "platform/color_scheme/desktop_motion.h"

namespace {

double distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

// Rounds rather than truncates: a sum such as 0.82 + 0.04 may come out just under 0.86 in floating
// point and must still give 860 ms.
Scheduler::Duration millis(double seconds) { return Scheduler::Duration(std::llround(seconds * 1000)); }

}  // namespace

KingdomRemindersMapModel::Zone KingdomRemindersMapModel::zone(ReminderMapKind kind) {
  switch (kind) {
    case ReminderMapKind::overdue:
      return {{0.16, 0.10, 0.26, 0.35}, {0.36, 0.49}, {0.29, 0.43}, {0.18, 0.48}};
    case ReminderMapKind::today:
      return {{0.57, 0.10, 0.30, 0.34}, {0.64, 0.49}, {0.70, 0.44}, {0.82, 0.48}};
    case ReminderMapKind::scheduled:
      return {{0.14, 0.56, 0.29, 0.31}, {0.39, 0.66}, {0.32, 0.73}, {0.18, 0.59}};
    case ReminderMapKind::someday:
      return {{0.58, 0.55, 0.29, 0.32}, {0.63, 0.66}, {0.70, 0.74}, {0.82, 0.59}};
  }
  return {};
}

QList<QPointF> KingdomRemindersMapModel::reminderRoute(QPointF from, QPointF to, bool viaHub) {
  // A start or end next to the hub would add a tiny leg that still costs the minimum segment time,
  // so the route then goes straight. From the hub itself the distance is 0 and the route has two
  // points.
  if (viaHub && distance(from, hub()) >= kHubClearance && distance(to, hub()) >= kHubClearance)
    return {from, hub(), to};
  return {from, to};
}

double KingdomRemindersMapModel::segmentSeconds(QPointF from, QPointF to, double speedMultiplier) {
  // The lower bound holds for short legs: from today's stand point to the hub is about 0.146,
  // which gives 0.55 s and is raised to 0.82. At speed 1 the formula itself decides only between
  // distances of about 0.216 and 0.382.
  return std::min(std::max(3.8 * distance(from, to) / speedMultiplier, 0.82), 1.45);
}

// The clock and the scheduler are held by reference and must outlive the model, whose destructor
// still uses the scheduler. An empty animationsEnabled is replaced here because it is later called
// without a check, whereas onComplete may stay empty.
KingdomRemindersMapModel::KingdomRemindersMapModel(const Clock& clock, Scheduler& scheduler,
                                                   std::function<void(const SideQuest&)> onComplete,
                                                   std::function<bool()> animationsEnabled, QObject* parent)
    : QObject(parent),
      clock_(clock),
      scheduler_(scheduler),
      onComplete_(std::move(onComplete)),
      animationsEnabled_(animationsEnabled ? std::move(animationsEnabled)
                                           : std::function<bool()>(&DesktopMotion::animationsEnabled)) {}

KingdomRemindersMapModel::~KingdomRemindersMapModel() { cancelWalk(); }

void KingdomRemindersMapModel::appear(QList<SideQuest> reminders) {
  reminders_ = std::move(reminders);
  selectedKind_ = ReminderMapKind::today;
  for (const ReminderMapGroup& group : groups())
    if (!group.reminders.isEmpty()) {
      selectedKind_ = group.kind;
      break;
    }
  // Stops any earlier walk before placing the character, so that no pending step moves it away
  // again. Dropping the segment makes it show at the stand point at once, with no glide.
  cancelWalk();
  anchor_ = zone(selectedKind_).standPoint;
  segment_.reset();
  walking_ = false;
  emit changed();
}

void KingdomRemindersMapModel::disappear() { cancelWalk(); }

void KingdomRemindersMapModel::setReminders(QList<SideQuest> reminders) {
  if (reminders == reminders_) return;
  reminders_ = std::move(reminders);
  const QList<ReminderMapGroup> all = groups();
  // The kind is used as an index, so groups() has to return a group for each kind, empty ones
  // included, in the order of the enumerators.
  if (!all.at(int(selectedKind_)).reminders.isEmpty()) {
    emit changed();
    return;
  }
  for (const ReminderMapGroup& group : all)
    if (!group.reminders.isEmpty()) {
      goTo(group.kind);
      return;
    }
  // No zone has a reminder left: the selection and the character stay where they are.
  emit changed();
}

QList<ReminderMapGroup> KingdomRemindersMapModel::groups() const {
  return ReminderMapGrouping::groups(reminders_, clock_.now(), clock_.timeZone());
}

ReminderMapGroup KingdomRemindersMapModel::selectedGroup() const { return groups().at(int(selectedKind_)); }

void KingdomRemindersMapModel::select(ReminderMapKind kind) {
  // Set before the walk starts, because the walk's first segment emits the change signal and
  // nothing emits after it here.
  panelOpen_ = true;
  goTo(kind);
}

void KingdomRemindersMapModel::goTo(ReminderMapKind kind) {
  selectedKind_ = kind;
  walkTovik(zone(kind).standPoint, true, kSelectionSpeed);
}

void KingdomRemindersMapModel::closePanel() {
  if (!panelOpen_) return;
  panelOpen_ = false;
  emit changed();
}

void KingdomRemindersMapModel::complete(const SideQuest& reminder) {
  completedReminderID_ = reminder.id;
  // The walk starts before the host is told. If the host answers at once with a list that empties
  // this zone, the walk to the next zone then replaces this one, and not the other way round.
  walkTovik(zone(selectedKind_).completionPoint, false, kCompletionSpeed);
  if (onComplete_) onComplete_(reminder);
  // Kept apart from the walk and never stopped here: it ends the celebration
  // even when the screen has stopped walking.
  scheduler_.after(millis(kCelebrationSeconds), this, [this, id = reminder.id] { endCelebration(id); });
}

void KingdomRemindersMapModel::endCelebration(const QString& id) {
  // After a later completion of another reminder, the earlier one's step finds a different id and
  // leaves the celebration alone.
  if (completedReminderID_ != id) return;
  completedReminderID_.reset();
  // Reads the zone selected now, which may have changed since the completion.
  walkTovik(zone(selectedKind_).standPoint, false, kCompletionSpeed);
}

void KingdomRemindersMapModel::cancelWalk() {
  // The new number turns a step of the older walk into a no-op. The walking flag is left for the
  // caller: a new walk sets it and appear() clears it.
  ++walk_;
  if (walkTask_) scheduler_.cancel(*walkTask_);
  walkTask_.reset();
}

void KingdomRemindersMapModel::walkTovik(QPointF target, bool viaHub, double speedMultiplier) {
  cancelWalk();
  walking_ = true;
  // Index 0 of the route is where the character already stands, so the steps begin at 1.
  walkStep(reminderRoute(anchor_, target, viaHub), 1, speedMultiplier, walk_);
}

void KingdomRemindersMapModel::walkStep(QList<QPointF> route, int index, double speedMultiplier,
                                        quint64 walk) {
  walkTask_.reset();
  // A replaced walk leaves the flag to the walk that replaced it.
  if (walk != walk_) return;
  // Reached only after the last segment's own pause, so two segments of 0.82 s end the walk at
  // 1720 ms and not at 1680.
  if (index >= route.size()) {
    walking_ = false;
    emit changed();
    return;
  }
  const double seconds = moveTovik(route.at(index), speedMultiplier);
  walkTask_ = scheduler_.after(millis(seconds + kPauseSeconds), this,
                               [this, route = std::move(route), index, speedMultiplier, walk] {
                                 walkStep(route, index + 1, speedMultiplier, walk);
                               });
}

double KingdomRemindersMapModel::moveTovik(QPointF point, double speedMultiplier) {
  const double dx = point.x() - anchor_.x();
  const double dy = point.y() - anchor_.y();
  // A move of at most 0.003 on both axes keeps the way it faces. Otherwise the longer axis
  // decides, a tie counting as horizontal, and y grows downwards.
  if (std::abs(dx) > 0.003 || std::abs(dy) > 0.003) {
    if (std::abs(dy) > std::abs(dx))
      direction_ = dy < 0 ? PixelSpriteWalkDirection::up : PixelSpriteWalkDirection::down;
    else
      direction_ = dx < 0 ? PixelSpriteWalkDirection::left : PixelSpriteWalkDirection::right;
  }
  const double seconds = segmentSeconds(anchor_, point, speedMultiplier);
  // Read before the anchor and the segment change. When a glide is interrupted the new one starts
  // from where the character is drawn, so it does not jump, although the duration is counted from
  // the old anchor.
  const QPointF from = shownAnchor();
  anchor_ = point;
  if (animationsEnabled_())
    segment_ = Segment{from, point, nowMs(), std::llround(seconds * 1000)};
  else
    segment_.reset();
  emit changed();
  return seconds;
}

QPointF KingdomRemindersMapModel::shownAnchor() const {
  if (!isGliding()) return anchor_;
  const double t = double(nowMs() - segment_->startMs) / double(segment_->durationMs);
  // The clock is read again after the gliding check, so the fraction may have passed 1 by now; the
  // clamp keeps the point on the segment.
  return segment_->from + (segment_->to - segment_->from) * std::clamp(t, 0.0, 1.0);
}

bool KingdomRemindersMapModel::isGliding() const {
  return segment_ && segment_->durationMs > 0 && nowMs() - segment_->startMs < segment_->durationMs;
}
