#pragma once
// The month table's own state: the scope its cells and agenda show, the
// selected day and the quest inspected in its agenda, with the moves the
// screen makes on them. Escape has two levels, as on the living week: the
// first closes the day, the next one leaves the surface.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

#include "kingdom/week/kingdom_week_calendar_map_model.h"

struct KingdomMonthCalendarSelection {
  KingdomWeekCalendarScope selectedScope = KingdomWeekCalendarScope::all;
  std::optional<QString> selectedDayID;
  std::optional<QString> selectedQuestID;
  bool showsSources = false;

  // The scope changes and the inspected quest goes; the day stays.
  void selectScope(KingdomWeekCalendarScope scope);
  // A second click on the selected day closes it; any click clears the quest.
  void selectDay(const QString& dayID);
  void clearDaySelection();
  // A second click on the inspected quest closes the inspector.
  void selectQuest(const Quest& quest);
  // Closes the selected day and answers false; with no day selected answers
  // true: the screen should be left.
  bool escape();
  // Another month closes the day and its quest, at once; the same month
  // (a reload, another set) keeps them.
  void modelChanged(const QDateTime& previousMonthStart, const QDateTime& monthStart);

  bool operator==(const KingdomMonthCalendarSelection&) const = default;

  // The inspected quest among the selected day's quests of the scope.
  std::optional<Quest> selectedQuest(const KingdomWeekCalendarMapModel& model) const;
  // "Mercredi 3 Décembre", every word capitalised; empty without a day.
  QString panelTitle(const KingdomWeekCalendarMapModel& model, const QString& localeName) const;

  // The short weekday names from the week's first day: "lun.", "mar.", …,
  // "dim." in French from Monday.
  static QStringList weekdaySymbols(Qt::DayOfWeek firstDayOfWeek, const QLocale& locale);
};
