/*
 * Drives the real section over a store built by the fixture: tests click its buttons or trigger
 * its menu actions, let the store settle, then read both the store and the widgets again. Rows are
 * looked up afresh after a change, because a rebuild can replace them. Time is controlled by hand,
 * through a clock variable for the fold and the fixture's scheduler for long row builds.
 */
#include "calendar/sidebar/calendars_section.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QImage>
#include <QMenu>
#include <QScrollArea>
#include <QSignalSpy>

#include "app/ui/animation_tick.h"
#include "calendar/sidebar/calendars_section_model.h"
#include "calendar/testing/grid_meeting.h"
#include "data/testing/quest_store_fixture.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

// The calendars are given out of title order and before the store is made, and the view comes last
// because it needs the store. The host owns the view and, as a member of the derived struct, is
// destroyed before the fixture's own members, so the view never outlives the store it refers to.
struct Section : QuestStoreFixture {
  QWidget host;
  CalendarsSectionView* view = nullptr;

  Section() {
    calendars->setCalendars({calendarNamed("c-boulot", "Boulot"), calendarNamed("c-agenda", "agenda"),
                             calendarNamed("c-anniv", "Anniversaires")});
    make();
    view = new CalendarsSectionView(*store, preferences, &host);
  }

  QList<QAbstractButton*> rows() {
    // Carries out pending deleteLater calls first, so that rows already discarded are not found
    // among the current ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Event calendars and connected ones, top to bottom.
    return view->findChild<QScrollArea*>("calendar-list")->widget()->findChildren<QAbstractButton*>();
  }
  QStringList rowIDs() {
    QStringList ids;
    for (QAbstractButton* row : rows()) ids.append(row->property("calendarID").toString());
    return ids;
  }
  // Matches the exact text and gives null when no action has it, which is how a test proves that
  // an entry is gone.
  QAction* action(QMenu* menu, const QString& title) {
    for (QAction* a : menu->actions())
      if (a->text() == title) return a;
    return nullptr;
  }
};

}  // namespace

TEST(CalendarsSectionView, RowsInTitleOrderToggleTheirCalendarAndLeaveTheFaction) {
  Section s;
  EXPECT_EQ(s.rowIDs(), (QStringList{"c-agenda", "c-anniv", "c-boulot"}));  // case ignored
  QCoro::waitFor(s.store->createSet("Travail", "💼"));
  // Creating a set must have activated it; otherwise the later check that a click leaves the
  // faction would prove nothing.
  ASSERT_TRUE(s.store->activeSetID());

  // Index 2 is "c-boulot" in title order, the last of the three.
  s.rows()[2]->click();
  s.idle();
  EXPECT_EQ(s.store->hiddenCalendarIDs(), QSet<QString>{"c-boulot"});
  EXPECT_EQ(s.store->activeSetID(), std::nullopt);
  const QList<QAbstractButton*> rows = s.rows();
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[2]->toolTip(), "Afficher ce calendrier");
  EXPECT_EQ(rows[0]->toolTip(), "Masquer ce calendrier");
  EXPECT_EQ(s.view->visibleCalendarCount(), 2);
}

TEST(CalendarsSectionView, TheFactionMenuActivatesSetsAsksForANewOneAndDeletesTheActiveOne) {
  Section s;
  QCoro::waitFor(s.store->createSet("Travail", "💼"));
  QCoro::waitFor(s.store->activateSet(std::nullopt));
  // Hiding one calendar before creating "Fête" gives that set two members, so activating it later
  // must hide exactly "c-agenda".
  s.store->toggleCalendar("c-agenda");
  s.idle();
  QCoro::waitFor(s.store->createSet("Fête", "🎉"));  // holds the two calendars shown then
  QCoro::waitFor(s.store->activateSet(std::nullopt));

  // Without a parent widget nothing else deletes the menu, so the test has to own it.
  std::unique_ptr<QMenu> menu(s.view->buildFactionMenu(nullptr));
  QAction* party = s.action(menu.get(), "🎉 Fête");
  ASSERT_NE(party, nullptr);
  party->trigger();
  s.idle();
  EXPECT_EQ(s.store->hiddenCalendarIDs(), QSet<QString>{"c-agenda"});

  QSignalSpy asked(s.view, &CalendarsSectionView::newFactionRequested);
  // A menu reflects the moment it was built: this new one is needed to get the delete entry of the
  // set just activated.
  menu.reset(s.view->buildFactionMenu(nullptr));
  s.action(menu.get(), "Nouvelle faction…")->trigger();
  EXPECT_EQ(asked.size(), 1);

  s.action(menu.get(), "Supprimer «\u00A0Fête\u00A0»")->trigger();
  s.idle();
  // Only "Travail" is left, and deleting the active set must also bring back the calendar it was
  // hiding.
  EXPECT_EQ(s.store->calendarSets().size(), 1);
  EXPECT_TRUE(s.store->hiddenCalendarIDs().isEmpty());
  menu.reset(s.view->buildFactionMenu(nullptr));
  EXPECT_EQ(s.action(menu.get(), "Supprimer «\u00A0Fête\u00A0»"), nullptr);
}

TEST(CalendarsSectionView, FoldingKeepsTheHeaderAndNoCalendarHidesEverything) {
  Section s;
  auto* list = s.view->findChild<QScrollArea*>("calendar-list");
  auto* fold = s.view->findChild<QAbstractButton*>("calendars-fold");
  // The host is never shown in this test, so isVisible() would be false throughout; isHidden()
  // tells what the section itself decided. No tick was given either, so each fold is complete as
  // soon as the click returns.
  EXPECT_FALSE(list->isHidden());
  fold->click();
  EXPECT_EQ(s.preferences.boolValue(CalendarsSection::collapsedKey()), true);
  EXPECT_TRUE(list->isHidden());
  EXPECT_FALSE(s.view->isHidden());
  EXPECT_EQ(fold->toolTip(), "Afficher les calendriers");
  fold->click();
  EXPECT_FALSE(list->isHidden());

  s.calendars->setCalendars({});
  s.view->refresh();
  EXPECT_TRUE(s.view->isHidden());
  s.calendars->setCalendars({calendarNamed("c-new", "Nouveau")});
  s.view->refresh();
  EXPECT_FALSE(s.view->isHidden());
  EXPECT_EQ(s.rowIDs(), QStringList{"c-new"});
}

// The list rolls up under the header over 0.18 s, ease-in-out, and unrolls
// the same way; without motion it folds at once. The tick runs only while
// it moves.
TEST(CalendarsSectionView, TheListRollsUpAndUnrollsUnderTheHeader) {
  for (const bool motion : {true, false}) {
    SCOPED_TRACE(motion ? "motion" : "still");
    // The override reaches beyond this section, hence the reset at the end of the test.
    DesktopMotion::overrideForTesting(motion);
    qint64 now = 0;
    // The tick reads `now` by reference and is declared before the section, so it is destroyed
    // after it, as setAnimationTick() requires.
    AnimationTick tick([&now] { return now; });
    Section s;
    s.view->setAnimationTick(&tick);
    s.host.resize(260, 400);
    s.view->resize(260, 300);
    s.host.show();
    auto* list = s.view->findChild<QScrollArea*>("calendar-list");
    auto* fold = s.view->findChild<QAbstractButton*>("calendars-fold");
    const int whole = list->height();
    ASSERT_GT(whole, 0);
    for (const bool collapse : {true, false}) {
      SCOPED_TRACE(collapse ? "fold" : "unfold");
      fold->click();
      if (motion) {
        EXPECT_TRUE(tick.isRunning());
        // A quarter of 180 ms is 45 ms; the next steps bring the clock to 90 ms, then to 180 ms,
        // where the fold must be finished.
        now += CalendarsSectionView::kFoldMs / 4;
        tick.advance();
        // ease-in-out: an eighth of the way at a quarter of the time
        EXPECT_EQ(list->height(), qRound(whole * (collapse ? 1 - 0.125 : 0.125)));
        now += CalendarsSectionView::kFoldMs / 4;
        tick.advance();
        EXPECT_EQ(list->height(), qRound(whole * 0.5));
        EXPECT_FALSE(list->isHidden());
        now += CalendarsSectionView::kFoldMs / 2;
        tick.advance();
      }
      EXPECT_EQ(list->isHidden(), collapse);
      if (!collapse) EXPECT_EQ(list->height(), whole);
      // Holds without motion too, where the tick must not have been left running by the click.
      EXPECT_FALSE(tick.isRunning());
    }
  }
  DesktopMotion::overrideForTesting(std::nullopt);
}

TEST(CalendarsSectionView, ConnectedCalendarsFollowTheUsersOwnAndStandAloneWithoutThem) {
  Section s;
  IntegrationPipelineItem meeting = gridMeeting("m1", QDateTime(QDate(2025, 3, 18), QTime(9, 0)),
                                                QDateTime(QDate(2025, 3, 18), QTime(10, 0)));
  meeting.sourceLabel = "Équipe (Google)";
  s.integrations.itemList = {meeting};
  // The list is filled before the signal, since the section reads it in answer.
  emit s.integrations.itemsChanged();
  const QString pipelineID = meeting.integrationCalendarID();
  EXPECT_EQ(s.rowIDs(), (QStringList{"c-agenda", "c-anniv", "c-boulot", pipelineID}));

  // The same toggle as an event calendar's; hidden, its dot stays filled in
  // the provider's colour and only the mark and the tooltip change.
  const auto dotCentre = [&s] {
    // Takes the last row again on each call, as a toggle may have replaced it, and gives it a size
    // of its own so that the sampled pixel does not depend on the layout.
    QAbstractButton* row = s.rows().last();
    row->resize(240, row->sizeHint().height());
    return row->grab().toImage().pixelColor(6 + 4, row->height() / 2);
  };
  EXPECT_EQ(dotCentre(), QColor("#4285F4"));
  s.rows().last()->click();
  s.idle();
  EXPECT_EQ(s.store->hiddenCalendarIDs(), QSet<QString>{pipelineID});
  EXPECT_EQ(s.rows().last()->toolTip(), "Afficher ce calendrier intégré");
  EXPECT_EQ(dotCentre(), QColor("#4285F4"));

  // Without calendar access the connected ones keep the section and its header.
  s.calendars->setCalendars({});
  s.view->refresh();
  EXPECT_FALSE(s.view->isHidden());
  EXPECT_FALSE(s.view->findChild<QAbstractButton*>("calendars-fold")->isHidden());
  EXPECT_EQ(s.rowIDs(), QStringList{pipelineID});
  s.integrations.itemList = {};
  emit s.integrations.itemsChanged();
  EXPECT_TRUE(s.view->isHidden());
}

// Every load announces its quests: the rows shown stay unless what they show
// changed. A thousand calendars take long to make: the new rows are made
// aside a turn's worth at a time and shown once all are made.
TEST(CalendarsSectionView, RowsStayThroughLoadsAndManyAreMadeAsideTurnByTurn) {
  Section s;
  const QList<QAbstractButton*> shown = s.rows();
  ASSERT_EQ(shown.size(), 3);
  s.loadWeek();
  // Compares pointers: the very same widgets must remain, not equal copies.
  EXPECT_EQ(s.rows(), shown);

  QList<StoreCalendar> many;
  // Zero padding makes title order match creation order; unpadded, "10" would sort before "2". At
  // 150 rows a turn, 400 take three turns: 150, 150 and 100.
  for (int i = 0; i < 400; ++i)
    many.append(calendarNamed(QStringLiteral("c-%1").arg(i, 3, 10, QLatin1Char('0')),
                              QStringLiteral("Calendrier %1").arg(i, 3, 10, QLatin1Char('0'))));
  s.calendars->setCalendars(many);
  s.view->refresh();
  EXPECT_EQ(s.rows(), shown) << "the rows shown stay while the new ones are made";
  s.scheduler.runDue();
  EXPECT_EQ(s.rows().size(), 400);
  EXPECT_EQ(s.rowIDs().first(), "c-000");
  EXPECT_EQ(s.rowIDs().last(), "c-399");
}
