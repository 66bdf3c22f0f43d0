#pragma once
// The living week's own state: the scope its thread and strip show, the
// selected day and quest, the sources popover and the quest detail, with the
// moves the screen makes on them. Escape has two levels: the first closes
// the day, the next one leaves the surface.

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "kingdom/week/kingdom_week_live_model.h"

struct KingdomWeekLiveSelection {
  KingdomWeekCalendarScope selectedScope = KingdomWeekCalendarScope::all;
  std::optional<QString> selectedDayID;
  std::optional<QString> selectedQuestID;
  bool showsSources = false;
  std::optional<QString> detailQuestID;
  bool detailEditing = false;
  bool detailDirty = false;

  // The scope changes and the highlighted quest goes; the day stays.
  void selectScope(KingdomWeekCalendarScope scope);
  // A second click on the selected day closes it; any click clears the quest.
  void selectDay(const QString& dayID);
  void clearDaySelection();
  // The quest chosen in the thread: highlighted, its detail open in read mode.
  void chooseQuest(const Quest& quest);
  // The detail closed by any means: the highlight stays.
  void closeDetail();
  // Closes the selected day and answers false; with no day selected answers
  // true: the screen should be left.
  bool escape();
  // Another week closes the day and its quest, at once; the scope, the
  // popover and the detail stay.
  void weekChanged();

  bool operator==(const KingdomWeekLiveSelection&) const = default;

  // The highlighted quest and the quest of the detail among the selected
  // day's quests of the scope; none when the store or the scope took it away.
  std::optional<Quest> selectedQuest(const KingdomWeekCalendarMapModel& base) const;
  std::optional<Quest> detailQuest(const KingdomWeekCalendarMapModel& base) const;

  // The days of the month of the model's `monthStart`, each with the quests
  // of the scope when it is a day of the displayed week (the others come out
  // free and never sealed); today is the day of `now` in the model's zone.
  static QList<KingdomWeekLiveDay> monthDays(const KingdomWeekCalendarMapModel& base, KingdomWeekCalendarScope scope,
                                             const QDateTime& now);
  // "Semaine du 3 mars", the date in the language's abbreviation.
  static QString weekTitle(const KingdomWeekCalendarMapModel& base, const QString& localeName);
};
