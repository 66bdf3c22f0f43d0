#pragma once
// The thread that opens beside the living week for the selected day: its
// title, its row of status counters at the current minute and the calendar
// a quest of its agenda is moved from.

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

#include "kingdom/week/kingdom_week_calendar_map_model.h"
#include "kingdom/week/kingdom_week_live_model.h"

namespace KingdomWeekDayThreadModel {

struct StatusCount {
  KingdomWeekQuestStatus status = KingdomWeekQuestStatus::upcoming;
  qsizetype count = 0;

  bool operator==(const StatusCount&) const = default;
};

// Vanquished, in progress then upcoming, each only when it counts a quest of
// the scope: a day without any quest in the scope has no row. A quest of whole
// days (in `allDayQuestIDs`) runs through the thread's day, not through the
// hour its length in minutes stands for.
QList<StatusCount> statusRow(const KingdomWeekCalendarDaySummary& day, KingdomWeekCalendarScope scope,
                             const QDateTime& now, const QSet<QString>& allDayQuestIDs = {});
// "aperçu (6 quêtes démo)" when the model's quests are the demo day and the
// day holds some of the scope's; none otherwise.
std::optional<QString> demoNote(const KingdomWeekCalendarMapModel& model,
                                const KingdomWeekCalendarDaySummary& day, KingdomWeekCalendarScope scope);
// "Lundi 1 · le fil du jour"; empty when no day of the grid is selected. A
// day of the demo day's quests says so instead of "le fil du jour": "Lundi 1
// · aperçu (6 quêtes démo)", counting the scope's quests of the day.
QString panelTitle(const KingdomWeekCalendarMapModel& model, const std::optional<QString>& dayID,
                   const QString& localeName, KingdomWeekCalendarScope scope = KingdomWeekCalendarScope::all);
// The calendar recorded for the quest, else its source calendar's.
std::optional<QString> calendarIDForQuest(const KingdomWeekCalendarMapModel& model, const Quest& quest);

}  // namespace KingdomWeekDayThreadModel
