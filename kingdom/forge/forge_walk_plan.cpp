/*
 * Turns a leg between two view points into a facing, a duration and a walking flag, and keeps one
 * marker's glide as start, target and duration. point() derives the position from these and the
 * elapsed time the caller passes in. move() must therefore read the old glide before it overwrites
 * it.
 */
#include "kingdom/forge/forge_walk_plan.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMapWidth = 1672;
constexpr double kMapHeight = 941;

}  // namespace

ForgeWalkPlan ForgeWalkPlan::make(QPointF from, QPointF to, QSizeF viewSize, PixelSpriteWalkDirection facing) {
  const double dx = to.x() - from.x();
  const double dy = to.y() - from.y();
  ForgeWalkPlan plan;
  plan.direction = PixelSpriteWalkDirections::from(QSizeF(dx, dy), facing);
  plan.walking = std::max(std::abs(dx), std::abs(dy)) > 1;
  const bool sized = viewSize.width() > 0 && viewSize.height() > 0;
  // The larger ratio sets how many view pixels one map unit takes. In a view of 3344 by 1882 the
  // scale is 2, so a leg of 180 pixels is 90 units and takes 1000 ms, which kShortestWalk raises
  // to 1050.
  const double scale = sized ? std::max(viewSize.width() / kMapWidth, viewSize.height() / kMapHeight) : 1.0;
  const double seconds = std::hypot(dx, dy) / scale / kMapUnitsPerSecond;
  plan.duration = std::max(Scheduler::Duration(std::llround(seconds * 1000)), kShortestWalk);
  return plan;
}

ForgeWalker::ForgeWalker(Scheduler& scheduler, QObject* context, bool animated)
    : scheduler_(scheduler), context_(context), animated_(animated) {}

ForgeWalker::~ForgeWalker() { cancelPendingEnd(); }

void ForgeWalker::show(QPointF target) {
  if (target_) return;
  start_ = target;
  target_ = target;
}

ForgeWalkPlan ForgeWalker::move(QPointF target, QSizeF viewSize, Scheduler::Duration elapsed) {
  // The glide starts where the person is drawn, so a walk re-targeted
  // halfway never jumps; its time and facing are those of the leg from the
  // last target to the new one, whenever during the walk the new one comes.
  const QPointF from = target_ ? point(elapsed) : target;
  ForgeWalkPlan plan = ForgeWalkPlan::make(target_.value_or(target), target, viewSize, direction_);
  direction_ = plan.direction;
  cancelPendingEnd();
  start_ = from;
  target_ = target;
  if (!animated_) {
    walking_ = false;
    duration_ = Scheduler::Duration(0);
    return plan;
  }
  walking_ = plan.walking;
  duration_ = plan.duration;
  pendingEnd_ = scheduler_.after(plan.duration + ForgeWalkPlan::kCycleTail, context_, [this] {
    // The task has run, so its id is dropped and a later cancelPendingEnd() has nothing to cancel.
    pendingEnd_ = 0;
    walking_ = false;
  });
  return plan;
}

QPointF ForgeWalker::point(Scheduler::Duration elapsed) const {
  if (!target_) return {};
  // A zero duration, as after show(), returns here before the division below.
  if (duration_.count() <= 0 || elapsed >= duration_) return *target_;
  const double t = std::max(0.0, double(elapsed.count()) / double(duration_.count()));
  return start_ + (*target_ - start_) * t;
}

void ForgeWalker::cancelPendingEnd() {
  if (pendingEnd_ == 0) return;
  scheduler_.cancel(pendingEnd_);
  pendingEnd_ = 0;
}
