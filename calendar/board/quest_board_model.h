#pragma once
// What the menu-bar quest board shows, worked out apart from its widgets:
// today's quests that have not ended, the header's count, the list's form,
// and each row's texts and colour.

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "app/ui/color_pair.h"
#include "data/quest_source.h"
#include "rules/calendar/display_preferences.h"
#include "rules/calendar/meeting_link.h"
#include "rules/quest/quest.h"

namespace QuestBoard {

// The menu bar's board: its width, the rows laid out before it scrolls and
// the height assumed for each row when it does.
inline constexpr int kWidth = 320;
inline constexpr int kMaxVisible = 9;
inline constexpr double kRowEstimate = 54;

// The quests, in their order, that start on now's day in `zone` and end
// strictly after now. The store holds timed quests only, so an all-day
// event never reaches the board; one that began yesterday is not listed
// even while it runs past midnight.
QList<Quest> upcoming(const QList<Quest>& quests, const QDateTime& now, const QTimeZone& zone);

// "<n> quête(s)" in the number's form of the language; translated.
QString countText(int count);

// Demonstration quests stand in for the user's calendars.
bool isMock(QuestSource source);

enum class ListForm { empty, natural, scrolling };
ListForm listForm(int count, int maxVisible);
// The scroll area's height when the list scrolls.
inline double scrollHeight(int maxVisible, double rowEstimate) { return rowEstimate * maxVisible; }

}  // namespace QuestBoard

namespace QuestRowText {

// "HH:mm" on a 24-hour clock in `zone`, whatever the locale.
QString time(Instant start, const QTimeZone& zone);
// "+<xp>"; translated.
QString xp(qint64 baseXp);
// "Rejoindre <service>"; translated.
QString join(MeetingProvider provider);
// The calendar's colour when its text reads as "RRGGBB" or "#RRGGBB",
// else the quest's rarity colour.
ColorPair accent(const std::optional<QString>& calendarColorHex, Rarity rarity);
// The row's two lines in the calendars' title mode: the quest name over the
// event's title (epic), the title over the quest name (both), or the title
// alone (real; the second line is then empty), as the grids lead.
QPair<QString, QString> names(const Quest& quest, CalendarTitleMode mode);

}  // namespace QuestRowText
