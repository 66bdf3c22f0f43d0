// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "calendar/screen/week_calendar_page.h"
#include "rules/core/loc.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <algorithm>

#include "app/menu_bar_model.h"
#include "app/ui/animation_tick.h"
#include "app/ui/keyboard_focus_ring.h"
#include "app/ui/overlay_host.h"
#include "app/ui/theme.h"
#include "app/window_placement.h"
#include "calendar/agenda/agenda_list_view.h"
#include "calendar/card/chronicle_search.h"
#include "calendar/card/inspector_panel.h"
#include "calendar/card/quest_card.h"
#include "calendar/card/quest_card_question.h"
#include "calendar/controls/nl_quick_field.h"
#include "calendar/grid/month_grid_view.h"
#include "calendar/grid/week_calendar_view.h"
#include "calendar/openings/openings_link.h"
#include "calendar/screen/title_bar_buttons.h"
#include "calendar/screen/week_calendar_state.h"
#include "calendar/screen/week_toolbar.h"
#include "calendar/sidebar/new_faction_view.h"
#include "calendar/sidebar/week_sidebar.h"
#include "calendar/testing/grid_meeting.h"
#include "data/character_source.h"
#include "data/testing/agenda_calendar.h"
#include "data/testing/gated_window_store.h"
#include "data/testing/quest_store_fixture.h"
#include "platform/color_scheme/desktop_motion.h"
#include "platform/share/recording_image_share.h"
#include "platform/url_opener/recording_url_opener.h"
#include "rules/calendar/time_travel_keys.h"
#include "social/invitations/invite_identity_section.h"
#include "social/sharecard/share_card_sheet.h"

namespace {

// A week page over a fixture store, already shown and idle when a test's body starts. The members
// are built in the order written and the page takes the store and the preferences of f, so f comes
// first and the page is destroyed before what it refers to.
struct Screen {
  QuestStoreFixture f;
  QuestStore& store = f.make();
  WeekCalendarPage page{store, f.preferences};

  Screen() {
    page.resize(1200, 800);
    page.show();
    f.idle();
  }
  // Waits for the writes and for the reloads they queue when done.
  void settle() {
    f.idle();
    f.idle();
  }
  bool covers(const QDateTime& day) const {
    // False while no window was asked for. The window is half open: a day equal to its start is
    // covered, a day equal to its end is not.
    const auto window = store.currentInterval();
    return window && window->start <= Instant::fromDateTime(day) && Instant::fromDateTime(day) < window->end;
  }
  bool holds(const char* questID) const {
    for (const Quest& q : store.quests())
      if (q.id == QLatin1String(questID)) return true;
    return false;
  }
  // An event written into the calendars without their store announcing it.
  void addUnannounced(const char* id, const char* start, const char* end) {
    // setEvents replaces the whole list, so the present events are copied and the new one
    // appended. The id serves as the title too, and the quest made from it is looked for under
    // "quest_" and that id.
    auto events = f.calendars->allEvents();
    events.append(storeEvent(id, id, start, end));
    f.calendars->setEvents(events);
  }
};

}  // namespace

// The week shown is read while the screen is built, before it is shown:
// with calendar access decided, the window around the anchor is asked for
// and its quests come without the screen ever showing; undecided, the
// screen asks for nothing while it is built (no question about the folder).
TEST(WeekCalendarPage, TheWeekShownIsReadWhileTheScreenIsBuiltOnceAccessIsDecided) {
  // Denied counts as decided: a window is asked for just as with access granted, although the
  // calendar's own event cannot come.
  const struct {
    const char* name;
    CalendarAccess access;
    bool read;
  } cases[] = {
      {"granted", CalendarAccess::granted, true},
      {"denied", CalendarAccess::denied, true},
      {"never decided", CalendarAccess::notDetermined, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QuestStoreFixture f;
    f.calendars->setAccess(c.access);
    f.calendars->setEvents({storeEvent(QStringLiteral("lundi"), QStringLiteral("Réunion de la guilde"),
                                       "2025-03-17T14:00:00+01:00", "2025-03-17T15:00:00+01:00")});
    QuestStore& store = f.make();
    WeekCalendarPage page(store, f.preferences);
    // Taken straight after the constructor, before show() and before f.idle(), so a window found
    // here was asked for by the constructor itself and not by a later event.
    const auto window = store.currentInterval();
    EXPECT_EQ(window.has_value(), c.read);
    if (window) {
      EXPECT_LE(window->start, Instant::fromDateTime(page.state().anchor()));
      EXPECT_GT(window->end, Instant::fromDateTime(page.state().anchor()));
    }
    f.idle();
    EXPECT_FALSE(page.isVisible());
    // Denied, the demo day shows in place of the calendar's quest.
    const bool holdsEvent = std::any_of(store.quests().cbegin(), store.quests().cend(),
                                        [](const Quest& q) { return q.id == QLatin1String("quest_lundi"); });
    EXPECT_EQ(holdsEvent, c.access == CalendarAccess::granted);
    // Granted, the store holds the event; denied, it holds demo quests; undecided, nothing was
    // read and it is empty. Checking for emptiness alone would not tell the first two apart, hence
    // the check on the event's id before it.
    EXPECT_EQ(store.quests().isEmpty(), !c.read);
  }
}

TEST(WeekCalendarPage, EachKindShowsItsPageAndTheTimeGridFollowsTheAnchor) {
  Screen s;
  QSignalSpy modes(&s.page, &WeekCalendarPage::modeChanged);
  EXPECT_EQ(s.page.currentPage(), s.page.view());

  s.page.setMode(CalViewMode::month);
  EXPECT_EQ(s.page.currentPage(), s.page.monthView());
  // A day picked in the month opens its week on the time grid.
  emit s.page.monthView()->onPick(QDateTime(QDate(2025, 4, 17), QTime(0, 0), s.f.clock.timeZone()));
  EXPECT_EQ(s.page.currentPage(), s.page.view());
  EXPECT_EQ(s.page.view()->mode(), CalViewMode::week);
  // 17 April 2025 is a Thursday, so its week starts on Monday 14 April. The time grid gets the
  // Monday, not the day picked.
  EXPECT_EQ(s.page.view()->page().weekStart, QDate(2025, 4, 14));
  // One signal for the month chosen by setMode and one for the week opened by the pick. A pick
  // that went through another kind on its way would make it 3.
  EXPECT_EQ(modes.count(), 2);

  s.page.toolbar()->nextButton()->click();
  EXPECT_EQ(s.page.view()->page().weekStart, QDate(2025, 4, 21));

  // The agenda is made afresh each time it is shown, and left behind after.
  s.page.setMode(CalViewMode::agenda);
  ASSERT_TRUE(s.page.agendaView());
  EXPECT_EQ(s.page.currentPage(), s.page.agendaView());
  s.page.setMode(CalViewMode::week);
  EXPECT_FALSE(s.page.agendaView());
  EXPECT_EQ(s.page.currentPage(), s.page.view());
}

TEST(WeekCalendarPage, ArrowsTurnOnePageThroughTheState) {
  Screen s;
  s.page.setMode(CalViewMode::day);
  const QDate day = s.page.state().anchor().date();
  // The key goes to the grid, but the page's state holds the anchor. The state moves by one day
  // and the grid is then checked against it, which would fail if the grid kept an anchor of its
  // own.
  QTest::keyClick(s.page.view(), Qt::Key_Right);
  EXPECT_EQ(s.page.state().anchor().date(), day.addDays(1));
  EXPECT_EQ(s.page.view()->anchor(), s.page.state().anchor());
}

TEST(WeekCalendarPage, AnAnchorInAnotherMonthLoadsTheQuestsAroundIt) {
  Screen s;
  EXPECT_TRUE(s.covers(s.f.clock.now()));
  const QDateTime far = s.f.clock.now().addDays(300);
  EXPECT_FALSE(s.covers(far));
  s.page.state().setAnchor(far);
  s.f.idle();
  // The window must reach past the anchor, not just touch it: with the anchor 300 days ahead, day
  // 335 has to be inside as well.
  EXPECT_TRUE(s.covers(far.addDays(35)));
}

// A week turned to months away, which the window around today does not
// hold, stays on the page under the menu-bar clock's ticks: the clock does
// not take the window back to today while the page shows it.
TEST(WeekCalendarPage, AWeekMonthsAwayStaysUnderTheMenuBarClock) {
  Screen s;
  const QDateTime far = s.f.clock.now().addDays(200);
  // The event is placed from the fixture's clock, so it falls at the very anchor the page is
  // turned to. The byte arrays made by toLatin1() live until the end of this whole statement,
  // which keeps the pointers from constData() valid while storeEvent reads them.
  s.f.calendars->setEvents({storeEvent(QStringLiteral("loin"), QStringLiteral("Conseil d'été"),
                                       far.toString(Qt::ISODate).toLatin1().constData(),
                                       far.addSecs(3600).toString(Qt::ISODate).toLatin1().constData())});
  MenuBarModel clock(s.store);
  QCoro::waitFor(clock.start());
  s.page.state().setAnchor(far);
  s.f.idle();
  // Both conditions are needed before the clock ticks. If the window held today as well as the far
  // week, the clock would have no reason to move it and the test would pass without proving
  // anything.
  ASSERT_TRUE(s.covers(far));
  ASSERT_FALSE(s.covers(s.f.clock.now()));

  // Three ticks of the menu-bar clock in virtual time. A single tick would miss a window taken
  // back on a later one.
  for (int tick = 0; tick < 3; ++tick) s.f.scheduler.advance(MenuBarModel::kTick);
  s.f.idle();
  EXPECT_TRUE(s.covers(far));
  EXPECT_EQ(s.f.titles(s.store.quests()), QStringList{QStringLiteral("Conseil d'été")});
}

// Turned to the next week just after the start, while the rest of the
// window is still read behind the first week, the page gets that week's
// quests next, not an empty week until the whole window is in.
TEST(WeekCalendarPage, AWeekTurnedToWhileTheWindowIsReadComesNext) {
  QuestStoreFixture f;
  // The gated calendars are set up before the store is made and the store before the page, because
  // the page asks for its week while it is being built.
  GatedWindowStore& gated =
      GatedWindowStore::over(f, {storeEvent(QStringLiteral("lundi"), QStringLiteral("Réunion de la guilde"),
                                            "2025-03-17T14:00:00+01:00", "2025-03-17T15:00:00+01:00"),
                                 storeEvent(QStringLiteral("suivant"), QStringLiteral("Conseil du royaume"),
                                            "2025-03-25T14:00:00+01:00", "2025-03-25T15:00:00+01:00")});
  QuestStore& store = f.make();
  WeekCalendarPage page(store, f.preferences);
  page.resize(1200, 800);
  page.show();
  gated.awaitWindowRead();
  // At this point the first week is published and the read of the whole window is held at the
  // gate, which is the moment the user turns the page.
  ASSERT_EQ(f.titles(store.quests()), QStringList{"Réunion de la guilde"});

  page.toolbar()->nextButton()->click();
  EXPECT_EQ(page.view()->page().weekStart, QDate(2025, 3, 24));
  // The loop ends without a word when the ten seconds are over, so the expectation after it is
  // what reports a week that did not come.
  QDeadlineTimer patience(10'000);
  while (f.titles(store.quests()) != QStringList{"Conseil du royaume"} && !patience.hasExpired())
    QCoreApplication::processEvents();
  EXPECT_EQ(f.titles(store.quests()), QStringList{"Conseil du royaume"});
  // Still loading: the next week's quest was published by a read of its own, while the window's
  // read remained held. Were the state done here, the title above could have come from the whole
  // window.
  EXPECT_EQ(store.windowReadState(), SourceReadState::loading);

  // The window's read, which went on, then the reload the screen asked for
  // as it was shown (it read nothing before that read was done).
  gated.gate.release(2);
  f.idle();
  // Now both weeks are there, and the interval published is the one asked for. The turn to the
  // next week has neither lost the first week nor replaced the window.
  EXPECT_EQ(f.titles(store.quests()), (QStringList{"Réunion de la guilde", "Conseil du royaume"}));
  EXPECT_EQ(store.publishedInterval(), store.currentInterval());
  // Turning the page let the window's read go on instead of stopping it and starting over.
  EXPECT_EQ(gated.stopped, 0);
}

TEST(WeekCalendarPage, ASentenceTypedInTheToolbarReachesTheStore) {
  Screen s;
  s.f.loadWeek();
  QTest::keyClicks(s.page.toolbar()->quickAddField(), QStringLiteral("Sport demain 15h"));
  QTest::keyClick(s.page.toolbar()->quickAddField(), Qt::Key_Return);
  s.f.idle();
  ASSERT_EQ(s.f.calendars->allEvents().size(), 1);
  // The words for the day and the time are taken out of the sentence: "Sport demain 15h" is stored
  // under the title "Sport".
  EXPECT_EQ(s.f.calendars->allEvents().first().title, QStringLiteral("Sport"));
}

TEST(WeekCalendarPage, TheQuickForgeCommandOpensTheCardOnlyFromTheFocusedQuickAdd) {
  Screen s;
  s.f.loadWeek();
  NLQuickField* quick = s.page.toolbar()->quickAddField();
  quick->setText(QStringLiteral("Sport demain 15h"));
  const MenuCommand forge = MenuCommand::plain(MenuCommand::Kind::quickForge);
  // The command counts as handled, so the result is true even though no card opens: the quick add
  // holds a sentence but does not have the keyboard.
  EXPECT_TRUE(s.page.handleMenuCommand(forge));
  EXPECT_FALSE(s.page.state().editor());
  // A widget reports hasFocus() as true only in the active window, so without this wait the focus
  // set below could fail to count.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&s.page));
  quick->setFocus();
  ASSERT_TRUE(quick->hasFocus());
  EXPECT_TRUE(s.page.handleMenuCommand(forge));
  ASSERT_TRUE(s.page.state().editor() && s.page.state().editor()->parsed);
  EXPECT_EQ(s.page.state().editor()->parsed->title, QStringLiteral("Sport"));
  // The sentence has moved into the card, where it is kept in its parsed form. Left in the field
  // as well, it could be sent a second time.
  EXPECT_TRUE(quick->text().isEmpty());
}

TEST(WeekCalendarPage, ClicksOnTheGridGoThroughTheScreensSelection) {
  Screen s;
  s.f.calendars->setEvents(
      {storeEvent("e1", "Réunion", "2025-03-18T09:00:00+01:00", "2025-03-18T10:00:00+01:00")});
  s.f.loadWeek();
  // With the inspector hidden, the selected quest's detail has to appear as the floating card,
  // which floatingShown() checks below.
  s.page.state().setShowInspector(false);
  QSignalSpy selection(&s.page, &WeekCalendarPage::selectionChanged);
  WeekCalendarView* view = s.page.view();
  // Tuesday's column, at 09:10.
  const double x = WeekGrid::gutter + view->columnWidth() * 1.5;
  // One and a half columns after the gutter is the middle of the second column, Tuesday's. An hour
  // is 56 high, so 10 below the 9 o'clock line is about eleven minutes past, well inside the block
  // from 09:00 to 10:00.
  view->clickGrid(QPointF(x, 9 * WeekGrid::hourHeight + 10));
  ASSERT_EQ(s.page.state().selectedID(), QStringLiteral("quest_e1"));
  EXPECT_EQ(s.page.state().detailQuest()->id, QStringLiteral("quest_e1"));
  EXPECT_TRUE(s.page.state().floatingShown());
  EXPECT_GE(selection.count(), 1);
  // A click on a free slot then only closes the card and the selection.
  view->clickGrid(QPointF(x, 15 * WeekGrid::hourHeight));
  // The same kind of click on an empty slot could start a new quest. While a selection stands it
  // is used up by closing that, so no editor may be open afterwards.
  EXPECT_FALSE(s.page.state().selectedID());
  EXPECT_FALSE(s.page.state().editor());
  EXPECT_FALSE(view->selectedID());
}

TEST(WeekCalendarPage, APlusBlockOpensTheAgendaOnItsDay) {
  Screen s;
  QList<StoreEvent> crowd;
  // Forty quests on the same hour are more than a day column can set side by side, so those left
  // over are gathered into one block.
  for (int i = 0; i < 40; ++i)
    crowd.append(storeEvent(QStringLiteral("e%1").arg(i), QStringLiteral("Réunion %1").arg(i),
                            "2025-03-18T09:00:00+01:00", "2025-03-18T10:00:00+01:00"));
  s.f.calendars->setEvents(crowd);
  s.f.loadWeek();
  WeekCalendarView* view = s.page.view();
  ASSERT_EQ(view->overflowBlocks().size(), 1);
  const WeekGrid::OverflowBlock more = view->overflowBlocks().first();
  const WeekGrid::Columns cols = view->columns();
  // overflowRect gives a rectangle measured from the left of its own column. It has to be moved by
  // that day's left edge before its centre is a point of the grid.
  view->clickGrid(WeekGrid::overflowRect(more, cols.colW, s.f.clock.timeZone())
                      .translated(cols.dayLeft(more.dayIdx), 0)
                      .center());
  EXPECT_EQ(s.page.state().viewMode(), CalViewMode::agenda);
  ASSERT_TRUE(s.page.agendaView());
  EXPECT_EQ(s.page.currentPage(), s.page.agendaView());
  // The agenda starts on the day of the block, Tuesday 18 March, and not on the day the page was
  // anchored to.
  EXPECT_EQ(s.page.agendaView()->model().originDay(), QDate(2025, 3, 18));
}

TEST(WeekCalendarPage, KeysActOnTheScreenUnlessACardTakesThem) {
  Screen s;
  s.f.calendars->setEvents(
      {storeEvent("e1", "Réunion", "2025-03-18T09:00:00+01:00", "2025-03-18T10:00:00+01:00")});
  s.f.loadWeek();
  WeekCalendarView* view = s.page.view();
  // M and S are the month and week letters outside English. Each key goes to the page then shown,
  // so the second one shows that the month page passes its keys on to the screen too.
  QTest::keyClick(view, Qt::Key_M);
  EXPECT_EQ(s.page.currentPage(), s.page.monthView());
  QTest::keyClick(s.page.monthView(), Qt::Key_S);
  EXPECT_EQ(s.page.currentPage(), view);

  // While the new-quest card is open the letters and Delete are its own.
  QTest::keyClick(view, Qt::Key_N);
  ASSERT_TRUE(s.page.state().editor());
  // J would turn the page to the day, as it does when no card is open. That the mode stays on the
  // week shows that the card's rule wins even though the key was sent to the grid.
  QTest::keyClick(view, Qt::Key_J);
  EXPECT_EQ(s.page.state().viewMode(), CalViewMode::week);
  s.page.state().dismissEditor();

  // In English, the day is D and the week W, as the legend says.
  {
    // The language holds for this block only, so the letters tested before and after it are those
    // of the default language.
    const Loc::LanguageScope english(QStringLiteral("en"));
    QTest::keyClick(view, Qt::Key_D);
    EXPECT_EQ(s.page.state().viewMode(), CalViewMode::day);
    QTest::keyClick(s.page.currentPage(), Qt::Key_W);
    EXPECT_EQ(s.page.state().viewMode(), CalViewMode::week);
  }

  // Delete banishes the selected single quest at once.
  s.page.state().setSelected(QuestOccurrence::of(s.store.quests().first()));
  QTest::keyClick(view, Qt::Key_Delete);
  // The selection goes at once, before the deletion has been written. The event itself is gone
  // only after settle(), which is why the calendars are checked last.
  EXPECT_FALSE(s.page.state().selectedID());
  s.settle();
  EXPECT_TRUE(s.f.calendars->allEvents().isEmpty());
  // (An emptied agenda shows the demo quests instead.)
  for (const Quest& q : s.store.quests()) EXPECT_NE(q.id, QStringLiteral("quest_e1"));
}

TEST(WeekCalendarPage, TheScreenKeysComeBackWheneverNoFieldTakesText) {
  Screen s;
  // The host belongs to the page it is given and is deleted with it. It has to exist for the
  // question and the cover in the cases below to be shown.
  auto* host = new OverlayHost(&s.page);
  s.page.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&s.page));
  // A key as the keyboard delivers it: to the focus widget, else the window.
  const auto press = [&s](Qt::Key key) {
    QWidget* to = QApplication::focusWidget();
    QTest::keyClick(to ? to : s.page.window(), key);
  };
  NLQuickField* quick = s.page.toolbar()->quickAddField();
  auto* inspector = s.page.findChild<InspectorPanel*>();
  ASSERT_TRUE(inspector);
  struct Case {
    const char* name;
    std::function<void()> before;
  };
  // Every case takes the keyboard somewhere and then lets it go in a different way. The loop below
  // asks the same of each: still on the week, no overlay left, the quick add without focus, then M
  // and J acting on the screen.
  const Case cases[] = {
      {"nothing has the focus",
       [] {
         if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
       }},
      {"Escape in the quick add",
       [&] {
         quick->setFocus();
         QTest::keyClicks(quick, QStringLiteral("sm"));  // typed, not taken as keys
         QTest::keyClick(quick, Qt::Key_Escape);
         quick->clear();
       }},
      {"a click on the inspector's background",
       [&] { QTest::mouseClick(inspector, Qt::LeftButton, {}, QPoint(150, inspector->height() - 20)); }},
      {"the recurring question answered with Escape",
       [&] {
         s.page.view()->setFocus();
         // The question's callback writes to this local variable, so the question must be closed
         // before the lambda returns. The Escape below does that, and it must not count as an
         // answer.
         bool applied = false;
         ASSERT_TRUE(QuestCardQuestion::askDeleteSpan(&s.page, [&applied](EventSpan) { applied = true; }));
         press(Qt::Key_M);  // the question's, not the screen's
         EXPECT_EQ(s.page.state().viewMode(), CalViewMode::week);
         press(Qt::Key_Escape);
         EXPECT_FALSE(applied);
       }},
      {"a cover closed after a command",
       [&] {
         s.page.view()->setFocus();
         auto* field = new QLineEdit;
         host->showCover(field, QColor(0, 0, 0, 71), {});
         // The letter m belongs to the field in the cover. Had it reached the screen, the month
         // would show and the first expectation of the loop would fail.
         QTest::keyClicks(field, QStringLiteral("m"));
         host->close(field);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one screen and each ends on the day, so the mode is set back to the week
    // before the next one starts.
    s.page.setMode(CalViewMode::week);
    c.before();
    EXPECT_EQ(s.page.state().viewMode(), CalViewMode::week);
    EXPECT_EQ(host->overlayCount(), 0);
    EXPECT_NE(QApplication::focusWidget(), quick);  // a later "s" must not type there
    press(Qt::Key_M);
    EXPECT_EQ(s.page.state().viewMode(), CalViewMode::month);
    press(Qt::Key_J);
    EXPECT_EQ(s.page.state().viewMode(), CalViewMode::day);
  }
}

// The keys as the keyboard delivers them: to the focus widget, else the window.
void pressKey(QWidget* window, Qt::Key key) {
  QWidget* to = QApplication::focusWidget();
  QTest::keyClick(to ? to : window, key);
}

QAbstractButton* cardButton(WeekCalendarPage& page, const char* name) {
  // The search starts at the inspector's card and not at the page, so a button of the same name
  // elsewhere cannot be taken. The page must already have its inspector.
  return page.findChild<InspectorPanel*>()->card()->findChild<QAbstractButton*>(QString::fromLatin1(name));
}

TEST(WeekCalendarPage, AfterAFormClosesTheLettersActOnTheScreenNotInTheQuickAdd) {
  Screen s;
  new OverlayHost(&s.page);
  s.f.calendars->setEvents(
      {storeEvent("e1", "Réunion", "2025-03-18T09:00:00+01:00", "2025-03-18T10:00:00+01:00")});
  s.f.loadWeek();
  s.page.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&s.page));
  NLQuickField* quick = s.page.toolbar()->quickAddField();
  // The form's title typed into, as a user does before a button.
  const auto typeTitle = [&s] {
    auto* title =
        s.page.findChild<InspectorPanel*>()->card()->findChild<QLineEdit*>(QStringLiteral("questCard.title"));
    // The click moves the keyboard into the title as a user would. The test is about where the
    // keyboard goes once a form that held it is closed, so setting the text directly would leave
    // that unproved.
    QTest::mouseClick(title, Qt::LeftButton);
    QTest::keyClicks(title, QStringLiteral(" bis"));
  };
  // A form opens in two ways, new or on the selected quest, and closes in two, saved or cancelled.
  // The four cases cover each pair, since the keyboard must come back after all of them.
  struct Case {
    const char* name;
    std::function<void()> open;
    const char* button;
  };
  const auto openNew = [&s] { pressKey(&s.page, Qt::Key_N); };
  // E edits what is selected, so a quest is selected first.
  const auto editSelected = [&s] {
    s.page.state().setSelected(QuestOccurrence::of(s.store.quests().first()));
    pressKey(&s.page, Qt::Key_E);
  };
  const Case cases[] = {
      {"a new quest saved", openNew, "questCard.save"},
      {"a new quest cancelled", openNew, "questCard.cancel"},
      {"the selected quest's form saved", editSelected, "questCard.save"},
      {"the selected quest's form cancelled", editSelected, "questCard.cancel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    quick->clear();
    // N and E have to arrive as keys of the screen. With the quick add focused they would be typed
    // into it.
    s.page.view()->setFocus();
    c.open();
    // A new quest is held in editor(), a selected one being changed is flagged by
    // editingSelected(). Either means that a form is open, and both must be off after it closes.
    ASSERT_TRUE(s.page.state().editor() || s.page.state().editingSelected());
    typeTitle();
    QTest::mouseClick(cardButton(s.page, c.button), Qt::LeftButton);
    s.settle();
    EXPECT_FALSE(s.page.state().editor());
    EXPECT_FALSE(s.page.state().editingSelected());
    EXPECT_NE(QApplication::focusWidget(), quick);
    // T turns the page to today, from the week after.
    s.page.state().navShift(1);
    // The week was turned forward just before, so T has something to undo. With the anchor already
    // on today the check would pass even if the key did nothing.
    pressKey(&s.page, Qt::Key_T);
    EXPECT_EQ(s.page.state().anchor().date(), s.f.clock.now().date());
    pressKey(&s.page, Qt::Key_M);
    EXPECT_EQ(s.page.state().viewMode(), CalViewMode::month);
    pressKey(&s.page, Qt::Key_S);
    EXPECT_EQ(s.page.state().viewMode(), CalViewMode::week);
    // T, M and S were pressed after the form closed. An empty quick add shows that none of them
    // was typed there, which checking the modes alone would not.
    EXPECT_TRUE(quick->text().isEmpty());
    // The selection is dropped so that the next case does not start with the quest of this one.
    s.page.state().setSelected(std::nullopt);
  }
}

TEST(WeekCalendarPage, EscapeClosesAnUnchangedFormAndAsksBeforeLosingChanges) {
  Screen s;
  auto* host = new OverlayHost(&s.page);
  s.f.calendars->setEvents(
      {storeEvent("e1", "Réunion", "2025-03-18T09:00:00+01:00", "2025-03-18T10:00:00+01:00")});
  s.f.loadWeek();
  s.page.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&s.page));
  WeekCalendarState& state = s.page.state();
  // The form of a new quest and that of the selected one are held in different parts of the state,
  // so both have to be asked.
  const auto formOpen = [&state] { return state.editor().has_value() || state.editingSelected(); };
  const auto title = [&s] {
    // Looked up again at each call, because the form is closed and opened several times and a
    // pointer kept from an earlier opening might no longer be its field.
    return s.page.findChild<InspectorPanel*>()->card()->findChild<QLineEdit*>(
        QStringLiteral("questCard.title"));
  };
  const auto answer = [&s](const QString& label) {
    QuestCardQuestion* question = nullptr;  // the one shown, not one closed earlier
    for (auto* q : s.page.findChildren<QuestCardQuestion*>())
      if (q->isVisible()) question = q;
    ASSERT_TRUE(question);
    // The answer is found by the words on its button. Returning on the click skips the failure
    // below, which is reached only when no button carries them.
    for (QAbstractButton* b : question->findChildren<QAbstractButton*>())
      if (b->text() == label) return b->click();
    FAIL() << "no answer " << label.toStdString();
  };
  struct Case {
    const char* name;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"a new quest", [&] { pressKey(&s.page, Qt::Key_N); }},
      {"the selected quest",
       [&] {
         state.setSelected(QuestOccurrence::of(s.store.quests().first()));
         pressKey(&s.page, Qt::Key_E);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Unchanged, from the screen and from a field of the form: closed at once.
    for (bool inField : {false, true}) {
      // The keyboard starts on the grid in both rounds. In the second the title is clicked first,
      // since Escape then meets the field before the screen and must still close the form.
      s.page.view()->setFocus();
      c.open();
      ASSERT_TRUE(formOpen());
      if (inField) QTest::mouseClick(title(), Qt::LeftButton);
      pressKey(&s.page, Qt::Key_Escape);
      EXPECT_FALSE(formOpen()) << inField;
      EXPECT_EQ(host->overlayCount(), 0);
    }
    // Changed: the discard question, kept then discarded.
    c.open();
    QTest::mouseClick(title(), Qt::LeftButton);
    QTest::keyClicks(title(), QStringLiteral("Atelier"));
    pressKey(&s.page, Qt::Key_Escape);
    // Escape on a changed form has closed nothing: the form stays open behind the question until
    // it is answered.
    ASSERT_TRUE(formOpen());
    answer(QStringLiteral("Continuer l'édition"));
    ASSERT_TRUE(formOpen());
    // The end of the text is compared because the selected quest's field held its title before the
    // typed word was added. The word still being there shows that going on with the edit kept the
    // changes.
    EXPECT_TRUE(title()->text().endsWith(QStringLiteral("Atelier")));
    // Answering the question may have moved the keyboard, so the title is clicked again before the
    // second Escape.
    QTest::mouseClick(title(), Qt::LeftButton);
    pressKey(&s.page, Qt::Key_Escape);
    answer(QStringLiteral("Abandonner"));
    EXPECT_FALSE(formOpen());
    s.settle();
    // One event, still titled "Réunion": discarding neither wrote a new quest nor changed the
    // selected one. It is checked after settle(), when a write wrongly started would have come
    // through.
    EXPECT_EQ(s.f.calendars->allEvents().size(), 1);
    EXPECT_EQ(s.f.calendars->allEvents().first().title, QStringLiteral("Réunion"));
    state.setSelected(std::nullopt);
  }
}

TEST(WeekCalendarPage, ASelectedQuestWhoseFileWentIsDeselected) {
  Screen s;
  s.f.calendars->setEvents(
      {storeEvent("e1", "Réunion", "2025-03-18T09:00:00+01:00", "2025-03-18T10:00:00+01:00"),
       storeEvent("e2", "Atelier", "2025-03-19T09:00:00+01:00", "2025-03-19T10:00:00+01:00")});
  s.f.loadWeek();
  // Picked before its quest is loaded (a search hit far away): kept.
  s.page.state().setSelected(QuestOccurrence{QStringLiteral("quest_far"), Instant()});
  s.f.loadWeek();
  // This quest has not been among the loaded ones, so its absence says nothing about its file.
  // Dropping the selection here would break a jump to a search hit whose week is still to be read.
  EXPECT_EQ(s.page.state().selectedID(), QStringLiteral("quest_far"));

  s.page.state().setSelected(QuestOccurrence::of(s.store.quests().first()));
  ASSERT_EQ(s.page.state().selectedID(), QStringLiteral("quest_e1"));
  TitleBarButtons* bar = s.page.titleBar();
  ASSERT_TRUE(bar->button(TitleBarStrip::Action::deselect)->isVisible());
  // The list is replaced by one without e1, which is how its file goes away. Unlike the far quest
  // above, e1 had been loaded while selected, so the next load has to drop the selection.
  s.f.calendars->setEvents(
      {storeEvent("e2", "Atelier", "2025-03-19T09:00:00+01:00", "2025-03-19T10:00:00+01:00")});
  s.f.loadWeek();
  EXPECT_FALSE(s.page.state().selectedID());
  // The deselect button follows the selection although nobody clicked it: the change came from a
  // reload.
  EXPECT_FALSE(bar->button(TitleBarStrip::Action::deselect)->isVisible());
}

TEST(WeekCalendarPage, TheSmallestWindowKeepsAQuickAddFieldAndTheAllDaySummaries) {
  QuestStoreFixture f;
  QuestStore& store = f.make();
  WeekCalendarPage page(store, f.preferences);
  InMemoryCharacterSource character(std::nullopt);
  // The sidebar is added so that both side panels take their width from the middle, which is the
  // tightest case for the toolbar and the day columns.
  page.addSidebar(character, [](const QString&, RPGMode) { return std::optional<QString>(); });
  page.resize(WindowPlacement::kHomeMinimum);
  page.show();
  f.idle();
  // Layouts settle through posted events, so the widths are read only after these have been
  // handled.
  QCoreApplication::processEvents();
  ASSERT_TRUE(page.state().showSidebar() && page.state().showInspector());
  EXPECT_GE(page.toolbar()->quickAddField()->parentWidget()->width(), WeekToolbar::quickAddMinWidth);
  // "1 événement" in every day column, at three quarters of its size at worst.
  const double room = page.view()->columnWidth() - 20;
  // The summary may shrink to three quarters, so its full width times 0.75 has to fit in the
  // column less 20. In a column of 90, for example, 70 is left and the text may be up to 93 wide
  // at full size.
  EXPECT_LE(QFontMetricsF(Theme::body(12, true)).horizontalAdvance(QStringLiteral("1 événement")) * 0.75,
            room);
  // The week's title, short of room for its prefix even at half its size,
  // is drawn at half and cut with "…", its first word kept, rather than
  // left out; in a wider window it stands whole.
  const WeekToolbar::FittedTitle squeezed = page.toolbar()->titleAsDrawn();
  // Half the normal size is the floor. The text is cut from there on instead of shrinking further.
  EXPECT_EQ(squeezed.size, WeekToolbar::kTitleSize / 2);
  EXPECT_EQ(squeezed.text, QStringLiteral("ÉPOPÉE…"));
  page.resize(1700, 800);
  QCoreApplication::processEvents();
  EXPECT_EQ(page.toolbar()->titleAsDrawn(),
            (WeekToolbar::FittedTitle{WeekToolbar::kTitleSize, "ÉPOPÉE DE LA"}));
}

TEST(WeekCalendarPage, RescheduleAndUndoCommandsMoveTheSelectedQuest) {
  Screen s;
  s.f.calendars->setEvents(
      {storeEvent("e1", "Réunion", "2025-03-18T09:00:00+01:00", "2025-03-18T10:00:00+01:00")});
  s.f.loadWeek();
  // Nothing selected: nothing moves.
  EXPECT_TRUE(s.page.handleMenuCommand(MenuCommand::reschedule(1)));
  s.settle();
  EXPECT_FALSE(s.page.state().lastMove());

  s.page.state().setSelected(QuestOccurrence::of(s.store.quests().first()));
  s.page.handleMenuCommand(MenuCommand::reschedule(1));
  s.settle();
  ASSERT_EQ(s.store.quests().size(), 1);
  // The start is brought into the fixture's time zone before its date is taken, since the date of
  // an instant depends on the zone. The quest goes from 18 to 19 March, and undo brings it back to
  // the 18th.
  EXPECT_EQ(s.store.quests().first().startDate.toDateTime().toTimeZone(s.f.clock.timeZone()).date(),
            QDate(2025, 3, 19));
  s.page.handleMenuCommand(MenuCommand::plain(MenuCommand::Kind::undoMove));
  s.settle();
  EXPECT_EQ(s.store.quests().first().startDate.toDateTime().toTimeZone(s.f.clock.timeZone()).date(),
            QDate(2025, 3, 18));
}

TEST(WeekCalendarPage, TheTimeZonePreferencesReachTheGrid) {
  Screen s;
  EXPECT_TRUE(s.page.view()->secondaryZones().isEmpty());
  s.f.preferences.set(TimeTravelKeys::zones, R"([{"id":"America/New_York","label":""}])");
  s.f.preferences.set(TimeTravelKeys::enabled, true);
  ASSERT_EQ(s.page.view()->secondaryZones().size(), 1);
  // The label in the preference is empty, so the name is made from the zone's id:
  // "America/New_York" gives "New York".
  EXPECT_EQ(s.page.view()->secondaryZones().at(0).label, "New York");
  s.page.view()->hoverGrid(QPointF(600, 100));
  // At 56 to the hour, 100 down is about 107 minutes after midnight, and the grid brings that to
  // 105.
  EXPECT_EQ(s.page.view()->hoverMin(), 105);
  s.f.preferences.set(TimeTravelKeys::scrubber, false);
  // Turning the scrubber off clears the time already under the pointer without the pointer moving.
  // The second zone is a separate matter and goes only when the whole feature is switched off.
  EXPECT_EQ(s.page.view()->hoverMin(), std::nullopt);
  s.f.preferences.set(TimeTravelKeys::enabled, false);
  EXPECT_TRUE(s.page.view()->secondaryZones().isEmpty());
}

TEST(WeekCalendarPage, ABlockDraggedDownMovesItsQuestAndUndoTakesItBack) {
  Screen s;
  s.f.calendars->setEvents(
      {storeEvent("e1", "Réunion", "2025-03-18T09:00:00+01:00", "2025-03-18T10:00:00+01:00")});
  s.f.loadWeek();
  WeekCalendarView* view = s.page.view();
  const double x = WeekGrid::gutter + view->columnWidth() * 1.5;
  const double y = 9 * WeekGrid::hourHeight + 20;
  view->pressGrid(QPointF(x, y));
  // The first 7 are spent on recognising the drag and do not count as movement. Of the 35
  // travelled, 28 remain, which at 56 to the hour is 30 minutes: 09:00 becomes 09:30. Counted from
  // the press, it would be 37 minutes and a half.
  view->dragGrid(QPointF(x, y + 7));  // recognised here: the move counts from this point
  view->dragGrid(QPointF(x, y + 7 + 28));
  view->releaseGrid(QPointF(x, y + 7 + 28));
  s.settle();
  const auto start = [&s] {
    return s.store.quests().first().startDate.toDateTime().toTimeZone(s.f.clock.timeZone()).time();
  };
  ASSERT_EQ(s.store.quests().size(), 1);
  EXPECT_EQ(start(), QTime(9, 30));
  // A drag leaves the same record as a move by command, which is what lets the undo command below
  // take it back.
  EXPECT_TRUE(s.page.state().lastMove());
  QTest::keyClick(view, Qt::Key_Escape);
  s.page.handleMenuCommand(MenuCommand::plain(MenuCommand::Kind::undoMove));
  s.settle();
  EXPECT_EQ(start(), QTime(9, 0));
}

// Shown and at rest, with its sidebar, its toolbar and its inspector, the
// screen keeps no frame tick going.
TEST(WeekCalendarPage, AScreenAtRestKeepsNoTick) {
  // With this setting motion plays, as the page-turn test below shows. The tick is therefore
  // expected to be still because nothing moves, not because motion is switched off.
  DesktopMotion::overrideForTesting(true);
  QuestStoreFixture f;
  QuestStore& store = f.make();
  WeekCalendarPage page(store, f.preferences);
  InMemoryCharacterSource character(std::nullopt);
  page.addSidebar(character, [](const QString&, RPGMode) { return std::optional<QString>(); });
  page.resize(1440, 900);
  page.show();
  f.idle();
  QCoreApplication::processEvents();
  auto* tick = page.findChild<AnimationTick*>();
  ASSERT_NE(tick, nullptr);
  // The sidebar, the toolbar and the inspector are all present, so a part of any of them that kept
  // asking for frames after the layout settled would be noticed here.
  EXPECT_FALSE(tick->isRunning());
  DesktopMotion::overrideForTesting(std::nullopt);
}

// A page kind chosen with the scope word: the page as it was covers the new
// one while it fades out.
TEST(WeekCalendarPage, TheScopeWordTurnsThePageToTheKindChosen) {
  DesktopMotion::overrideForTesting(true);
  Screen s;
  QMenu* menu = s.page.toolbar()->buildScopeMenu(&s.page);
  // The third entry of the scope menu is the month. The index depends on the order in which the
  // menu lists the kinds, so a change of that order has to be followed here.
  menu->actions().at(2)->trigger();
  // The menu was built for this call and is deleted by hand once its entry has been triggered,
  // instead of staying with the page until that goes.
  delete menu;
  EXPECT_EQ(s.page.state().viewMode(), CalViewMode::month);
  auto* cover = s.page.findChild<QLabel*>(QStringLiteral("page-turn"));
  // The cover is a label found by its object name. No time is advanced between the choice and this
  // check, so the fade has not had the time to end and the cover must still be visible.
  ASSERT_NE(cover, nullptr);
  EXPECT_TRUE(cover->isVisible());
  DesktopMotion::overrideForTesting(std::nullopt);
}

TEST(WeekCalendarPage, TitleBarButtonsActOnThePanelsAndTheMenusFollowEveryWay) {
  using A = TitleBarStrip::Action;
  Screen s;
  TitleBarButtons* bar = s.page.titleBar();
  QSignalSpy menus(&s.page, &WeekCalendarPage::menuStateChanged);
  QSignalSpy palette(&s.page, &WeekCalendarPage::paletteRequested);
  const auto shown = [&](A action) { return bar->button(action)->isVisible(); };
  EXPECT_FALSE(shown(A::deselect));

  s.page.state().setSelected(QuestOccurrence{QStringLiteral("quest_e1"), Instant()});
  // No event was put in the calendars, so this id names no loaded quest. The menus and the
  // deselect button go by the id selected, not by the quest found for it.
  EXPECT_TRUE(s.page.menuState().hasSelection);
  ASSERT_TRUE(shown(A::deselect));
  bar->button(A::deselect)->click();
  EXPECT_FALSE(s.page.state().selectedID());
  EXPECT_FALSE(shown(A::deselect));

  bar->button(A::toggleSidebar)->click();
  EXPECT_FALSE(s.page.state().showSidebar());
  EXPECT_FALSE(s.page.menuState().sidebarVisible);
  // The title bar's palette button goes away together with the sidebar, which is why the sidebar
  // is opened again at the end before that button is clicked.
  EXPECT_FALSE(shown(A::openPalette));
  EXPECT_EQ(bar->button(A::toggleSidebar)->toolTip(), QStringLiteral("Afficher la barre latérale"));

  bar->button(A::toggleInspector)->click();
  EXPECT_FALSE(s.page.menuState().inspectorVisible);
  // The inspector key reaches the menus the same way.
  QTest::keyClick(s.page.view(), Qt::Key_Backslash);
  EXPECT_TRUE(s.page.menuState().inspectorVisible);
  EXPECT_EQ(bar->button(A::toggleInspector)->toolTip(), QStringLiteral("Masquer le panneau ( \\ )"));
  // The five changes so far: selected, deselected, sidebar hidden, inspector hidden, inspector
  // shown by its key. A change reported twice or a way that reports nothing would alter the count.
  EXPECT_EQ(menus.count(), 5);

  bar->button(A::toggleSidebar)->click();
  bar->button(A::openPalette)->click();
  EXPECT_EQ(palette.count(), 1);
}

TEST(WeekCalendarPage, WhileShownTheWindowIsReadAgainEveryThirtySecondsAndOnComingBack) {
  Screen s;
  const auto has = [&s](const char* id) { return s.holds(id); };
  // Changes no notice announced.
  const auto addEvent = [&s](const char* id, const char* start, const char* end) {
    s.addUnannounced(id, start, end);
  };
  addEvent("e1", "2025-03-18T09:00:00+01:00", "2025-03-18T10:00:00+01:00");
  // The events are checked on both sides of the limit: after 29 seconds nothing was read again,
  // and one more second makes the thirty that bring e1 in.
  s.f.scheduler.advance(std::chrono::seconds(29));
  s.f.idle();
  EXPECT_FALSE(has("quest_e1"));
  s.f.scheduler.advance(std::chrono::seconds(1));
  s.f.idle();
  EXPECT_TRUE(has("quest_e1"));

  addEvent("e2", "2025-03-19T09:00:00+01:00", "2025-03-19T10:00:00+01:00");
  // The signal is sent by hand in place of a real switch between applications. No virtual time
  // passes, so e2 can only have come through it.
  emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
  s.f.idle();
  EXPECT_TRUE(has("quest_e2"));

  // Hidden, the screen stops reloading.
  s.page.hide();
  addEvent("e3", "2025-03-20T09:00:00+01:00", "2025-03-20T10:00:00+01:00");
  // Two full periods pass while the page is hidden, then the application becomes active. Neither
  // may read the window, so e3 stays unknown to the store.
  s.f.scheduler.advance(std::chrono::seconds(60));
  emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
  s.f.idle();
  EXPECT_FALSE(has("quest_e3"));
}

// A calendar store that announces every outside change (its folders
// watched) is not read every thirty seconds in case: its announcement reads
// the window again. Coming back to the screen still reads it.
TEST(WeekCalendarPage, AStoreThatAnnouncesItsChangesIsNotReadAgainEveryThirtySeconds) {
  Screen s;
  s.f.calendars->setAnnouncesOutsideChanges(true);
  const auto has = [&s](const char* id) { return s.holds(id); };
  const auto addEvent = [&s](const char* id, const char* start, const char* end) {
    s.addUnannounced(id, start, end);
  };
  // The count of reads is taken first. After 90 seconds, three of the periods used for other
  // stores, it has to be the same: e1 missing from the quests would not by itself rule out a read.
  const int reads = s.f.calendars->resetCount();
  addEvent("e1", "2025-03-18T09:00:00+01:00", "2025-03-18T10:00:00+01:00");
  s.f.scheduler.advance(std::chrono::seconds(90));
  s.f.idle();
  EXPECT_FALSE(has("quest_e1")) << "read again with nothing announced";
  EXPECT_EQ(s.f.calendars->resetCount(), reads);

  s.f.calendars->emitOutsideChange();
  // One second leaves the announced change time to be taken up and is far from thirty, so e1
  // arriving now is due to the announcement.
  s.f.scheduler.advance(std::chrono::seconds(1));
  s.f.idle();
  EXPECT_TRUE(has("quest_e1"));

  addEvent("e2", "2025-03-19T09:00:00+01:00", "2025-03-19T10:00:00+01:00");
  emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
  s.f.idle();
  EXPECT_TRUE(has("quest_e2"));
}

TEST(WeekCalendarPage, BothWaysOfAskingOpenOneFactionSheetThatSavesThroughTheStore) {
  struct Case {
    const char* name;
    std::function<void(WeekCalendarPage&)> ask;
  };
  const Case cases[] = {
      {"menu command",
       [](WeekCalendarPage& page) {
         page.handleMenuCommand(MenuCommand::plain(MenuCommand::Kind::newFaction));
       }},
      {"sidebar", [](WeekCalendarPage& page) { emit page.sidebar()->newFactionRequested(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuestStoreFixture f;
    f.calendars->setCalendars(
        {calendarNamed("work", "Travail"), calendarNamed("home", "Maison"), calendarNamed("club", "Club")});
    QuestStore& store = f.make();
    // Switching "home" off leaves "work" and "club" visible. These are the 2 calendars in the
    // sheet's hint and the ones the new set must hold.
    QCoro::waitFor(store.toggleCalendar(QStringLiteral("home")));
    QWidget window;
    window.resize(1200, 800);
    auto* host = new OverlayHost(&window);
    auto* page = new WeekCalendarPage(store, f.preferences, &window);
    page->resize(window.size());
    InMemoryCharacterSource character(std::nullopt);
    page->addSidebar(character, [](const QString&, RPGMode) { return std::optional<QString>(); });
    window.show();
    f.idle();

    c.ask(*page);
    // The second request must find the sheet already open. A second overlay would show in the
    // count below and would hide what had been typed in the first.
    c.ask(*page);  // while open, asking again opens nothing more
    NewFactionView* sheet = page->newFactionSheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(host->isShowing(sheet));
    EXPECT_EQ(host->overlayCount(), 1);
    EXPECT_EQ(window.focusWidget(), sheet->nameField());  // the name can be typed at once
    EXPECT_EQ(sheet->hintText(), QStringLiteral("Capture les 2 calendriers actuellement visibles."));

    // Typed with spaces around it and expected back as "La Guilde", so the name is trimmed before
    // it is saved.
    QTest::keyClicks(sheet->nameField(), QStringLiteral("  La Guilde "));
    sheet->emblemTiles().at(5)->click();
    sheet->createButton()->click();
    // The sheet is gone as soon as the button is clicked, while the set appears in the store after
    // f.idle(). The sheet's pointer is not to be used past this line.
    EXPECT_FALSE(page->newFactionSheet());
    EXPECT_EQ(host->overlayCount(), 0);
    f.idle();
    ASSERT_EQ(store.calendarSets().size(), 1);
    const CalendarSet set = store.calendarSets().first();
    EXPECT_EQ(set.name, QStringLiteral("La Guilde"));
    EXPECT_EQ(set.emoji, QString::fromUtf8("\U0001F409"));
    // The ids come back as club, work, although the calendars were given as work, home, club, so
    // the set does not keep the order of the calendar list.
    EXPECT_EQ(set.calendarIDs, (QStringList{"club", "work"}));
    // The new set becomes the active one without being chosen separately.
    EXPECT_EQ(store.activeSetID(), set.id);
  }
}

TEST(WeekCalendarPage, CancellingTheFactionSheetByItsButtonOrEscapeSavesNothing) {
  struct Case {
    const char* name;
    std::function<void(NewFactionView*)> cancel;
  };
  const Case cases[] = {
      {"button", [](NewFactionView* sheet) { sheet->cancelButton()->click(); }},
      {"Escape in the name",
       [](NewFactionView* sheet) { QTest::keyClick(sheet->nameField(), Qt::Key_Escape); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuestStoreFixture f;
    QuestStore& store = f.make();
    QWidget window;
    auto* host = new OverlayHost(&window);
    auto* page = new WeekCalendarPage(store, f.preferences, &window);
    window.resize(1200, 800);
    window.show();
    page->openNewFaction();
    ASSERT_TRUE(page->newFactionSheet());
    QTest::keyClicks(page->newFactionSheet()->nameField(), QStringLiteral("Foyer"));
    c.cancel(page->newFactionSheet());
    EXPECT_EQ(host->overlayCount(), 0);
    EXPECT_FALSE(page->newFactionSheet());
    // Saving is work that finishes later, so the store is left to run before it is checked to hold
    // no set. Checked at once, a set wrongly on its way would be missed.
    f.idle();
    EXPECT_TRUE(store.calendarSets().isEmpty());
    // A later opening starts again from an empty name.
    page->openNewFaction();
    ASSERT_TRUE(page->newFactionSheet());
    // The name typed before cancelling must not come back: the second opening shows none of
    // "Foyer".
    EXPECT_TRUE(page->newFactionSheet()->nameField()->text().isEmpty());
  }
}

TEST(WeekCalendarPage, TheSearchCommandFocusesTheFieldAndReturnJumpsToTheBestHit) {
  using namespace std::chrono_literals;
  Screen s;
  s.f.calendars->setEvents(
      {storeEvent("near", "Réunion", "2025-03-18T09:00:00+01:00", "2025-03-18T10:00:00+01:00"),
       storeEvent("best", "Réunion budget", "2025-06-12T14:00:00+02:00", "2025-06-12T15:00:00+02:00")});
  s.page.window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(s.page.window()));
  // The screen is set to the opposite of what the search needs: the month shown, the inspector
  // hidden and a quest selected, so the command has to change the last two for the field to
  // appear.
  s.page.setMode(CalViewMode::month);
  s.page.state().setShowInspector(false);
  s.page.state().setSelected(
      QuestOccurrence{QStringLiteral("quest_near"), Instant::fromDateTime(at("2025-03-18T09:00:00+01:00"))});

  EXPECT_TRUE(s.page.handleMenuCommand(MenuCommand::plain(MenuCommand::Kind::searchChronicles)));
  EXPECT_TRUE(s.page.state().showInspector());
  EXPECT_FALSE(s.page.state().selectedID());
  QCoreApplication::processEvents();
  QLineEdit* field = s.page.searchField()->lineEdit();
  EXPECT_TRUE(field->hasFocus());

  // The inspector's sections give way to the results while a query is typed.
  auto* inspector = s.page.findChild<InspectorPanel*>();
  ASSERT_TRUE(inspector);
  // Typed without the accent, and still to be matched with "Réunion budget".
  QTest::keyClicks(field, QStringLiteral("reunion budget"));
  EXPECT_TRUE(s.page.searchResults()->isVisible());
  // The query runs after a short wait on the fixture's scheduler, so virtual time has to pass
  // before hits can be expected. settle() then lets the search itself finish.
  s.f.scheduler.advance(250ms);
  s.settle();
  QCoreApplication::processEvents();
  // Of the two meetings only one holds both words, so "Réunion" alone is not a hit for this query.
  ASSERT_EQ(s.page.chronicle().hits().size(), 1);

  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(s.page.state().viewMode(), CalViewMode::week);
  // The hit is on Thursday 12 June 2025, whose week starts on Monday the 9th. The mode changes
  // from month to week along with the anchor.
  EXPECT_EQ(s.page.view()->page().weekStart, QDate(2025, 6, 9));
  EXPECT_EQ(s.page.state().selectedID(), QStringLiteral("quest_best"));
  EXPECT_TRUE(field->text().isEmpty());
  EXPECT_FALSE(s.page.searchResults()->isVisible());
  // The field keeps the keys until the picked quest's detail, once its week
  // has loaded, takes the inspector's place (and the field with it).
  EXPECT_TRUE(field->hasFocus() || !field->isVisible());
  // The hit's own occurrence is the one selected, once its week is loaded.
  s.settle();
  // The id is selected at once, but selectedQuest() needs the quest to be loaded, and June lay
  // outside the window until the jump. That is why it is asked after settle().
  ASSERT_TRUE(s.page.selectedQuest());
  EXPECT_EQ(s.page.selectedQuest()->rawTitle, QStringLiteral("Réunion budget"));

  // A click on a row jumps the same way; of two equal hits the sooner is first.
  s.page.setMode(CalViewMode::month);
  s.page.state().setSelected(std::nullopt);
  QTest::keyClicks(field, QStringLiteral("reunion"));
  s.f.scheduler.advance(250ms);
  s.settle();
  QCoreApplication::processEvents();
  ASSERT_EQ(s.page.chronicle().hits().size(), 2);
  // Both hits match equally, and March comes before June, so the March meeting has the first row.
  // A height of 52 is past that row and falls on the second, which is why quest_best is expected.
  QTest::mouseClick(s.page.searchResults()->list(), Qt::LeftButton, {}, QPoint(40, 38 + 4 + 10));
  EXPECT_EQ(s.page.state().selectedID(), QStringLiteral("quest_best"));
  EXPECT_EQ(s.page.state().viewMode(), CalViewMode::week);
  EXPECT_TRUE(s.page.chronicle().hits().isEmpty());
}

namespace {

// The week page in a window with its overlay host, a character and today's
// quests: 08:00, 10:30 and 17:00 on Monday 17 March (now is 10:00), an
// all-day quest that day and a quest the next morning.
struct ShareScreen {
  // The host and the page are children of the window, so the window deletes them and they are kept
  // as plain pointers. The page is built from the store, which is therefore made before it.
  QuestStoreFixture f;
  QuestStore& store = f.make();
  QWidget window;
  OverlayHost* host = new OverlayHost(&window);
  WeekCalendarPage* page = new WeekCalendarPage(store, f.preferences, &window);
  InMemoryCharacterSource character{InMemoryCharacterSource::newcomer()};
  RecordingImageShare share;

  explicit ShareScreen(bool withRecord = true) {
    // Without a payload the character has no record, which is the state in which sharing must open
    // nothing. It is set before the sidebar is given the character.
    if (!withRecord) character.setPayload(std::nullopt);
    StoreEvent allDay = storeEvent("ad", "Férié", "2025-03-17T00:00:00+01:00", "2025-03-18T00:00:00+01:00");
    // The flag is set by hand because storeEvent takes just a start and an end. Running from
    // midnight to midnight would not by itself mark the event as lasting the whole day.
    allDay.allDay = true;
    f.calendars->setEvents(
        {storeEvent("e1", "Café", "2025-03-17T08:00:00+01:00", "2025-03-17T08:30:00+01:00"),
         storeEvent("e2", "Revue", "2025-03-17T10:30:00+01:00", "2025-03-17T11:00:00+01:00"),
         storeEvent("e3", "Sport", "2025-03-17T17:00:00+01:00", "2025-03-17T18:00:00+01:00"),
         storeEvent("e4", "Dentiste", "2025-03-18T09:00:00+01:00", "2025-03-18T10:00:00+01:00"), allDay});
    window.resize(1200, 800);
    page->resize(window.size());
    page->addSidebar(character, [](const QString&, RPGMode) { return std::optional<QString>(); });
    page->setImageShare(share);
    window.show();
    f.idle();
    f.loadWeek();
  }
  QStringList offered() const {
    QStringList ids;
    // Needs a share request in the state: share() is empty before a request and after the sheet is
    // closed, and is read here without a test.
    for (const Quest& q : page->state().share()->quests) ids.append(q.id);
    return ids;
  }
  void shareCommand() { page->handleMenuCommand(MenuCommand::plain(MenuCommand::Kind::shareCard)); }
};

}  // namespace

// The keyboard on the calendar screen: what Tab reaches wears the kit's ring
// (the page itself takes the keys as a whole, like the kingdom's surfaces),
// Return on a ringed list presses nothing, and Escape in the search puts it
// away and gives the letters back to the screen.
TEST(WeekCalendarPage, TabShowsWhereTheKeyboardIsAndEscapeLeavesTheSearch) {
  Screen s;
  s.page.window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(s.page.window()));
  s.page.setMode(CalViewMode::week);
  QCoreApplication::processEvents();
  auto* ring = s.page.findChild<KeyboardFocusRing*>();
  ASSERT_TRUE(ring);
  // The grid has the keyboard from the start, yet no ring is drawn, because the page takes the
  // keys as a whole. The loop relies on the same rule when Tab comes round to the grid again.
  ASSERT_EQ(QApplication::focusWidget(), s.page.view());
  EXPECT_FALSE(ring->ringed());

  QLineEdit* search = s.page.searchField()->lineEdit();
  bool reachedSearch = false;
  QStringList stops;
  // Twelve steps are a bound, not the number of stops: the search must be reached within them. The
  // names gathered in stops serve to tell, in a failure, how the keyboard got there.
  for (int i = 0; i < 12; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    QWidget* on = QApplication::focusWidget();
    ASSERT_TRUE(on);
    stops.append(QString::fromLatin1(on->metaObject()->className()) + u':' + on->objectName());
    if (on == s.page.view()) {
      EXPECT_FALSE(ring->ringed());
      continue;
    }
    EXPECT_EQ(ring->ringed(), on) << stops.join(u' ').toStdString();
    // The widget's rectangle is put into the window's coordinates so that it can be compared with
    // the ring's frame. Asking which widget is ringed would not show a ring drawn in the wrong
    // place.
    const QRect shown(on->mapTo(on->window(), QPoint(0, 0)), on->size());
    EXPECT_TRUE(ring->ringFrame().intersects(shown)) << stops.join(u' ').toStdString();
    reachedSearch = reachedSearch || on == search;
    // Widgets that take text are left out, since Return has a meaning of its own in them.
    if (!on->testAttribute(Qt::WA_InputMethodEnabled)) {
      // A list the keyboard is on has nothing to press.
      QTest::keyClick(on, Qt::Key_Return);
      EXPECT_FALSE(s.page.state().editor()) << stops.join(u' ').toStdString();
      EXPECT_EQ(s.page.state().viewMode(), CalViewMode::week);
    }
  }
  EXPECT_TRUE(reachedSearch) << stops.join(u' ').toStdString();

  ASSERT_TRUE(s.page.handleMenuCommand(MenuCommand::plain(MenuCommand::Kind::searchChronicles)));
  QCoreApplication::processEvents();
  ASSERT_TRUE(search->hasFocus());
  QTest::keyClicks(search, QStringLiteral("reu"));
  QTest::keyClick(search, Qt::Key_Escape);
  QCoreApplication::processEvents();
  // Escape does three things in one press: it gives up the keyboard, empties the field and empties
  // the model's query. With the query left behind, results could stay for a field that shows
  // nothing.
  EXPECT_FALSE(search->hasFocus());
  EXPECT_TRUE(search->text().isEmpty());
  EXPECT_TRUE(s.page.chronicle().query().isEmpty());
  // The next letter is the screen's: "a" opens the agenda.
  QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : s.page.window(),
                   QStringLiteral("a"));
  EXPECT_EQ(s.page.state().viewMode(), CalViewMode::agenda);
  EXPECT_TRUE(search->text().isEmpty());
}

// The agenda and the chronicle search, over a calendar folder the real store
// reads, name their quests as the title mode asks: "Vrai titre" shows the
// series' own title on each of its occurrences, never a quest name each;
// "Les deux" puts the quest name beneath. The search goes in time order
// from now, and a whole day shows no time. A change of the mode while the
// agenda is shown reaches both lists.
TEST(WeekCalendarPage, TheAgendaAndTheSearchNameTheirQuestsAsTheTitleModeSays) {
  using namespace std::chrono_literals;
  // The three modes differ in two ways: whether the series' own title leads the row, and whether
  // the quest name follows beneath. "both" is the one where each is true.
  const struct {
    const char* stored;
    bool realTitle;       // the row leads with "Point hebdo"
    bool questNameBelow;  // and the quest name follows on the line beneath
  } cases[] = {{"epic", false, false}, {"real", true, false}, {"both", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    AgendaCalendar calendar;  // now is Monday 17 March 2025, 10:00
    calendar.f.preferences.set(calendarTitleModeKey(), QString::fromLatin1(c.stored));
    QuestStore& store = calendar.make();
    const QTimeZone zone = calendar.f.clock.timeZone();
    WeekCalendarPage page(store, calendar.f.preferences);
    page.resize(1200, 800);
    page.show();
    const auto settle = [&] {
      // Several rounds, because a finished read can queue further work and the page then takes its
      // new state through posted events.
      for (int i = 0; i < 3; ++i) {
        calendar.f.idle();
        QCoreApplication::processEvents();
      }
    };
    page.setMode(CalViewMode::agenda);
    settle();
    auto* agenda = qobject_cast<AgendaListView*>(page.currentPage());
    ASSERT_TRUE(agenda);
    const auto agendaRows = [&](const QString& title) {
      QList<std::pair<QString, QString>> rows;  // the row's name and its second line
      // The mode is asked of the model at each call and not kept from the case, so the same helper
      // serves at the end of the test, after the mode has been changed.
      const CalendarTitleMode mode = agenda->model().titleMode();
      for (const AgendaListModel::DayGroup& group : agenda->groups())
        for (const AgendaListModel::DisplayItem& item : group.items)
          if (const AgendaItem* row = item.quest(); row && row->quest.rawTitle == title)
            rows.append({AgendaListModel::name(*row, mode),
                         AgendaListModel::secondLine(*row, zone, QLocale(), mode).value_or(QString())});
      return rows;
    };
    const auto weekly = agendaRows(QStringLiteral("Point hebdo"));
    ASSERT_EQ(weekly.size(), 4);
    QSet<QString> names;
    for (const auto& [name, below] : weekly) {
      names.insert(name);
      EXPECT_EQ(name == QStringLiteral("Point hebdo"), c.realTitle) << name.toStdString();
      EXPECT_EQ(!below.isEmpty(), c.questNameBelow) << below.toStdString();
    }
    // The four occurrences share one name when the series' title is shown. In the epic mode
    // nothing is asked about how many different names there are.
    if (c.realTitle) EXPECT_EQ(names.size(), 1);

    page.handleMenuCommand(MenuCommand::plain(MenuCommand::Kind::searchChronicles));
    QCoreApplication::processEvents();
    QTest::keyClicks(page.searchField()->lineEdit(), QStringLiteral("point hebdo"));
    calendar.f.scheduler.advance(250ms);
    settle();
    const ChronicleSearchModel& search = page.chronicle();
    QList<QDate> days;
    for (const ChronicleSearchModel::Hit& hit : search.hits()) {
      days.append(hit.date.toDateTime().toTimeZone(zone).date());
      const QString name = ChronicleSearchText::name(hit, search.titleMode());
      EXPECT_EQ(name == QStringLiteral("Point hebdo"), c.realTitle) << name.toStdString();
      const QString detail = ChronicleSearchText::detail(hit, search.titleMode(), calendar.f.clock.now(),
                                                         zone, QLocale(QLocale::French, QLocale::France));
      // The time belongs to the detail in every mode, while the quest name ends it only where the
      // mode asks for both.
      EXPECT_TRUE(detail.contains(QStringLiteral("09:00"))) << detail.toStdString();
      EXPECT_EQ(detail.endsWith(hit.quest.name), c.questNameBelow) << detail.toStdString();
    }
    // The next one first, then back from the latest past one (this
    // morning's is over).
    EXPECT_EQ(days,
              (QList<QDate>{QDate(2025, 3, 24), QDate(2025, 3, 17), QDate(2025, 3, 10), QDate(2025, 3, 3)}));

    page.searchField()->lineEdit()->setText(QString::fromUtf8("congé"));
    calendar.f.scheduler.advance(250ms);
    settle();
    ASSERT_EQ(search.hits().size(), 1);
    // The day off is tomorrow, 18 March. The detail starts with that word, and the absence of a
    // colon shows that no time such as 00:00 was written for a whole day.
    const QString wholeDay = ChronicleSearchText::detail(search.hits().first(), search.titleMode(),
                                                         calendar.f.clock.now(), zone, QLocale());
    EXPECT_TRUE(wholeDay.startsWith(QStringLiteral("demain"))) << wholeDay.toStdString();
    EXPECT_FALSE(wholeDay.contains(u':')) << wholeDay.toStdString();

    // Another mode chosen meanwhile (the toolbar's menu, the settings).
    const char* other = c.realTitle ? "epic" : "real";
    calendar.f.preferences.set(calendarTitleModeKey(), QString::fromLatin1(other));
    // Checked without settling first: the two models take the new mode as the preference is set,
    // without waiting for a reload.
    EXPECT_EQ(toString(agenda->model().titleMode()), QString::fromLatin1(other));
    EXPECT_EQ(toString(search.titleMode()), QString::fromLatin1(other));
    for (const auto& [name, below] : agendaRows(QStringLiteral("Point hebdo")))
      EXPECT_EQ(name == QStringLiteral("Point hebdo"), !c.realTitle) << name.toStdString();
  }
}

TEST(WeekCalendarPage, TheShareCommandOffersTodaysTimedQuestsWithTheSelectionChosen) {
  ShareScreen s;
  const Quest sport = *std::find_if(s.store.quests().cbegin(), s.store.quests().cend(),
                                    [](const Quest& q) { return q.id == QStringLiteral("quest_e3"); });
  s.page->state().setSelected(QuestOccurrence::of(sport));
  s.shareCommand();
  ASSERT_TRUE(s.page->state().share());
  // Today's three timed quests in order of time. The all-day one is left out although it is
  // today's, and quest_e4 because it is tomorrow's.
  EXPECT_EQ(s.offered(), (QStringList{"quest_e1", "quest_e2", "quest_e3"}));
  EXPECT_EQ(s.page->state().share()->preselectID, QStringLiteral("quest_e3"));
  ShareCardSheet* sheet = s.page->shareSheet();
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(s.host->isShowing(sheet));
  EXPECT_EQ(sheet->model().options().size(), 3);
  // quest_e3 stands third among the options, hence index 2. Without the selection the sheet would
  // have opened on index 1, as the next test shows.
  EXPECT_EQ(sheet->model().chosenIndex(), 2);

  // Closing the sheet clears the request, by its button or by Escape.
  sheet->closeButton()->click();
  EXPECT_FALSE(s.page->state().share());
  EXPECT_FALSE(s.page->shareSheet());
  EXPECT_EQ(s.host->overlayCount(), 0);
  // The command is given again after the closing, which works only if the first request was
  // cleared from the state along with its sheet.
  s.shareCommand();
  ASSERT_TRUE(s.page->shareSheet());
  QTest::keyClick(s.page->shareSheet(), Qt::Key_Escape);
  EXPECT_FALSE(s.page->state().share());
  EXPECT_EQ(s.host->overlayCount(), 0);
}

TEST(WeekCalendarPage, WithNothingSelectedTheSheetOpensOnTheQuestNearestNow) {
  const struct {
    const char* name;
    std::function<void(ShareScreen&)> ask;
  } cases[] = {
      {"menu command", [](ShareScreen& s) { s.shareCommand(); }},
      {"sidebar", [](ShareScreen& s) { emit s.page->sidebar()->shareRequested(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShareScreen s;
    c.ask(s);
    ASSERT_TRUE(s.page->shareSheet());
    EXPECT_FALSE(s.page->state().share()->preselectID);
    // Now is 10:00. The quest at 08:00 is two hours away, the one at 10:30 half an hour and the
    // one at 17:00 seven hours, so the second is chosen.
    EXPECT_EQ(s.page->shareSheet()->model().chosenIndex(), 1);  // 10:30
    // A second request replaces the sheet.
    ShareCardSheet* first = s.page->shareSheet();
    c.ask(s);
    // The old pointer is compared and not used, since its sheet has been replaced. The overlay
    // count shows that the first sheet was taken down and does not lie beneath the new one.
    EXPECT_NE(s.page->shareSheet(), first);
    EXPECT_EQ(s.host->overlayCount(), 1);
  }
}

TEST(WeekCalendarPage, ADaysShareOffersItsOwnQuestsAndNoRecordOpensNothing) {
  ShareScreen s;
  s.page->openShareCard(QDate(2025, 3, 18), QStringLiteral("quest_e4"));
  // The day asked for decides what is offered: none of today's quests appear, even though the page
  // shows the same week.
  EXPECT_EQ(s.offered(), QStringList{"quest_e4"});
  EXPECT_EQ(s.page->shareSheet()->model().options().size(), 1);
  // With a single quest there is nothing to choose between, so the button that opens the choice
  // does not exist and its pointer is null.
  EXPECT_FALSE(s.page->shareSheet()->pickerButton());

  ShareScreen none(false);
  none.shareCommand();
  EXPECT_FALSE(none.page->state().share());
  EXPECT_FALSE(none.page->shareSheet());
  EXPECT_EQ(none.host->overlayCount(), 0);
}

TEST(WeekCalendarPage, AQuestCreatedHerePlaysTheForgeBurstOnItsBlockForItsLife) {
  Screen s;
  s.f.loadWeek();
  s.f.preferences.set(QStringLiteral("rpg_mode"), QStringLiteral("comic"));
  const auto create = [&](const QString& title) {
    s.page.state().openCreate(
        EditorMode::create(QDateTime(QDate(2025, 3, 18), QTime(14, 0), s.f.clock.timeZone())), std::nullopt);
    // The card is looked up at each creation and its title set directly, since this test is about
    // what follows the saving and not about typing.
    QuestCard* card = s.page.findChild<InspectorPanel*>()->card();
    card->findChild<QLineEdit*>(QStringLiteral("questCard.title"))->setText(title);
    card->findChild<QAbstractButton*>(QStringLiteral("questCard.save"))->click();
    // The card closes before anything is written.
    EXPECT_FALSE(s.page.state().editor());
    s.settle();
  };

  create(QStringLiteral("Atelier"));
  // The id of a created quest is not known beforehand. It is built from the identifier the store
  // gave to the last event, after settle() has let the write finish.
  const QString id = QStringLiteral("quest_") + s.f.calendars->allEvents().last().identifier;
  EXPECT_EQ(s.page.state().bamQuestID(), id);
  ASSERT_TRUE(s.page.view()->forgeBurst());
  EXPECT_EQ(s.page.view()->forgeBurst()->questID(), id);
  EXPECT_EQ(s.page.view()->forgeBurst()->label(), QStringLiteral("🤪 Encore un truc à faire…"));
  // After 2.9 seconds of virtual time both the state's id and the grid's burst must be gone.
  // Clearing one without the other would leave a burst with no quest, or a quest still marked as
  // new.
  s.f.scheduler.advance(std::chrono::milliseconds(2900));
  EXPECT_FALSE(s.page.state().bamQuestID());
  EXPECT_FALSE(s.page.view()->forgeBurst());

  // Without a writable calendar nothing is created and nothing plays.
  s.f.calendars->setCalendars({calendarNamed(QStringLiteral("work"), QStringLiteral("Travail"), false)});
  const int seq = s.page.state().bamSeq();
  create(QStringLiteral("Jamais"));
  // The earlier burst is over, so an empty burst would not show by itself that none was started.
  // The sequence number staying the same does.
  EXPECT_EQ(s.page.state().bamSeq(), seq);
  EXPECT_FALSE(s.page.view()->forgeBurst());
}

TEST(WeekCalendarPage, MeetingsOfConnectedCalendarsShowAtEachRefreshAndOpenTheirPage) {
  Screen s;
  RecordingUrlOpener opener;
  s.page.setUrlOpener(opener);
  s.f.loadWeek();
  IntegrationPipelineItem item =
      gridMeeting(QStringLiteral("m1"), at("2025-03-18T09:00:00+01:00"), at("2025-03-18T10:00:00+01:00"));
  item.url = QStringLiteral("https://calendar.example.com/event?eid=m1");
  s.f.integrations.itemList = {item};
  // The items have been changed, but nothing was announced. The grid keeps what it had until
  // didRefresh is emitted, and then has the meeting without waiting for the store.
  EXPECT_TRUE(s.page.view()->fallbackBlocks(1).isEmpty());
  emit s.f.integrations.didRefresh();
  ASSERT_EQ(s.page.view()->fallbackBlocks(1).size(), 1);
  const WeekGrid::Columns cols = s.page.view()->columns();
  // Half a column in from Tuesday's left edge, and at 56 to the hour 524 down, between 504 for
  // 09:00 and 560 for 10:00. The click lands on the meeting and opens its address instead of
  // starting a quest.
  s.page.view()->clickGrid({cols.dayLeft(1) + cols.colW / 2, 9 * 56 + 20});
  EXPECT_EQ(opener.opened(), QList<QUrl>{QUrl(*item.url)});
  // Titled anew in another narrative mode.
  const QString epic = s.page.view()->fallbackBlocks(1).first().title;
  s.f.preferences.set(QStringLiteral("rpg_mode"), QStringLiteral("comic"));
  // No refresh is emitted after the mode changes, so the title has to be made again from the item
  // already held.
  EXPECT_NE(s.page.view()->fallbackBlocks(1).first().title, epic);
}

TEST(WeekCalendarPage, TheInspectorHoldsTheOrganiserIdentityWhoseFieldsSilenceTheScreensKeys) {
  Screen s;
  s.page.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&s.page));
  auto* inspector = s.page.findChild<InspectorPanel*>();
  InviteIdentitySection* identity = s.page.inviteIdentity();
  OpeningsLinkButton* link = s.page.openingsLink();
  ASSERT_TRUE(identity && link);
  EXPECT_TRUE(inspector->isAncestorOf(identity));
  // The booking link 12 under the identity.
  EXPECT_EQ(link->mapTo(inspector, QPoint()).y(),
            identity->mapTo(inspector, QPoint(0, identity->height())).y() + 12);

  // While a field has the keyboard, a letter is typed, not taken as a key.
  identity->emailField()->setFocus();
  // The state carries this flag so that the screen can tell a letter typed into the identity's
  // fields from one of its own keys.
  EXPECT_TRUE(s.page.state().inviteIdentityFocused());
  QTest::keyClick(identity->emailField(), Qt::Key_J);
  QTest::keyClick(identity->emailField(), Qt::Key_M);
  EXPECT_EQ(s.page.state().viewMode(), CalViewMode::week);
  // J and M would have turned the page to the day and then the month. Both went into the field
  // instead, and the preference holds them as typed, without a button to save.
  EXPECT_EQ(s.f.preferences.stringValue("invite.organizerEmail"), "jm");
  identity->emailField()->clearFocus();
  // The flag must fall with the focus. Left on, it would keep the screen's letters silent after
  // the field was left.
  EXPECT_FALSE(s.page.state().inviteIdentityFocused());

  link->click();
  EXPECT_TRUE(s.page.state().showOpenings());
}
