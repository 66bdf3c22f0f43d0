/*
 * Walks one actor along a route by chaining scheduler tasks, each of which starts a segment and
 * books the next step for when it and its pause are over. Position has two parts:
 * currentImagePoint_ is the logical place and takes a segment's end at once, while segment_ lets
 * imagePoint() interpolate from the clock until that end is reached. Cancelling raises walk_ and
 * drops the pending task, but leaves the segment to play out.
 */
#include "kingdom/actors/kingdom_map_actor_walking_marker.h"

#include <algorithm>
#include <cmath>

#include "app/ui/kingdom_map_projection.h"

KingdomMapActorWalkingMarker::KingdomMapActorWalkingMarker(KingdomMapActor actor, const Clock& clock,
                                                           Scheduler& scheduler, QObject* parent)
    : QObject(parent), actor_(std::move(actor)), clock_(clock), scheduler_(scheduler) {}

KingdomMapActorWalkingMarker::~KingdomMapActorWalkingMarker() { cancelWalk(); }

void KingdomMapActorWalkingMarker::setActor(KingdomMapActor actor) {
  // Compared before actor_ is overwritten. A home ignored during a route is still stored, so
  // clearing the route does not apply it; a later, different home does.
  const bool moved = actor.homePoint != actor_.homePoint;
  actor_ = std::move(actor);
  if (moved && !route_) {
    jump(actor_.homePoint);
    walking_ = false;
  }
  emit changed();
}

void KingdomMapActorWalkingMarker::setRoute(std::optional<KingdomMapActorRoute> route) {
  // Only the identifier counts: the same id with other points is stored but not followed.
  const bool another = route && (!route_ || route_->id != route->id);
  route_ = std::move(route);
  if (another) follow(*route_);
  emit changed();
}

void KingdomMapActorWalkingMarker::setHasQuestOffers(bool hasOffers) {
  if (hasQuestOffers_ == hasOffers) return;
  hasQuestOffers_ = hasOffers;
  emit changed();
}

void KingdomMapActorWalkingMarker::setHoverRaised(bool raised) {
  if (hoverRaised_ == raised) return;
  hoverRaised_ = raised;
  emit changed();
}

void KingdomMapActorWalkingMarker::appear() {
  if (!currentImagePoint_) currentImagePoint_ = actor_.homePoint;
  if (route_) follow(*route_);
  emit changed();
}

void KingdomMapActorWalkingMarker::disappear() { cancelWalk(); }

void KingdomMapActorWalkingMarker::cancelWalk() {
  ++walk_;
  if (routeTask_) scheduler_.cancel(*routeTask_);
  routeTask_.reset();
}

// Without clearing the segment, imagePoint() would go on drawing the old glide.
void KingdomMapActorWalkingMarker::jump(QPointF point) {
  currentImagePoint_ = point;
  segment_.reset();
}

double KingdomMapActorWalkingMarker::move(QPointF target, double speedMultiplier) {
  // Both are read before the state below changes: the drawing starts from the point shown now,
  // while length and direction are measured from the logical place.
  const QPointF from = imagePoint();
  const QPointF step = currentImagePoint_ ? target - *currentImagePoint_ : QPointF();
  const double dx = std::abs(step.x());
  const double dy = std::abs(step.y());
  direction_ = PixelSpriteWalkDirections::from(QSizeF(step.x(), step.y()), direction_);
  // A step of at most 1 on both axes does not count as walking. The flag stays set after the
  // segment ends, until the route finishes or a jump to a new home or route clears it.
  walking_ = std::max(dx, dy) > 1;
  const double length = std::sqrt(step.x() * step.x() + step.y() * step.y());
  // At multiplier 1, 180 points take 180 / 90 = 2 s; 40 points would take 0.44 s and are raised to
  // 1.05 s.
  const double duration =
      std::max(length / (kPointsPerSecond * std::max(speedMultiplier, 1.0)), kMinSegmentSeconds);
  currentImagePoint_ = target;
  segment_ = Segment{from, target, nowMs(), std::llround(duration * 1000)};
  emit changed();
  return duration;
}

void KingdomMapActorWalkingMarker::follow(const KingdomMapActorRoute& route) {
  // Returns before cancelling, so a walk under way goes on.
  if (route.points.isEmpty()) return;
  cancelWalk();
  jump(route.points.first());
  walking_ = false;
  // Taken after cancelWalk() has raised the number, so this walk's steps match and older ones do
  // not.
  const quint64 walk = walk_;
  routeTask_ = scheduler_.after(Scheduler::Duration(0), this, [this, route, walk] { walkFrom(1, route, walk); });
  emit changed();
}

void KingdomMapActorWalkingMarker::walkFrom(int index, const KingdomMapActorRoute& route, quint64 walk) {
  routeTask_.reset();
  if (walk != walk_) return;
  // Also ends a route of one point, which starts at index 1.
  if (index >= route.points.size()) {
    walking_ = false;
    emit changed();
    return;
  }
  const double duration = move(route.points.at(index), route.movementSpeedMultiplier);
  const auto pause = Scheduler::Duration(std::llround((duration + kPauseSeconds) * 1000));
  routeTask_ = scheduler_.after(pause, this, [this, index, route, walk] { walkFrom(index + 1, route, walk); });
}

QPointF KingdomMapActorWalkingMarker::imagePoint() const {
  if (segment_) {
    const qint64 elapsed = nowMs() - segment_->startMs;
    if (elapsed < segment_->durationMs && segment_->durationMs > 0) {
      // A clock set back before the start gives 0, not a point behind the segment.
      const double t = std::max(0.0, double(elapsed) / double(segment_->durationMs));
      return segment_->from + (segment_->to - segment_->from) * t;
    }
  }
  return currentImagePoint_.value_or(actor_.homePoint);
}

bool KingdomMapActorWalkingMarker::isMoving() const {
  return segment_ && nowMs() - segment_->startMs < segment_->durationMs;
}

QPointF KingdomMapActorWalkingMarker::viewPoint(QSizeF viewport) const {
  return KingdomMapProjection(viewport).pointOrOrigin(imagePoint());
}

int KingdomMapActorWalkingMarker::markerZIndex() const {
  // The order of the tests is the priority: a hovered marker with offers is 500.
  if (hoverRaised_) return 500;
  if (hasQuestOffers_) return 300;
  if (route_) return 200;
  if (actor_.isCurrentUser) return 100;
  return 0;
}
