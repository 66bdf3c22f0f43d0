// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "app/ui/animation_tick.h"
#include "app/ui/mini_month_view.h"
#include "calendar/controls/location_suggestions_view.h"
#include "calendar/controls/nl_quick_field.h"
#include "calendar/controls/quick_add_preview.h"
#include "calendar/forge/forge_day_timeline.h"
#include "calendar/forge/forge_hud_model.h"
#include "calendar/forge/forge_hud_view.h"
#include "calendar/forge/forge_panel.h"
#include "calendar/forge/forge_panel_controller.h"
#include "data/testing/quest_store_fixture.h"
#include "location/fake_location_service.h"
#include "platform/color_scheme/desktop_motion.h"
#include "rules/core/testing/paris_zone.h"

namespace {

using namespace std::chrono_literals;

// The forge over a quest store in virtual time and a location service that
// answers when told; `closes` counts the HUD's requests to close.
struct Hud {
  // Members are built in this order and destroyed in reverse: the initialiser of hud needs store,
  // location and window, and window takes hud, its child, with it before the location service and
  // the fixture go.
  QuestStoreFixture f;
  QuestStore& store = f.make();
  FakeLocationService location;
  int closes = 0;
  QWidget window;
  ForgeHudView* hud = new ForgeHudView(
      store, location, [this] { ++closes; }, &window);
  NLQuickField* field = hud->field();

  Hud() {
    f.loadWeek();
    window.resize(hud->size());
    window.show();
    // A widget gets the keyboard only in the active window, so the window is activated before
    // setFocus(), and settle() lets the resulting events run before a test types.
    QApplication::setActiveWindow(&window);
    field->setFocus();
    settle();
  }
  // Sends one key event per character, with its text and no key code, so the sentence goes through
  // the partial states of real typing, which setText() would skip. It continues at the caret:
  // typing after "Bonjour" extends it.
  void type(const QString& text) {
    for (QChar c : text)
      QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  // The fixture goes idle first, so that anything it posts to Qt on the way is processed in the
  // same call.
  void settle() {
    f.idle();
    QCoreApplication::processEvents();
  }
};

}  // namespace

TEST(ForgeHud, BlanksShowNoPreviewAndReturnDoesNothing) {
  Hud h;
  // Blanks make the field non-empty, which tells a sentence without content apart from an
  // untouched field.
  h.type(QStringLiteral("   "));
  EXPECT_FALSE(h.hud->preview()->isVisibleTo(h.hud));
  QTest::keyClick(h.field, Qt::Key_Return);
  h.settle();
  EXPECT_FALSE(h.hud->model().submitting());
  EXPECT_TRUE(h.f.calendars->allEvents().isEmpty());
  EXPECT_EQ(h.closes, 0);
}

TEST(ForgeHud, ReturnCreatesWithTheFirstSuggestionsPlaceThenClosesAfterTheBadge) {
  Hud h;
  Place lyon;
  lyon.name = QStringLiteral("Lyon");
  lyon.address = QStringLiteral("Lyon, France");
  lyon.latitude = 45.76;
  lyon.longitude = 4.83;
  // The sentence only says "Ly". The place is registered under the name of the first suggestion,
  // so the event gets its coordinates through that suggestion being resolved.
  h.location.places.insert(QStringLiteral("Lyon"), lyon);
  h.type(QStringLiteral("Sport à Ly le 30 juin 15h"));
  EXPECT_TRUE(h.hud->preview()->isVisibleTo(h.hud));
  EXPECT_EQ(h.hud->preview()->title(), QStringLiteral("Sport"));
  h.f.scheduler.advance(250ms);
  h.location.answer({{QStringLiteral("Lyon"), QStringLiteral("France"), {}},
                     {QStringLiteral("Lyon 2e"), QStringLiteral("France"), {}}});
  EXPECT_TRUE(h.hud->suggestions()->isVisibleTo(h.hud));
  QTest::keyClick(h.field, Qt::Key_Return);
  // A second Return while creating is ignored.
  QTest::keyClick(h.field, Qt::Key_Return);
  h.settle();
  const QList<StoreEvent> events = h.f.calendars->allEvents();
  ASSERT_EQ(events.size(), 1);
  EXPECT_EQ(events.first().title, QStringLiteral("Sport"));
  EXPECT_TRUE(events.first().geo.has_value());
  // The single entry shows both that the first suggestion was taken over "Lyon 2e" and that the
  // second Return resolved nothing again.
  EXPECT_EQ(h.location.resolved, QStringList{"Lyon"});
  EXPECT_TRUE(h.hud->model().forged());
  EXPECT_TRUE(h.hud->badge()->isVisibleTo(h.hud));
  EXPECT_FALSE(h.hud->preview()->isVisibleTo(h.hud));
  EXPECT_EQ(h.hud->badge()->text(), QStringLiteral("⚒️ ⚔️ Quête forgée · Travail"));
  // Losing the keyboard after the forge waits for the delayed close.
  h.hud->model().focusChanged(false);
  // 899 ms and then 1 ms bracket the delayed close. The count still being 0 at the first check
  // also shows that losing the keyboard added no request of its own.
  h.f.scheduler.advance(899ms);
  EXPECT_EQ(h.closes, 0);
  h.f.scheduler.advance(1ms);
  EXPECT_EQ(h.closes, 1);
}

// With no "/" hint the event goes to the default calendar chosen in the
// settings: the preview names it before, the badge after.
TEST(ForgeHud, ThePreviewAndTheBadgeNameTheCalendarTheEventGoesTo) {
  Hud h;
  h.f.calendars->setCalendars(
      {calendarNamed("work", "Travail"), calendarNamed("home", "Maison"), calendarNamed("own", "Perso")});
  // The default is the last of the three calendars, so code that simply took the first one would
  // fail here.
  h.f.preferences.set(QuestStore::defaultCalendarKey, QStringLiteral("own"));
  const auto calendarRow = [&h] {
    for (const auto& row : h.hud->preview()->rows())
      if (row.id == QLatin1String("cal")) return row.text;
    return QStringLiteral("<none>");
  };
  h.type(QStringLiteral("Sport demain 15h"));
  EXPECT_EQ(calendarRow(), QStringLiteral("Perso"));
  QTest::keyClick(h.field, Qt::Key_Return);
  h.settle();
  // Fatal on purpose: first() must not be called on an empty list.
  ASSERT_EQ(h.f.calendars->allEvents().size(), 1);
  EXPECT_EQ(h.f.calendars->allEvents().first().calendarId, QStringLiteral("own"));
  EXPECT_EQ(h.hud->badge()->text(), QStringLiteral("⚒️ ⚔️ Quête forgée · Perso"));
}

TEST(ForgeHud, AnUnreadableSentenceStaysToBeCorrectedAndReturnWorksAgain) {
  Hud h;
  h.type(QStringLiteral("Bonjour"));
  QTest::keyClick(h.field, Qt::Key_Return);
  h.settle();
  EXPECT_EQ(h.field->text(), QStringLiteral("Bonjour"));
  EXPECT_FALSE(h.hud->model().submitting());
  EXPECT_FALSE(h.hud->model().forged());
  EXPECT_EQ(h.closes, 0);
  // Typing resumes at the caret and gives "Bonjour demain 10h", which now has a day and an hour to
  // read.
  h.type(QStringLiteral(" demain 10h"));
  QTest::keyClick(h.field, Qt::Key_Return);
  h.settle();
  EXPECT_EQ(h.f.calendars->allEvents().size(), 1);
  EXPECT_TRUE(h.hud->model().forged());
}

// With no calendar to write to (a new user without a calendar folder), the
// forge stays open with its sentence and says why instead of closing as
// forged; once a calendar can take it, Return forges it.
TEST(ForgeHud, ACreationThatFailsKeepsThePanelAndSaysWhy) {
  Hud h;
  h.f.calendars->setCalendars({calendarNamed("shared", "Anniversaires", false)});
  h.type(QStringLiteral("Sport demain 15h"));
  QTest::keyClick(h.field, Qt::Key_Return);
  h.settle();
  // Twice the closing delay goes by, so a close scheduled by the failed creation would have been
  // counted by now.
  h.f.scheduler.advance(ForgeHudModel::closeDelay * 2);
  h.settle();
  EXPECT_EQ(h.closes, 0);
  EXPECT_FALSE(h.hud->model().forged());
  EXPECT_FALSE(h.hud->model().submitting());
  EXPECT_EQ(h.field->text(), QStringLiteral("Sport demain 15h"));
  EXPECT_TRUE(h.hud->failureLine()->isVisibleTo(h.hud));
  EXPECT_EQ(h.hud->failureLine()->text(), QString::fromUtf8("Aucun calendrier inscriptible disponible."));

  h.f.calendars->setCalendars({calendarNamed("home", "Maison")});
  // The sentence is not typed again. This works only if the failure cleared submitting(), since a
  // Return during a creation is ignored.
  QTest::keyClick(h.field, Qt::Key_Return);
  h.settle();
  EXPECT_TRUE(h.hud->model().forged());
  EXPECT_EQ(h.f.calendars->allEvents().size(), 1);
  EXPECT_FALSE(h.hud->failureLine()->isVisibleTo(h.hud));
}

TEST(ForgeHud, LosingTheKeyboardBeforeForgingAsksToClose) {
  Hud h;
  h.type(QStringLiteral("Sport demain"));
  // The model is told directly, without moving the real focus, and no virtual time passes: before
  // a forge the request to close is immediate, unlike the delayed one after it.
  h.hud->model().focusChanged(false);
  EXPECT_EQ(h.closes, 1);
}

TEST(ForgeHud, ThePreviewMarksTheEventsOfTheParsedDayItOverlaps) {
  Hud h;
  const QList<StoreEvent> before = h.f.calendars->allEvents();
  h.type(QStringLiteral("Sport demain 10h"));
  h.settle();
  h.type(QStringLiteral(" 2h"));
  h.settle();
  // The day's events were read for the parsed day; clearing keeps the month.
  const QSet<QDate> busy = h.hud->model().busyDays();
  h.field->setText(QString());
  h.settle();
  EXPECT_TRUE(h.hud->model().dayEvents().isEmpty());
  EXPECT_EQ(h.hud->model().busyDays(), busy);
  // Typing, extending and clearing a sentence must leave the calendar as it was, since Return was
  // never pressed.
  EXPECT_EQ(h.f.calendars->allEvents().size(), before.size());
}

TEST(ForgePanelController, TogglingOpensClosesThenOpensAnEmptyPanel) {
  QuestStoreFixture f;
  QuestStore& store = f.make();
  FakeLocationService location;
  ForgePanelController controller(store, location);
  controller.toggle();
  // A QPointer becomes null when its object is destroyed, so the test can tell a closed panel,
  // which the controller has let go, from a deleted one.
  QPointer<ForgePanel> first = controller.panel();
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->size(), QSize(672, 700));
  first->hud()->field()->setText(QStringLiteral("Sport demain"));
  controller.toggle();
  EXPECT_FALSE(controller.panel());
  // WA_DeleteOnClose deletes through a deferred event, and no event loop is running here to
  // deliver it, so it is sent by hand. Until then the closed panel still exists.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(first);
  controller.toggle();
  ASSERT_TRUE(controller.panel());
  EXPECT_TRUE(controller.panel()->hud()->field()->text().isEmpty());
  // Showing again replaces the open panel with an empty one.
  QPointer<ForgePanel> second = controller.panel();
  second->hud()->field()->setText(QStringLiteral("Sport demain"));
  controller.show();
  ASSERT_TRUE(controller.panel());
  // The replaced panel still awaits its deferred deletion, so the new one cannot have reused its
  // address and comparing the pointers means something.
  EXPECT_NE(controller.panel(), second.data());
  EXPECT_TRUE(controller.panel()->hud()->field()->text().isEmpty());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(second);
  // Escape reaching the panel closes it.
  QTest::keyClick(controller.panel(), Qt::Key_Escape);
  EXPECT_FALSE(controller.panel());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Opening shows a panel, and keeps the one open with what it holds.
  controller.open();
  QPointer<ForgePanel> opened = controller.panel();
  ASSERT_TRUE(opened);
  EXPECT_TRUE(opened->isVisible());
  opened->hud()->field()->setText(QStringLiteral("Sport demain"));
  controller.open();
  EXPECT_EQ(controller.panel(), opened.data());
  EXPECT_EQ(opened->hud()->field()->text(), QStringLiteral("Sport demain"));
  controller.hide();
  // The panel is deleted while store and location still exist. Left to the controller's
  // destructor, it would only be closed, with its deletion still pending after they are gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

void addEvent(Hud& h, const char* title, const QDateTime& start, int minutes) {
  StoreEvent e;
  e.calendarId = QStringLiteral("work");
  e.title = QString::fromUtf8(title);
  e.start = start;
  e.end = start.addSecs(minutes * 60);
  e.timeZone = start.timeZone();
  // The whole list is set again with the new event added, so the events of earlier calls are kept.
  h.f.calendars->setEvents(h.f.calendars->allEvents() << e);
}

QStringList titles(const QList<DayEvent>& events) {
  QStringList out;
  for (const DayEvent& e : events) out << e.title;
  return out;
}

}  // namespace

TEST(ForgeHud, TheDayPaneFollowsTheParsedDayAndAClickedDayRewritesTheSentence) {
  // The day is written in the user's locale.
  struct FrenchLocale {
    // Copies the default locale before the constructor's body replaces it. Restoring it in the
    // destructor also covers the early return of a failed ASSERT, so later tests keep their
    // locale.
    QLocale before;
    FrenchLocale() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    ~FrenchLocale() { QLocale::setDefault(before); }
  } french;
  Hud h;
  // 14:30 to 15:30 overlaps the 15h typed below, which gives the one conflict expected. The other
  // event is in July and must not appear among June's busy days.
  addEvent(h, "Réunion", QDateTime(QDate(2025, 6, 30), QTime(14, 30), kParis), 60);
  addEvent(h, "Dentiste", QDateTime(QDate(2025, 7, 12), QTime(9, 0), kParis), 30);
  h.type(QStringLiteral("Sport à Lyon le 30 juin 15h"));
  h.settle();
  ForgeHudModel& model = h.hud->model();
  ASSERT_TRUE(h.hud->sidePane()->isVisibleTo(h.hud));
  EXPECT_EQ(titles(model.dayEvents()), QStringList{"Réunion"});
  EXPECT_EQ(model.busyDays(), (QSet<QDate>{QDate(2025, 6, 30)}));
  EXPECT_EQ(h.hud->miniMonth()->selected(), QDate(2025, 6, 30));
  EXPECT_EQ(h.hud->timeline()->content().conflictIDs.size(), 1);
  EXPECT_EQ(h.hud->timeline()->hours(), (ForgeDayWindow::Hours{14, 18}));

  // Another hour on the same day reads nothing again.
  addEvent(h, "Café", QDateTime(QDate(2025, 6, 30), QTime(16, 0), kParis), 30);
  h.field->setText(QStringLiteral("Sport à Lyon le 30 juin 16h"));
  h.settle();
  // Café was added after the first reading, so its absence shows that the events already held were
  // used again.
  EXPECT_EQ(titles(model.dayEvents()), QStringList{"Réunion"});

  // A day clicked in the mini month: the sentence names it, its day is read.
  emit h.hud->miniMonth()->picked(QDate(2025, 7, 12));
  h.settle();
  // Only the date is replaced: the title, the place and the 16h set earlier must survive the
  // click.
  EXPECT_EQ(h.field->text(), QStringLiteral("Sport à Lyon le 12 juillet 16h"));
  EXPECT_EQ(model.targetDay(), QDate(2025, 7, 12));
  EXPECT_EQ(titles(model.dayEvents()), QStringList{"Dentiste"});
  EXPECT_EQ(h.hud->miniMonth()->selected(), QDate(2025, 7, 12));

  // The mini month's arrows read that month's busy days only.
  h.hud->miniMonth()->shiftMonth(-1);
  h.settle();
  // Back in June the marks are June's, while the day's events are still those of 12 July: browsing
  // the months changes neither the sentence nor its day.
  EXPECT_EQ(model.busyDays(), (QSet<QDate>{QDate(2025, 6, 30)}));
  EXPECT_EQ(titles(model.dayEvents()), QStringList{"Dentiste"});

  // Cleared: no pane, no day's events, the month's marks stay.
  h.field->setText(QString());
  h.settle();
  EXPECT_FALSE(h.hud->sidePane()->isVisibleTo(h.hud));
  EXPECT_TRUE(model.dayEvents().isEmpty());
  EXPECT_EQ(model.busyDays(), (QSet<QDate>{QDate(2025, 6, 30)}));
}

TEST(ForgeHud, AnAllDaySentenceShowsTheMiniMonthWithoutATimeline) {
  Hud h;
  // With no hour the sentence is read as an all-day event, so there is nothing to place on a
  // timeline of hours and no conflict to report.
  h.type(QStringLiteral("Salon le 30 juin"));
  h.settle();
  ASSERT_TRUE(h.hud->model().parsed());
  ASSERT_TRUE(h.hud->model().parsed()->isAllDay);
  EXPECT_TRUE(h.hud->sidePane()->isVisibleTo(h.hud));
  EXPECT_TRUE(h.hud->miniMonth()->isVisibleTo(h.hud));
  EXPECT_FALSE(h.hud->timeline()->isVisibleTo(h.hud));
  EXPECT_TRUE(h.hud->model().conflicts().isEmpty());
}

TEST(ForgePanelController, ThePanelsPreviewMovesOnTheSharedTick) {
  // Forced on, so the result does not depend on the desktop's motion setting. The last line lifts
  // the override for the tests that follow.
  DesktopMotion::overrideForTesting(true);
  QuestStoreFixture f;
  QuestStore& store = f.make();
  FakeLocationService location;
  qint64 ms = 0;
  // The tick takes its time from ms, so the animation moves only when the test changes ms and
  // calls advance(). Both are declared before the controller and outlive it.
  AnimationTick tick([&ms] { return ms; });
  ForgePanelController controller(store, location, nullptr, &tick);
  controller.show();
  QuickAddPreview* preview = controller.panel()->hud()->preview();
  const QDateTime now = QDateTime::currentDateTime();
  ParsedEvent sport;
  sport.title = QStringLiteral("Sport");
  sport.start = now.addDays(1);
  preview->setContent(sport, std::nullopt, std::nullopt, {}, now, now.timeZone());
  EXPECT_TRUE(tick.isRunning()) << "its rows come in on the tick";
  ms += 2000;
  // A single step 2000 ms later takes the rows past their end, and the tick must then stop by
  // itself.
  tick.advance();
  EXPECT_FALSE(tick.isRunning());
  controller.hide();
  // Deletes the panel while the tick its preview uses still exists.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  DesktopMotion::overrideForTesting(std::nullopt);
}
