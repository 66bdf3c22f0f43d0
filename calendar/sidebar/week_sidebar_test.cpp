#include "calendar/sidebar/week_sidebar.h"

#include <gtest/gtest.h>
#include <QLayout>
#include <QSignalSpy>

#include "app/tovik_bar_view.h"
#include "calendar/sidebar/calendars_section.h"
#include "calendar/sidebar/sidebar_mini_cal.h"
#include "calendar/sidebar/sidebar_mini_cal_model.h"
#include "data/character_source.h"
#include "data/testing/quest_store_fixture.h"

namespace {

DeedTitleLabel noTitles() {
  return [](const QString&, RPGMode) { return std::optional<QString>(); };
}

}  // namespace

TEST(WeekSidebar, TheFirstSectionStartsLevelWithTheToolbarOnceMeasured) {
  struct Case {
    double toolbarBottomY, safeTop, top;
  };
  const Case cases[] = {{52, 28, 52}, {0, 28, 84}, {12, 28, 84}, {13, 0, 13}, {0, 0, 56}};
  for (const Case& c : cases)
    EXPECT_EQ(WeekSidebar::firstSectionTop(c.toolbarBottomY, c.safeTop), c.top)
        << c.toolbarBottomY << " " << c.safeTop;
}

TEST(WeekSidebar, StacksTheBarWhileThereIsACharacterThenTheMonthThenTheCalendars) {
  QuestStoreFixture f;
  f.make();
  InMemoryCharacterSource character(std::nullopt);
  WeekSidebar sidebar(*f.store, f.preferences, character, noTitles());
  sidebar.resize(WeekSidebar::columnWidth, 900);
  sidebar.setTopInsets(52, 28);
  sidebar.show();
  sidebar.layout()->activate();
  EXPECT_TRUE(sidebar.characterBar()->isHidden());
  EXPECT_EQ(sidebar.miniCal()->y(), 52);
  // The store clock's today is the first anchor.
  EXPECT_EQ(sidebar.miniCal()->selected(), QDate(2025, 3, 17));

  character.setPayload(InMemoryCharacterSource::newcomer());
  sidebar.layout()->activate();
  EXPECT_FALSE(sidebar.characterBar()->isHidden());
  EXPECT_EQ(sidebar.characterBar()->y(), 52);
  EXPECT_EQ(sidebar.miniCal()->y(),
            sidebar.characterBar()->geometry().bottom() + 1 + WeekSidebar::sectionSpacing);
  EXPECT_EQ(sidebar.calendarsSection()->y(),
            sidebar.miniCal()->geometry().bottom() + 1 + WeekSidebar::sectionSpacing);
  EXPECT_EQ(sidebar.miniCal()->width(), WeekSidebar::columnWidth - 2 * WeekSidebar::contentInset);

  QSignalSpy picked(&sidebar, &WeekSidebar::dayPicked);
  sidebar.setAnchor(QDate(2025, 5, 20));
  // May 2025 begins on a Thursday: cell 3 is the first.
  sidebar.miniCal()->clickAt(sidebar.miniCal()->cardOrigin() + MiniMonth::cellRect(3).center());
  ASSERT_EQ(picked.size(), 1);
  EXPECT_EQ(picked.at(0).at(0).toDate(), QDate(2025, 5, 1));
}
