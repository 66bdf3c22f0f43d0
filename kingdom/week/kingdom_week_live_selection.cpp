/*
 * Changes the selection in place and looks quests up afresh in the model it is given, since only
 * ids are kept. Month days and the week title are computed from the model alone.
 */
#include "kingdom/week/kingdom_week_live_selection.h"

#include "app/ui/localized.h"
#include "rules/core/date_skeleton.h"
#include "rules/core/format.h"

void KingdomWeekLiveSelection::selectScope(KingdomWeekCalendarScope scope) {
  selectedScope = scope;
  selectedQuestID.reset();
}

void KingdomWeekLiveSelection::selectDay(const QString& dayID) {
  if (selectedDayID == dayID) {
    selectedDayID.reset();
  } else {
    selectedDayID = dayID;
  }
  selectedQuestID.reset();
}

void KingdomWeekLiveSelection::clearDaySelection() {
  selectedDayID.reset();
  selectedQuestID.reset();
  detailQuestID.reset();
}

void KingdomWeekLiveSelection::chooseQuest(const Quest& quest) {
  selectedQuestID = quest.id;
  detailQuestID = quest.id;
  // Editing flags left by an earlier detail must not carry over to this quest.
  detailEditing = false;
  detailDirty = false;
}

void KingdomWeekLiveSelection::closeDetail() {
  detailQuestID.reset();
  detailEditing = false;
  detailDirty = false;
}

std::optional<Quest> KingdomWeekLiveSelection::selectedQuest(const KingdomWeekCalendarMapModel& base) const {
  // The id may outlive its quest, so the result can be empty while the id is still set.
  return base.quest(selectedScope, selectedDayID, selectedQuestID);
}

std::optional<Quest> KingdomWeekLiveSelection::detailQuest(const KingdomWeekCalendarMapModel& base) const {
  return base.quest(selectedScope, selectedDayID, detailQuestID);
}

bool KingdomWeekLiveSelection::escape() {
  if (!selectedDayID) return true;
  clearDaySelection();
  return false;
}

void KingdomWeekLiveSelection::weekChanged() {
  selectedDayID.reset();
  selectedQuestID.reset();
}

QList<KingdomWeekLiveDay> KingdomWeekLiveSelection::monthDays(const KingdomWeekCalendarMapModel& base,
                                                              KingdomWeekCalendarScope scope, const QDateTime& now) {
  QList<KingdomWeekLiveDay> days;
  // Read in the model's zone; another zone could give the neighbouring day.
  const QDate first = base.monthStart.toTimeZone(base.zone).date();
  // An invalid date has month 0 and stays invalid after addDays, so the loop below would never
  // end.
  if (!first.isValid()) return days;
  const QDate today = now.toTimeZone(base.zone).date();
  for (QDate date = first; date.month() == first.month(); date = date.addDays(1)) {
    const QDateTime start = date.startOfDay(base.zone);
    const QString id = KingdomWeekCalendarMapModel::dayID(start, base.zone);
    // Null for a day outside the displayed week, which then gets an empty list.
    const KingdomWeekCalendarDaySummary* summary = base.day(id);
    days.append(KingdomWeekLiveDay::make(id, start, summary ? summary->quests(scope) : QList<Quest>(), today,
                                         base.zone));
  }
  return days;
}

QString KingdomWeekLiveSelection::weekTitle(const KingdomWeekCalendarMapModel& base, const QString& localeName) {
  return Format::format(localized("Semaine du %@"),
                        {DateSkeleton::formatPattern(base.weekStart, base.zone, QStringLiteral("d MMM"), localeName)});
}
