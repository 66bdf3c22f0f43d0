#pragma once
// How a person of the forge walks to a new place: the way they face, whether
// their walk cycle plays, and how long the straight glide lasts. People cover
// 90 units of the map's art a second, and no walk, however short, takes less
// than 1.05 s. Pure.
//
// ForgeWalker holds one marker's walk between targets: its current point,
// facing and walk cycle, and the end of the cycle, 0.05 s after the glide, as
// a task on the scheduler that a new target or the marker's removal cancels.

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <optional>

#include "app/ui/pixel_sprite_walk_direction.h"
#include "platform/clock/scheduler.h"

struct ForgeWalkPlan {
  static constexpr double kMapUnitsPerSecond = 90;
  static constexpr Scheduler::Duration kShortestWalk{1050};
  static constexpr Scheduler::Duration kCycleTail{50};

  PixelSpriteWalkDirection direction = PixelSpriteWalkDirection::down;
  bool walking = false;
  Scheduler::Duration duration{0};

  static ForgeWalkPlan make(QPointF from, QPointF to, QSizeF viewSize, PixelSpriteWalkDirection facing);
};

class ForgeWalker {
 public:
  // With `animated` false a new target is reached at once, the cycle never plays.
  ForgeWalker(Scheduler& scheduler, QObject* context, bool animated = true);
  ~ForgeWalker();
  ForgeWalker(const ForgeWalker&) = delete;
  ForgeWalker& operator=(const ForgeWalker&) = delete;

  void setAnimated(bool animated) { animated_ = animated; }
  // The first target is where the person shows up, without walking.
  void show(QPointF target);
  // Walks on from where the person is drawn, `elapsed` into the last walk
  // (a walk re-targeted halfway glides on from halfway), taking its time and
  // facing from the last target to the new one; the plan of that walk.
  ForgeWalkPlan move(QPointF target, QSizeF viewSize, Scheduler::Duration elapsed);
  // The glide's point `elapsed` into the last walk.
  QPointF point(Scheduler::Duration elapsed) const;

  std::optional<QPointF> current() const { return target_; }
  Scheduler::Duration glideDuration() const { return duration_; }
  PixelSpriteWalkDirection direction() const { return direction_; }
  bool walking() const { return walking_; }
  bool hasPendingEnd() const { return pendingEnd_ != 0; }

 private:
  void cancelPendingEnd();

  Scheduler& scheduler_;
  QObject* context_;
  bool animated_;
  QPointF start_;
  std::optional<QPointF> target_;
  Scheduler::Duration duration_{0};
  PixelSpriteWalkDirection direction_ = PixelSpriteWalkDirection::down;
  bool walking_ = false;
  Scheduler::TaskId pendingEnd_ = 0;
};
