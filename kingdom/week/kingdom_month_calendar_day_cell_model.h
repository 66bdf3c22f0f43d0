#pragma once
// One stone of the month table: the day's quests of the scope by start, as
// many lines as the cell's height holds with the rest counted in the header,
// the load bar of both kinds of quests, and the stone's outline, glow and
// opacity for the selected day, today, the hovered day and the days of the
// neighbouring months.

#include <QList>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "app/ui/color_pair.h"
#include "kingdom/week/kingdom_week_calendar_map_model.h"

namespace KingdomMonthCalendarDayCellModel {

// The scope's quests by start; quests starting together keep the personal
// ones first.
QList<Quest> quests(const KingdomWeekCalendarDaySummary& day, KingdomWeekCalendarScope scope);
// (height − 34) ÷ 14 lines, at least one while there are quests, at most
// their number.
qsizetype lineBudget(double height, qsizetype questCount);
// "+2" for the quests that do not fit, empty when they all do.
QString overflowText(qsizetype questCount, qsizetype lines);
// The header's right end: the overflow, then "démo" on a day holding the
// demo day's quests ("+2 · démo", "démo").
QString headerNote(const QString& overflow, bool demo);
// The tooltip, said to count demo quests on such a day.
QString demoTooltip(const QString& tooltip, bool demo);
// The source's colour, else the quest's rarity colour.
ColorPair lineColor(const Quest& quest, const std::optional<KingdomWeekCalendarSourceSummary>& source);
// "mercredi 3 décembre 2025 · 4 quêtes".
QString tooltip(const KingdomWeekCalendarDaySummary& day, qsizetype questCount, const QTimeZone& zone,
                const QString& localeName);
// The same from the day's written date ("mercredi 3 décembre 2025"), which
// a stone keeps while its day stays.
QString tooltipDate(const KingdomWeekCalendarDaySummary& day, const QTimeZone& zone,
                    const QString& localeName);
QString tooltip(const QString& date, qsizetype questCount);

struct Look {
  bool raisedStone = false;  // the selected stone's gradient
  ColorPair stroke;
  double strokeOpacity = 1;
  double strokeWidth = 1;
  std::optional<ColorPair> shadow;
  double shadowOpacity = 0;
  ColorPair dayNumber;
  double opacity = 1;           // the whole cell
  double loadBarOpacity = 1;    // inside the cell's
  double topLightOpacity = 0.12;
};

// Selected wins over today, today over hovered.
Look look(bool inMonth, bool isToday, bool selected, bool hovered);

}  // namespace KingdomMonthCalendarDayCellModel
