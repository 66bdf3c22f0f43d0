/*
 * Turns pointer travel over the week grid into a new start or duration for a quest, and into the
 * rectangles drawn meanwhile. A press goes through holdAt(), which finds the block and the mode; a
 * Gesture then turns later points into a DragState, and resolveDrag() snaps that to a Target,
 * which ghost() draws and releasedTarget() returns only if it changed. liveBlockRect() follows the
 * unsnapped travel instead. Glide is separate: it eases a point towards a changing target, on
 * times its caller supplies.
 */
#include "calendar/grid/drag_model.h"

#include <algorithm>
#include <cmath>

#include "rules/core/calendar_time.h"
#include "rules/core/numeric.h"

namespace GridDrag {

namespace {

using Mode = DragState::Mode;

// Whole steps of a ratio, halves away from zero; nothing for a ratio that
// is not a number (a column of no width).
qint64 roundedSteps(double ratio) { return Numeric::roundHalfAway(ratio).value_or(0); }

// The candidate's wall-clock hour and minute put on the day of `day`; the
// candidate itself when the calendar finds no such time.
Instant onDayOf(const QDateTime& day, Instant candidate, const QTimeZone& zone) {
  const QDateTime local = candidate.toDateTime().toTimeZone(zone);
  const QDateTime moved = CalendarTime::settingTime(day, local.time().hour(), local.time().minute(), zone);
  return moved.isValid() ? Instant::fromDateTime(moved) : candidate;
}

Instant moved(const WeekCtx& ctx, const Quest& quest, const QSizeF& translation, double colW,
              const QTimeZone& zone) {
  Instant candidate = quest.startDate.addingSeconds(double(snappedMinutes(translation.height())) * 60);
  // On a one-day page sideways travel means nothing.
  if (ctx.days.size() >= 2) {
    // Rounds to the nearest column: with colW 100, travel of 40 stays on the day, 60 moves one day
    // on and -60 one day back.
    const qint64 shift = roundedSteps(translation.width() / colW);
    if (shift != 0) {
      const QDateTime shifted = CalendarTime::addingDays(candidate.toDateTime(), shift, zone);
      if (shifted.isValid()) candidate = Instant::fromDateTime(shifted);
    }
  }

  const QDateTime first =
      ctx.days.isEmpty() ? quest.startDate.toDateTime() : CalendarTime::startOfDay(ctx.days.first(), zone);
  const QDateTime last =
      ctx.days.isEmpty() ? quest.startDate.toDateTime() : CalendarTime::startOfDay(ctx.days.last(), zone);
  // A start before the page keeps its hour but moves to the first day: Sunday 22:00 on a page
  // starting Monday becomes Monday 22:00.
  if (candidate < Instant::fromDateTime(first)) return onDayOf(first, candidate, zone);
  const QDateTime local = candidate.toDateTime().toTimeZone(zone);
  const QDateTime afterLast = CalendarTime::addingDays(last, 1, zone);
  if (local.date() != last.toTimeZone(zone).date() && afterLast.isValid() &&
      candidate > Instant::fromDateTime(afterLast))
    return onDayOf(last, candidate, zone);
  return candidate;
}

}  // namespace

qint64 snappedMinutes(double dy) {
  const double pointsPerMinute = WeekGrid::hourHeight / 60;
  const qint64 steps = roundedSteps(dy / pointsPerMinute / double(stepMinutes));
  // If hourHeight were 60 and stepMinutes 15, a dy of 7 would give 0, 8 would give 15 and -8 would
  // give -15. An overflowing product counts as no travel.
  return Numeric::checkedMul(steps, stepMinutes).value_or(0);
}

Target resolveDrag(const WeekCtx& ctx, const Placed& placed, const DragState& state, double colW,
                   const QTimeZone& zone) {
  const Quest& quest = placed.quest;
  if (state.mode == Mode::resize) {
    const qint64 dur = Numeric::checkedAdd(quest.durationMin, snappedMinutes(state.translation.height()))
                           .value_or(quest.durationMin);
    // A resize never moves the start: dragging the bottom edge above it stops at shortestDuration.
    // A sum that overflows keeps the present duration.
    return {quest.startDate, std::max(dur, shortestDuration)};
  }
  return {moved(ctx, quest, state.translation, colW, zone), quest.durationMin};
}

std::optional<Target> releasedTarget(const WeekCtx& ctx, const Placed& placed, const DragState& state,
                                     double colW, const QTimeZone& zone) {
  const Target target = resolveDrag(ctx, placed, state, colW, zone);
  // The comparison comes after snapping, so travel that rounds back to the old start and duration
  // counts as no change.
  if (target == Target{placed.quest.startDate, placed.quest.durationMin}) return std::nullopt;
  return target;
}

std::optional<Ghost> ghost(const WeekCtx& ctx, const QList<Placed>& placed,
                           const std::optional<DragState>& drag, double colW, int startH,
                           qsizetype secondaryZones, const QTimeZone& zone) {
  if (!drag || drag->mode != Mode::move) return std::nullopt;
  const auto entry =
      std::find_if(placed.cbegin(), placed.cend(), [&](const Placed& p) { return p.key() == drag->id; });
  if (entry == placed.cend()) return std::nullopt;

  Ghost g{entry->quest, resolveDrag(ctx, *entry, *drag, colW, zone), entry->dayIdx, {}, {}};
  const QDateTime local = g.target.start.toDateTime().toTimeZone(zone);
  // A start whose date is not on the page leaves the ghost in the entry's own column.
  if (const qsizetype day = ctx.days.indexOf(local.date()); day >= 0) g.column = day;
  const double x =
      WeekGrid::gutter + WeekGrid::secColWidth * double(secondaryZones) + colW * double(g.column) + 3;
  // With startH 8, a start at 09:30 gives (1 * 60 + 30) / 60, so 1.5 hour heights down.
  const double y =
      double((local.time().hour() - startH) * 60 + local.time().minute()) / 60 * WeekGrid::hourHeight;
  const double h = std::max(double(g.target.dur) / 60 * WeekGrid::hourHeight - 2, WeekGrid::minBlockHeight);
  g.frame = QRectF(x, y, colW - 6, h);
  g.label = local.toString(QStringLiteral("HH:mm"));
  return g;
}

QRectF liveBlockRect(const Placed& placed, const QRectF& block, const std::optional<DragState>& drag) {
  if (!drag || drag->id != placed.key()) return block;
  const QSizeF& t = drag->translation;
  if (drag->mode == Mode::move) return block.translated(t.width(), t.height());
  // The raw travel is added to the height at rest, so the edge follows the pointer smoothly while
  // the target moves in steps.
  const double resting = double(placed.quest.durationMin) / 60 * WeekGrid::hourHeight - 2;
  return {block.x(), block.y(), block.width(), std::max(WeekGrid::minBlockHeight, t.height() + resting)};
}

QRectF handleRect(const QRectF& block) {
  return {block.x(), block.bottom() - handleHeight, block.width(), handleHeight};
}

QRectF gripRect(const QRectF& block) {
  return {block.center().x() - gripWidth / 2, block.bottom() - 1 - gripHeight, gripWidth, gripHeight};
}

std::optional<Hold> holdAt(const WeekCtx& ctx, const QList<Placed>& placed, const QPointF& point, double colW,
                           qsizetype secondaryZones, const QTimeZone& zone) {
  const double x = point.x() - WeekGrid::gutter - WeekGrid::secColWidth * double(secondaryZones);
  // Tested before the conversion below, which truncates towards zero and would put a point just
  // left of the grid in the first column. It also keeps a zero width out of the division.
  if (x < 0 || colW <= 0) return std::nullopt;
  const auto day = qsizetype(x / colW);
  if (day >= ctx.days.size()) return std::nullopt;
  const QPointF inColumn(x - colW * double(day), point.y());
  const auto hit = WeekGrid::blockAt(placed, day, inColumn, colW, zone);
  if (!hit) return std::nullopt;
  const QRectF block = WeekGrid::blockRect(*hit, colW, WeekGrid::laneCount(placed, day), zone);
  return Hold{*hit, handleRect(block).contains(inColumn) ? Mode::resize : Mode::move};
}

Gesture::Gesture(QString key, DragState::Mode mode, const QPointF& pressedAt)
    : key_(std::move(key)), mode_(mode), pressedAt_(pressedAt) {}

std::optional<DragState> Gesture::moved(const QPointF& at) {
  const QPointF raw = at - pressedAt_;
  // Nothing is reported until the pointer has gone the threshold distance. A move is then measured
  // from that point, so the block starts without a jump: anchored 6 to the right of the press, a
  // pointer at 20 gives 14. Once anchored, coming back near the press does not end the drag.
  if (!anchor_) {
    const double threshold = mode_ == Mode::move ? moveThreshold : resizeThreshold;
    if (std::hypot(raw.x(), raw.y()) < threshold) return std::nullopt;
    // A resize keeps its recognition distance: the bottom edge follows the
    // pointer from the press.
    anchor_ = mode_ == Mode::move ? QSizeF(raw.x(), raw.y()) : QSizeF(0, 0);
  }
  return DragState{key_, mode_, QSizeF(raw.x(), raw.y()) - *anchor_};
}

// A release that never reached the threshold gives nothing, so a plain click is not a drag.
std::optional<DragState> Gesture::released(const QPointF& at) { return moved(at); }

namespace {

qint64 settlingMs() {
  static const qint64 ms = qint64(std::ceil(Glide::spring.settlingDuration() * 1000));
  return ms;
}

}  // namespace

// Repeating the current target returns early, or the glide would restart at every call. The first
// target is taken at once, without a glide. For a later one, at() must run before target_ and
// sinceMs_ change, because it reads both to find where the point is now.
void Glide::aim(const QPointF& target, qint64 nowMs) {
  if (target_ == target) return;
  from_ = target_ ? at(nowMs) : target;
  target_ = target;
  sinceMs_ = nowMs;
}

QPointF Glide::at(qint64 nowMs) const {
  if (!target_) return {};
  const qint64 elapsed = nowMs - sinceMs_;
  // A spring only approaches its end, so the exact target is returned once the settling time is
  // over.
  if (elapsed >= settlingMs()) return *target_;
  const double v = spring.value(double(std::max<qint64>(elapsed, 0)) / 1000);
  return from_ + (*target_ - from_) * v;
}

bool Glide::moving(qint64 nowMs) const {
  return target_ && from_ != *target_ && nowMs - sinceMs_ < settlingMs();
}

}  // namespace GridDrag
