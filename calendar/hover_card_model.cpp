/*
 * Places a quest's hover card, composes its texts and decides when it may appear. Schedule is a
 * small state machine: hover() moves the card already shown or starts a wait, elapsed() turns the
 * waiting quest into the shown one, and clear() drops both and tells whether a card was up.
 */
#include "calendar/hover_card_model.h"

#include <algorithm>
#include <utility>

#include "app/ui/localized.h"
#include "rules/core/format.h"

namespace HoverCard {

QPointF centre(const QPointF& pointer, const QSizeF& area) {
  const double half = width / 2;
  // The card's far side may touch the area's edge exactly; past it the card flips to the pointer's
  // left with the same gap.
  const double x =
      pointer.x() + gap + width <= area.width() ? pointer.x() + gap + half : pointer.x() - gap - width + half;
  const double y = std::min(area.height() - edge, std::max(pointer.y(), edge));
  return {x, y};
}

QRectF frame(const QPointF& pointer, const QSizeF& area, double height) {
  const QPointF c = centre(pointer, area);
  return {c.x() - width / 2, c.y() - height / 2, width, height};
}

Texts texts(const Quest& quest, const QTimeZone& zone) {
  Texts t;
  t.name = quest.name;
  t.threat = quest.threat.label;
  t.xp = Format::format(localized("+%lld XP"), {quest.baseXp});
  t.start = quest.startDate.toDateTime().toTimeZone(zone).toString(QStringLiteral("HH:mm"));
  if (!quest.rawTitle.isEmpty()) t.title = Format::format(localized("« %@ »"), {quest.rawTitle});
  t.intro = quest.intro;
  return t;
}

Schedule::Step Schedule::hover(const Quest& quest, const QPointF& point) {
  if (shown_ && shown_->quest.id == quest.id) {
    shown_ = HoverInfo{quest, point};
    // Back on the shown card's block before another block's wait ended:
    // that other card would show under a pointer resting here.
    pendingID_ = quest.id;
    waiting_.reset();
    return Step::follow;
  }
  // Moves within the block leave the running wait, and the point it began at, as they were.
  if (pendingID_ == quest.id) return Step::keep;
  pendingID_ = quest.id;
  waiting_ = HoverInfo{quest, point};
  return Step::wait;
}

std::optional<HoverInfo> Schedule::elapsed() {
  // Taking the info out makes a second call return nothing until hover() starts another wait.
  auto info = std::exchange(waiting_, std::nullopt);
  if (!info || pendingID_ != info->quest.id) return std::nullopt;
  shown_ = info;
  return info;
}

bool Schedule::clear() {
  pendingID_.reset();
  waiting_.reset();
  return std::exchange(shown_, std::nullopt).has_value();
}

}  // namespace HoverCard
