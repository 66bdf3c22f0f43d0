/*
 * Holds the decisions behind a stone of the month table as free functions without state, so that
 * they can be tested without a widget. The quest list gives the count, lineBudget turns the count
 * and the height into a number of lines, and overflowText words the remainder. The look is worked
 * out separately from four flags.
 */
#include "kingdom/week/kingdom_month_calendar_day_cell_model.h"

#include <algorithm>
#include <cmath>

#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "rules/core/format.h"
#include "rules/core/date_skeleton.h"

namespace KingdomMonthCalendarDayCellModel {

QList<Quest> quests(const KingdomWeekCalendarDaySummary& day, KingdomWeekCalendarScope scope) {
  QList<Quest> list = day.quests(scope);
  // Stability keeps the order of day.quests on equal starts; a plain sort could swap a personal
  // and a professional quest both at 9:00.
  std::stable_sort(list.begin(), list.end(),
                   [](const Quest& a, const Quest& b) { return a.startDate < b.startDate; });
  return list;
}

qsizetype lineBudget(double height, qsizetype questCount) {
  if (questCount <= 0) return 0;
  // For example, 90 high gives 56 / 14 = 4 lines.
  const double fit = std::trunc((height - 34) / 14);
  // A height that is not a number still lists one quest.
  if (!(fit >= 1)) return 1;
  // Compared as doubles before the cast, so a huge or infinite height returns the count and is
  // never converted to an integer.
  return fit >= double(questCount) ? questCount : qsizetype(fit);
}

QString overflowText(qsizetype questCount, qsizetype lines) {
  if (lines >= questCount) return {};
  // The number is put in after translation, so a translation may place it elsewhere.
  return localized("+%lld").replace(QStringLiteral("%lld"), QString::number(questCount - lines));
}

ColorPair lineColor(const Quest& quest, const std::optional<KingdomWeekCalendarSourceSummary>& source) {
  return source ? source->color : Theme::rarityColor(quest.rarity);
}

QString tooltip(const KingdomWeekCalendarDaySummary& day, qsizetype questCount, const QTimeZone& zone,
                const QString& localeName) {
  return tooltip(tooltipDate(day, zone, localeName), questCount);
}

QString tooltipDate(const KingdomWeekCalendarDaySummary& day, const QTimeZone& zone,
                    const QString& localeName) {
  return DateSkeleton::formatPattern(day.date, zone, QStringLiteral("EEEE d MMMM y"), localeName);
}

QString tooltip(const QString& date, qsizetype questCount) {
  return Format::format(Loc::plural("month.cell.quests", qint64(questCount), "%@ · %lld quête", "%@ · %lld quêtes"),
                        {date, qint64(questCount)});
}

QString headerNote(const QString& overflow, bool demo) {
  if (!demo) return overflow;
  return overflow.isEmpty() ? localized("démo") : overflow + QStringLiteral(" · ") + localized("démo");
}

QString demoTooltip(const QString& tooltip, bool demo) {
  return demo ? tooltip + QStringLiteral(" · ") + localized("démo") : tooltip;
}

// Stroke and shadow take the first flag that holds. A selected today therefore has the glow
// outline and shadow, yet keeps its amber number, which ignores the selection.
Look look(bool inMonth, bool isToday, bool selected, bool hovered) {
  Look look;
  look.raisedStone = selected || hovered;
  look.strokeWidth = selected || isToday ? 2 : 1;
  if (selected) {
    look.stroke = Theme::glow;
  } else if (isToday) {
    look.stroke = Theme::amber;
  } else if (hovered) {
    look.stroke = Theme::glow;
    look.strokeOpacity = 0.7;
  } else {
    look.stroke = Theme::border;
    look.strokeOpacity = inMonth ? 0.9 : 0.4;
  }
  // A hovered day gets no shadow: the optional stays empty and the stone skips its glow.
  if (selected) {
    look.shadow = Theme::glow;
    look.shadowOpacity = 0.5;
  } else if (isToday) {
    look.shadow = Theme::amber;
    look.shadowOpacity = 0.4;
  }
  look.dayNumber = isToday ? Theme::amber : inMonth ? Theme::text : Theme::textFaint;
  look.opacity = inMonth ? 1 : 0.5;
  look.loadBarOpacity = inMonth ? 1 : 0.45;
  look.topLightOpacity = inMonth ? 0.12 : 0.05;
  return look;
}

}  // namespace KingdomMonthCalendarDayCellModel
