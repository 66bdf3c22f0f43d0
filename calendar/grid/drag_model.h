#pragma once
// Dragging quest blocks on the time grid: a block's body moves the quest to
// another time or day of the page, the strip along its bottom edge changes
// its duration. Both land on 15-minute steps. While the pointer moves the
// block follows it point for point; the ghost and the result are snapped.
//
// The drag in progress is the screen's DragState: a move's translation counts
// from where the drag was recognised (the anchor), a resize's from the press.
// Translations are in points of the grid. Day and hour arithmetic is done in
// the screen's zone, which comes in as an argument.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "app/ui/spring_easing.h"
#include "calendar/grid/week_grid_model.h"
#include "calendar/screen/week_calendar_state.h"

namespace GridDrag {

// Distance the pointer travels before a press becomes a move (on the body) or
// a resize (on the bottom strip); below it the press stays a click.
inline constexpr double moveThreshold = 6;
inline constexpr double resizeThreshold = 4;
inline constexpr double handleHeight = 8;
inline constexpr double gripWidth = 18;
inline constexpr double gripHeight = 3;
inline constexpr qint64 stepMinutes = 15;
inline constexpr qint64 shortestDuration = 15;

// Where the quest would go if the drag ended now.
struct Target {
  Instant start;
  qint64 dur = 0;
  bool operator==(const Target&) const = default;
};

// A vertical displacement as whole minutes in 15-minute steps, halves away
// from zero: 7 points (7.5 minutes) already make one step either way.
qint64 snappedMinutes(double dy);

// A resize keeps the start and gives at least 15 minutes, with no upper
// bound. A move shifts the start by the snapped minutes and, on pages of two
// days or more, by whole calendar days (half a column rounds away from zero),
// keeping the wall-clock time across clock changes. A start pushed above the
// page's first day lands on that day at the time it was dragged to; one
// pushed past the page's last day (beyond the start of the day after it)
// lands on the last day likewise.
Target resolveDrag(const WeekCtx& ctx, const Placed& placed, const DragState& state, double colW,
                   const QTimeZone& zone);

// What the release of a drag asks for: the new start and duration, or none
// when the quest would stay where it is.
std::optional<Target> releasedTarget(const WeekCtx& ctx, const Placed& placed, const DragState& state,
                                     double colW, const QTimeZone& zone);

// The dashed block showing where a moved quest will land.
struct Ghost {
  Quest quest;
  Target target;
  qsizetype column = 0;
  // In the grid's coordinates, whose origin is left of the secondary-zone
  // columns; the ghost spans its whole day column less 3 points each side.
  QRectF frame;
  QString label;  // the target start, "HH:mm"
};

// None unless a move is in progress on a block of `placed` (a resize shows
// no ghost). A target off the page's days stays in the block's own column.
std::optional<Ghost> ghost(const WeekCtx& ctx, const QList<Placed>& placed,
                           const std::optional<DragState>& drag, double colW, int startH,
                           qsizetype secondaryZones, const QTimeZone& zone);

// Where the ghost is drawn: its corner glides on a spring from one snapped
// position to the next instead of jumping. The first target of a drag is
// taken at once; a new target starts from where the ghost is at that moment.
// Times are milliseconds of the animation tick.
class Glide {
 public:
  static constexpr Spring spring{0.22, 0.72};

  void aim(const QPointF& target, qint64 nowMs);
  void reset() { *this = Glide(); }
  std::optional<QPointF> target() const { return target_; }
  // The corner at that time: the target once the spring has settled.
  QPointF at(qint64 nowMs) const;
  bool moving(qint64 nowMs) const;

 private:
  std::optional<QPointF> target_;
  QPointF from_;
  qint64 sinceMs_ = 0;
};

// The block as the pointer drags it: displaced by the raw translation while
// moving, lengthened (never under 20 points) while resizing; `block` is its
// resting rectangle.
QRectF liveBlockRect(const Placed& placed, const QRectF& block, const std::optional<DragState>& drag);

// The strip along the block's bottom that resizes it, and the grip drawn in
// the middle of the strip 1 point above its bottom edge.
QRectF handleRect(const QRectF& block);
QRectF gripRect(const QRectF& block);

// What a press at a point of the grid (whose origin is left of the
// secondary-zone columns) takes hold of: the block under it, by its body to
// move it or by its bottom strip to resize it; none on an empty slot.
struct Hold {
  Placed placed;
  DragState::Mode mode = DragState::Mode::move;
};
std::optional<Hold> holdAt(const WeekCtx& ctx, const QList<Placed>& placed, const QPointF& point, double colW,
                           qsizetype secondaryZones, const QTimeZone& zone);

// One press on a block, from press to release. It becomes a drag only once
// the pointer has travelled the mode's threshold; a move then counts from
// that point, so the block does not jump by the recognition distance.
class Gesture {
 public:
  Gesture(QString key, DragState::Mode mode, const QPointF& pressedAt);

  // The drag after the pointer moved to `at`; none while it is still a click.
  std::optional<DragState> moved(const QPointF& at);
  // The final drag, or none when the press never became one.
  std::optional<DragState> released(const QPointF& at);

  const QString& key() const { return key_; }
  DragState::Mode mode() const { return mode_; }

 private:
  QString key_;
  DragState::Mode mode_;
  QPointF pressedAt_;
  std::optional<QSizeF> anchor_;  // set once the drag is recognised
};

}  // namespace GridDrag
