#include "kingdom/week/kingdom_month_calendar_selection.h"

#include "kingdom/week/kingdom_week_day_thread_model.h"
#include "rules/core/capitalized_words.h"
#include "rules/core/date_skeleton.h"

void KingdomMonthCalendarSelection::selectScope(KingdomWeekCalendarScope scope) {
  selectedScope = scope;
  selectedQuestID.reset();
}

void KingdomMonthCalendarSelection::selectDay(const QString& dayID) {
  if (selectedDayID == dayID) {
    selectedDayID.reset();
  } else {
    selectedDayID = dayID;
  }
  selectedQuestID.reset();
}

void KingdomMonthCalendarSelection::clearDaySelection() {
  selectedDayID.reset();
  selectedQuestID.reset();
}

void KingdomMonthCalendarSelection::selectQuest(const Quest& quest) {
  if (selectedQuestID == quest.id) {
    selectedQuestID.reset();
  } else {
    selectedQuestID = quest.id;
  }
}

bool KingdomMonthCalendarSelection::escape() {
  if (!selectedDayID) return true;
  clearDaySelection();
  return false;
}

void KingdomMonthCalendarSelection::modelChanged(const QDateTime& previousMonthStart, const QDateTime& monthStart) {
  if (previousMonthStart != monthStart) clearDaySelection();
}

std::optional<Quest> KingdomMonthCalendarSelection::selectedQuest(const KingdomWeekCalendarMapModel& model) const {
  return model.quest(selectedScope, selectedDayID, selectedQuestID);
}

QString KingdomMonthCalendarSelection::panelTitle(const KingdomWeekCalendarMapModel& model,
                                                  const QString& localeName) const {
  const KingdomWeekCalendarDaySummary* day = model.day(selectedDayID);
  if (!day) return {};
  // A heading takes its capital on its first word only: French writes the
  // month in lower case ("Mercredi 30 décembre"), English in its own.
  const QString date = Text::capitalizedFirst(
      DateSkeleton::formatPattern(day->date, model.zone, QStringLiteral("EEEE d MMMM"), localeName));
  const std::optional<QString> demo = KingdomWeekDayThreadModel::demoNote(model, *day, selectedScope);
  return demo ? date + QStringLiteral(" · ") + *demo : date;
}

QStringList KingdomMonthCalendarSelection::weekdaySymbols(Qt::DayOfWeek firstDayOfWeek, const QLocale& locale) {
  QStringList symbols;
  for (int offset = 0; offset < 7; ++offset) {
    symbols << locale.standaloneDayName((int(firstDayOfWeek) - 1 + offset) % 7 + 1, QLocale::ShortFormat);
  }
  return symbols;
}
