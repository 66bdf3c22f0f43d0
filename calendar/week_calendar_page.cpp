/*
 * Feeds one week view from the quest store and the preferences. A change signal makes the page
 * read its source again in full and hand the result to the view; the constructor does the same
 * once, as no signal announces what is already there.
 */
#include "calendar/week_calendar_page.h"

#include <QVBoxLayout>

#include "calendar/week_calendar_view.h"
#include "data/quest_store.h"
#include "platform/preferences/preferences.h"
#include "rules/calendar/display_preferences.h"

WeekCalendarPage::WeekCalendarPage(QuestStore& store, Preferences& preferences, QWidget* parent)
    : QWidget(parent), store_(store), preferences_(preferences) {
  // The lambda given to the view keeps a reference to this clock, so the store has to outlive the
  // page.
  const Clock& clock = store_.clock();
  view_ = new WeekCalendarView(
      clock.timeZone(), [&clock] { return clock.now(); }, this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(view_);
  view_->setAnchor(clock.now());

  connect(&store_, &QuestStore::questsChanged, this, &WeekCalendarPage::refreshQuests);
  connect(&store_, &QuestStore::allDayQuestsChanged, this, &WeekCalendarPage::refreshQuests);
  connect(&preferences_, &Preferences::changed, this, [this](const QString& key) {
    // The signal names whichever key changed; others are ignored.
    if (key == calendarTitleModeKey()) refreshTitleMode();
  });
  refreshTitleMode();
  refreshQuests();
}

void WeekCalendarPage::setMode(CalViewMode mode) { view_->setMode(mode); }

void WeekCalendarPage::refreshQuests() {
  view_->setContent(store_.quests(), store_.allDayQuests(), store_.rawEvents());
}

void WeekCalendarPage::refreshTitleMode() {
  view_->setTitleMode(calendarTitleModeOrEpic(preferences_.stringValue(calendarTitleModeKey())));
}
