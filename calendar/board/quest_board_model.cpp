/*
 * Stateless helpers that turn quests and display settings into the values a board shows. One group
 * filters the day's quests, then words their count and picks a list form from it; the other
 * derives each row's texts and colours. Time and zone come in as arguments, so results don't
 * depend on a clock read here.
 */
#include "calendar/board/quest_board_model.h"

#include "app/ui/color_hex.h"
#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

namespace QuestBoard {

QList<Quest> upcoming(const QList<Quest>& quests, const QDateTime& now, const QTimeZone& zone) {
  const QDate today = now.toTimeZone(zone).date();
  const Instant at = Instant::fromDateTime(now);
  QList<Quest> listed;
  for (const Quest& quest : quests) {
    // Both dates are taken in the zone: 23:30 UTC on 16 March is already 17 March in Paris.
    if (quest.startDate.toDateTime().toTimeZone(zone).date() != today) continue;
    // A 30-minute quest from 09:00 is dropped at exactly 09:30.
    if (quest.startDate.addingSeconds(double(quest.durationMin) * 60) <= at) continue;
    listed.append(quest);
  }
  return listed;
}

QString countText(int count) {
  return Format::format(Loc::plural("questBoard.count", count, "%lld quête", "%lld quêtes"), {qint64(count)});
}

bool isMock(QuestSource source) { return showsDemoDay(source); }

ListForm listForm(int count, int maxVisible) {
  if (count == 0) return ListForm::empty;
  // With a maximum of 9, nine rows stay natural and ten scroll.
  return count <= maxVisible ? ListForm::natural : ListForm::scrolling;
}

}  // namespace QuestBoard

namespace QuestRowText {

QString time(Instant start, const QTimeZone& zone) {
  return start.toDateTime().toTimeZone(zone).toString(QStringLiteral("HH:mm"));
}

QString xp(qint64 baseXp) { return localized("+%1").arg(baseXp); }

QString join(MeetingProvider provider) { return localized("Rejoindre %1").arg(label(provider)); }

ColorPair accent(const std::optional<QString>& calendarColorHex, Rarity rarity) {
  if (const auto color = colorFromHexString(calendarColorHex)) {
    // QColor::rgb() sets the alpha byte; the mask turns 0xFF336699 into 0x336699.
    const quint32 rgb = color->rgb() & 0xFFFFFF;
    return {rgb, rgb};
  }
  return Theme::rarityColor(rarity);
}

QPair<QString, QString> names(const Quest& quest, CalendarTitleMode mode) {
  // Tested before the empty title, so epic's second line can be empty.
  if (mode == CalendarTitleMode::epic) return {quest.name, quest.rawTitle};
  // An event without a title of its own goes by the quest name alone.
  if (quest.rawTitle.isEmpty()) return {quest.name, QString()};
  return {quest.rawTitle, mode == CalendarTitleMode::both ? quest.name : QString()};
}

}  // namespace QuestRowText
