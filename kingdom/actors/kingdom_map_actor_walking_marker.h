#pragma once
// Where one map actor stands and how it walks: at its home point while idle;
// given a route, it jumps to the route's first point and walks to each next
// point in a straight line at 90 image points a second times the route's
// multiplier (below 1 counts as 1), at least 1.05 s a segment, facing each
// segment, with a pause of 0.05 s after each.
//
// The point shown is a pure function of the clock (the segment's ends, its
// start and its duration), so the painter reads it at each frame of the
// shared tick; the segments follow one another on the scheduler. A new route
// stops the walk before its next segment (the one under way finishes).

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <optional>

#include "app/ui/pixel_sprite_walk_direction.h"
#include "kingdom/actors/kingdom_map_actor.h"
#include "kingdom/actors/kingdom_map_actor_route.h"
#include "platform/clock/clock.h"
#include "platform/clock/scheduler.h"

class KingdomMapActorWalkingMarker : public QObject {
  Q_OBJECT

 public:
  static constexpr double kPointsPerSecond = 90;
  static constexpr double kMinSegmentSeconds = 1.05;
  static constexpr double kPauseSeconds = 0.05;

  KingdomMapActorWalkingMarker(KingdomMapActor actor, const Clock& clock, Scheduler& scheduler,
                               QObject* parent = nullptr);
  ~KingdomMapActorWalkingMarker() override;

  const KingdomMapActor& actor() const { return actor_; }
  // A new home point moves an idle marker there at once; during a route it
  // is ignored.
  void setActor(KingdomMapActor actor);
  // A route with another identifier is followed; no route leaves the marker
  // where the last walk left it.
  void setRoute(std::optional<KingdomMapActorRoute> route);
  const std::optional<KingdomMapActorRoute>& route() const { return route_; }
  void setHasQuestOffers(bool hasOffers);
  void setHoverRaised(bool raised);

  // Shown: stands at its home point the first time, then follows its route.
  void appear();
  // No longer shown: the walk ends.
  void disappear();

  // Walks to `target` and returns the walk's duration in seconds.
  double move(QPointF target, double speedMultiplier);
  // Walks the route from its first point, replacing any walk; a route
  // without points changes nothing.
  void follow(const KingdomMapActorRoute& route);

  // The image point now: on the segment under way, else where it stands.
  QPointF imagePoint() const;
  // That point in a view of that size, or the view's origin when the view
  // has no area.
  QPointF viewPoint(QSizeF viewport) const;
  PixelSpriteWalkDirection direction() const { return direction_; }
  bool walking() const { return walking_; }
  // A segment is being drawn now (the painter follows the tick meanwhile).
  bool isMoving() const;
  // 500 while hovered, 300 with quest offers, 200 with a route, 100 for the
  // user, else 0.
  int markerZIndex() const;

 signals:
  void changed();

 private:
  struct Segment {
    QPointF from;
    QPointF to;
    qint64 startMs = 0;
    qint64 durationMs = 0;
  };

  qint64 nowMs() const { return clock_.now().toMSecsSinceEpoch(); }
  void cancelWalk();
  void jump(QPointF point);
  void walkFrom(int index, const KingdomMapActorRoute& route, quint64 walk);

  KingdomMapActor actor_;
  const Clock& clock_;
  Scheduler& scheduler_;
  std::optional<KingdomMapActorRoute> route_;
  bool hasQuestOffers_ = false;
  bool hoverRaised_ = false;
  std::optional<QPointF> currentImagePoint_;
  std::optional<Segment> segment_;
  PixelSpriteWalkDirection direction_ = PixelSpriteWalkDirection::down;
  bool walking_ = false;
  std::optional<Scheduler::TaskId> routeTask_;
  quint64 walk_ = 0;  // the walk under way; a step of an older walk stops
};
