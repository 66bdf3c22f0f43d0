/*
 * Places the hover card beside the pointer, builds its texts and decides when it shows. Schedule
 * keeps three values in step: the quest last hovered, the wait under way and the card shown.
 * Pointer moves go to hover(), the end of the caller's timer to elapsed(), and leaving the blocks
 * to clear(), which empties all three.
 */
#include "calendar/grid/hover_card_model.h"

#include <algorithm>
#include <utility>

#include "app/ui/localized.h"
#include "rules/calendar/all_day_span.h"
#include "rules/core/format.h"

namespace HoverCard {

QPointF centre(const QPointF& pointer, const QSizeF& area) {
  const double half = width / 2;
  const double x =
      pointer.x() + gap + width <= area.width() ? pointer.x() + gap + half : pointer.x() - gap - width + half;
  // The bottom limit is applied last, so it wins where the two cross: in an area 120 high with the
  // pointer at 10, max gives 80, then min gives 40. std::clamp would need its low bound no higher
  // than its high one.
  const double y = std::min(area.height() - edge, std::max(pointer.y(), edge));
  return {x, y};
}

QRectF frame(const QPointF& pointer, const QSizeF& area, double height) {
  const QPointF c = centre(pointer, area);
  return {c.x() - width / 2, c.y() - height / 2, width, height};
}

Texts texts(const Quest& quest, const QTimeZone& zone, const std::optional<DayEvent>& event,
            const QLocale& locale) {
  Texts t;
  t.name = quest.name;
  t.threat = quest.threat.label;
  t.xp = Format::format(localized("+%lld XP"), {quest.baseXp});
  if (event && event->allDay)
    t.start = AllDaySpan::of(event->startDate, event->endDate, zone).label(QStringLiteral("d MMM"), locale);
  else
    t.start = quest.startDate.toDateTime().toTimeZone(zone).toString(QStringLiteral("HH:mm"));
  if (!quest.rawTitle.isEmpty()) t.title = Format::format(localized("« %@ »"), {quest.rawTitle});
  t.intro = quest.intro;
  return t;
}

Schedule::Step Schedule::hover(const Quest& quest, const QPointF& point) {
  const QuestOccurrence hovered = QuestOccurrence::of(quest);
  if (shown_ && hovered.is(shown_->quest)) {
    shown_ = HoverInfo{quest, point};
    // Back on the shown card's block before another block's wait ended:
    // that other card would show under a pointer resting here.
    pending_ = hovered;
    waiting_.reset();
    return Step::follow;
  }
  // Returning before waiting_ is touched keeps the point of the first hover for the card.
  if (pending_ == hovered) return Step::keep;
  pending_ = hovered;
  waiting_ = HoverInfo{quest, point};
  return Step::wait;
}

std::optional<HoverInfo> Schedule::elapsed() {
  // Emptying waiting_ first lets one wait yield at most one card; pending_ stays and names the
  // quest now shown.
  auto info = std::exchange(waiting_, std::nullopt);
  if (!info || !pending_ || !pending_->is(info->quest)) return std::nullopt;
  shown_ = info;
  return info;
}

bool Schedule::clear() {
  pending_.reset();
  waiting_.reset();
  return std::exchange(shown_, std::nullopt).has_value();
}

}  // namespace HoverCard
