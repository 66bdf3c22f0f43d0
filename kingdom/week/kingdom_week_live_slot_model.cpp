/*
 * Turns a day's data and a slot's flags into the words, numbers and colours to draw, keeping
 * nothing between calls. Limits on what fits are answered with an empty optional, so a caller can
 * skip both the drawing and the room for it. Dates are read in the zone passed in and worded in
 * the locale passed in.
 */
#include "kingdom/week/kingdom_week_live_slot_model.h"

#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "rules/core/capitalized_words.h"
#include "rules/core/date_skeleton.h"
#include "rules/core/format.h"
#include "rules/core/text.h"

namespace KingdomWeekLiveSlotModel {

std::optional<QString> overflowText(qsizetype peopleCount) {
  // Three people give nothing, while ten give "+7", since three of them are drawn.
  if (peopleCount <= kShownPeople) return std::nullopt;
  return QStringLiteral("+") + QString::number(peopleCount - kShownPeople);
}

std::optional<QString> counterText(qsizetype questCount) {
  if (questCount < 4) return std::nullopt;
  return QString::number(questCount);
}

double personHue(const QString& name) {
  return double(KingdomWeekLiveModel::stableHash(KingdomWeekLiveModel::folded(name)) % 360) / 360.0;
}

QString initial(const QString& name) {
  const QString trimmed = Text::trimSpacesAndTabs(name);
  // Without this guard a blank name would give an empty initial.
  if (trimmed.isEmpty()) return QStringLiteral("?");
  return Text::uppercased(Text::prefixGraphemes(trimmed, 1));
}

QString plaqueText(const QDateTime& date, const QTimeZone& zone, const QString& localeName) {
  const QString weekday = DateSkeleton::formatPattern(date, zone, QStringLiteral("EEE"), localeName);
  // The date is moved to the zone before its day is read, because near midnight the day number can
  // differ between zones.
  return Text::uppercased(weekday) + u' ' + QString::number(date.toTimeZone(zone).date().day());
}

QString helpText(const KingdomWeekLiveDay& day, const QTimeZone& zone, const QString& localeName) {
  const QString date = Text::capitalizedFirst(
      DateSkeleton::formatPattern(day.date, zone, QStringLiteral("EEEE d MMMM"), localeName));
  QString count;
  // The loading flag counts only while the list is empty; a day that already has quests shows
  // their number even if still loading.
  if (day.quests.isEmpty()) {
    count = day.isLoading ? localized("Chargement…") : localized("Journée libre");
  } else if (day.quests.size() == 1) {
    count = localized("1 quête");
  } else {
    // The cast gives %lld a 64-bit value whatever the width of qsizetype.
    count = Format::format(localized("%lld quêtes"), {qint64(day.quests.size())});
  }
  return date + QStringLiteral(" · ") + count;
}

PlaqueLook plaqueLook(bool isToday, bool isSelected, bool hovered) {
  if (isToday) return {Theme::amber, 1, Theme::amber, 1, 1.5, Theme::onAccentText, Theme::amber};
  // Hovering a selected slot changes only the fill's opacity, from 0.94 to 0.86.
  if (isSelected) return {Theme::card, hovered ? 0.86 : 0.94, Theme::glow, 1, 1.5, Theme::text, Theme::glow};
  if (hovered) return {Theme::card, 0.86, Theme::glow, 0.7, 1, Theme::text, std::nullopt};
  return {Theme::card, 0.94, Theme::border, 1, 1, Theme::text, std::nullopt};
}

}  // namespace KingdomWeekLiveSlotModel
