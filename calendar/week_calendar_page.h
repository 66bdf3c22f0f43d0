#pragma once
// The week calendar as the home's page: the grid view fed from the quest
// store, following the title-mode preference.

#include <QWidget>

#include "app/menu_command.h"

class QuestStore;
class Preferences;
class WeekCalendarView;

class WeekCalendarPage : public QWidget {
  Q_OBJECT

 public:
  WeekCalendarPage(QuestStore& store, Preferences& preferences, QWidget* parent = nullptr);

  WeekCalendarView* view() const { return view_; }
  void setMode(CalViewMode mode);

 private:
  void refreshQuests();
  void refreshTitleMode();

  QuestStore& store_;
  Preferences& preferences_;
  WeekCalendarView* view_;
};
