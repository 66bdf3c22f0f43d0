// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "calendar/screen/week_calendar_page.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QLineEdit>
#include <QSignalSpy>

#include "app/ui/eased_value.h"
#include "calendar/grid/week_calendar_view.h"
#include "calendar/screen/week_calendar_state.h"
#include "calendar/controls/nl_quick_field.h"
#include "calendar/screen/week_toolbar.h"
#include "data/testing/quest_store_fixture.h"
#include "location/fake_location_service.h"
#include "platform/url_opener/recording_url_opener.h"
#include "services/pipeline/integration_pipeline_store.h"
#include "services/pipeline/testing/fake_integration_pipeline_client.h"
#include "services/testing/openings_test_bed.h"

namespace {

// The window the screens are shown in, shown once: the application becomes
// active with it, so that no screen under test sees a return to it it was
// not told of.
QWidget* activeWindow() {
  static QWidget* window = [] {
    auto* w = new QWidget;
    w->resize(1200, 800);
    w->show();
    w->activateWindow();
    QCoreApplication::processEvents();
    return w;
  }();
  return window;
}

// The week screen over a fixture store, with the real pipeline store on a
// fake client, a fake location and counted service refreshes, in virtual
// time.
struct RefreshScreen {
  QuestStoreFixture f;
  QuestStore& store = f.make();
  FakeIntegrationPipelineClient client;
  IntegrationPipelineStore pipeline{client, f.clock, f.preferences};
  FakeLocationService location;
  std::optional<WeatherService::Now> forecast;
  int linear = 0, todoist = 0, reminders = 0, vault = 0;
  WeekCalendarPage page{store, f.preferences, activeWindow()};

  RefreshScreen() {
    WeekRefreshHooks hooks;
    hooks.pipeline = &pipeline;
    const auto counting = [](int* count) {
      return [count]() -> QCoro::Task<> {
        ++*count;
        co_return;
      };
    };
    hooks.refreshLinear = counting(&linear);
    hooks.refreshTodoist = counting(&todoist);
    hooks.refreshReminders = counting(&reminders);
    hooks.refreshVault = counting(&vault);
    hooks.location = &location;
    hooks.weatherAt = [this](GeoCoordinate) -> QCoro::Task<std::optional<WeatherService::Now>> {
      const std::optional<WeatherService::Now> reading = forecast;  // co_return would move from it
      co_return reading;
    };
    page.setRefreshHooks(std::move(hooks));
    page.resize(1200, 800);
  }
  void show() {
    page.show();
    f.idle();
  }
  // A meeting the pipeline lists, so that it holds items.
  void pipelineHoldsItems() {
    client.answer.items = {pipelineEvent(QStringLiteral("g-1"), QStringLiteral("Appel"),
                                         "2025-03-18T10:00:00+01:00", "2025-03-18T10:30:00+01:00")};
  }
  bool shows(const QString& questID) const {
    for (const Quest& q : store.quests())
      if (q.id == questID) return true;
    return false;
  }
  // An event no notice announced.
  void addEvent(const char* id, const char* start, const char* end) {
    auto events = f.calendars->allEvents();
    events.append(storeEvent(id, id, start, end));
    f.calendars->setEvents(events);
  }
};

}  // namespace

// The month task asks nothing before calendar access was decided, and
// forces the pipeline only while it holds nothing; the pipeline's own task
// runs in every case.
TEST(WeekCalendarRefresh, TheMonthTaskForcesThePipelineOnlyWhenDecidedAndEmpty) {
  const struct {
    const char* name;
    CalendarAccess access;
    bool items;
    qsizetype fetches;
  } cases[] = {
      {"never decided", CalendarAccess::notDetermined, false, 1},
      {"decided, pipeline empty", CalendarAccess::granted, false, 2},
      {"decided, pipeline holding items", CalendarAccess::granted, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RefreshScreen s;
    s.f.calendars->setAccess(c.access);
    if (c.items) {
      s.pipelineHoldsItems();
      QCoro::waitFor(s.pipeline.refresh(false));
      s.client.fetches.clear();
    }
    s.show();
    EXPECT_EQ(s.client.fetches.size(), c.fetches);
    for (const auto& fetch : s.client.fetches) EXPECT_TRUE(fetch.force);
  }
}

// Turning pages inside a month starts nothing; each new month reruns the
// task.
TEST(WeekCalendarRefresh, OnlyANewMonthRerunsTheMonthTask) {
  RefreshScreen s;
  s.show();
  const qsizetype shown = s.client.fetches.size();
  s.page.state().navShift(1);  // 17 to 24 March
  s.f.idle();
  EXPECT_EQ(s.client.fetches.size(), shown);
  s.page.state().navShift(3);  // into April
  s.f.idle();
  EXPECT_EQ(s.client.fetches.size(), shown + 1);
  s.page.state().navShift(-3);  // back into March
  s.f.idle();
  EXPECT_EQ(s.client.fetches.size(), shown + 2);
}

// The bookings are read from the backend, so each run of the month task
// waits for them; a run overtaken meanwhile by a newer month stops there,
// and only the newer one goes on to the pipeline.
TEST(WeekCalendarRefresh, ANewerMonthEndsTheRunningMonthTaskAtItsNextStep) {
  RefreshScreen s;
  OpeningsTestBed bed;
  bed.published({{QStringLiteral("op-e"), QStringLiteral("Échange"), 30}});
  bed.answerBookings(QStringLiteral("op-e"), QJsonArray{});
  RecordingUrlOpener opener;
  OpeningsService service(bed.preferences, bed.keychain, bed.transport, *s.f.calendars, s.f.clock,
                          BackendSettings{bed.standin.root().toString(), {}});
  s.page.attachOpenings(service, opener);
  const auto until = [&s](auto done) {
    const QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    s.f.idle();
  };
  s.show();
  // The pipeline's own task, then the month task's once its bookings came.
  until([&s] { return s.client.fetches.size() == 2; });
  const qsizetype readsPerRun = bed.logged("GET").size();
  ASSERT_GT(readsPerRun, 0);

  s.page.state().navShift(3);  // April, whose bookings are still on their way when
  s.page.state().navShift(4);  // May comes
  until([&] { return bed.logged("GET").size() == 3 * readsPerRun && s.client.fetches.size() >= 3; });
  EXPECT_EQ(bed.logged("GET").size(), 3 * readsPerRun);
  EXPECT_EQ(s.client.fetches.size(), 3);
}

// A refresh asked while the pipeline fetches runs no second fetch beside it:
// the window is read again at once, and the running refresh makes one more
// forced pass when it ends, after which the window is read again.
TEST(WeekCalendarRefresh, ARefreshDuringAFetchReloadsAtOnceAndFetchesOnceMore) {
  const struct {
    const char* name;
    std::function<void(RefreshScreen&)> ask;
  } cases[] = {
      {"coming back to the application",
       [](RefreshScreen& s) {
         s.pipeline.refresh(true);  // another refresh runs already
         emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
       }},
      {"refreshing the calendars twice",
       [](RefreshScreen& s) {
         s.page.handleMenuCommand(MenuCommand::plain(MenuCommand::Kind::refreshCalendars));
         s.page.handleMenuCommand(MenuCommand::plain(MenuCommand::Kind::refreshCalendars));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RefreshScreen s;
    s.pipelineHoldsItems();
    s.show();
    const qsizetype before = s.client.fetches.size();
    s.client.heldFetchCalls.hold = true;
    s.addEvent("e1", "2025-03-18T09:00:00+01:00", "2025-03-18T10:00:00+01:00");
    c.ask(s);
    s.f.idle();
    EXPECT_EQ(s.client.fetches.size(), before + 1);
    EXPECT_TRUE(s.pipeline.isLoading());
    EXPECT_TRUE(s.shows(QStringLiteral("quest_e1")));

    s.addEvent("e2", "2025-03-19T09:00:00+01:00", "2025-03-19T10:00:00+01:00");
    s.client.release();
    EXPECT_EQ(s.client.fetches.size(), before + 2);
    EXPECT_TRUE(s.client.fetches.last().force);
    s.client.release();
    EXPECT_FALSE(s.pipeline.isLoading());
    s.f.idle();
    EXPECT_TRUE(s.shows(QStringLiteral("quest_e2")));
  }
}

TEST(WeekCalendarRefresh, TheServicesAreRefreshedWhileShownAndOnTheirNotices) {
  RefreshScreen s;
  s.show();
  EXPECT_EQ(s.linear, 1);
  EXPECT_EQ(s.todoist, 1);
  EXPECT_EQ(s.reminders, 1);
  EXPECT_EQ(s.vault, 1);

  s.f.scheduler.advance(std::chrono::seconds(120));
  EXPECT_EQ(s.vault, 2);
  // The calendar files changed outside: the window, then the reminders.
  s.addEvent("e1", "2025-03-18T09:00:00+01:00", "2025-03-18T10:00:00+01:00");
  s.f.calendars->emitOutsideChange();
  s.f.idle();
  EXPECT_TRUE(s.shows(QStringLiteral("quest_e1")));
  EXPECT_EQ(s.reminders, 2);
  emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
  s.f.idle();
  EXPECT_EQ(s.vault, 3);

  // Hidden, nothing ticks and no notice is heard.
  s.page.hide();
  s.f.scheduler.advance(std::chrono::seconds(600));
  s.f.calendars->emitOutsideChange();
  emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
  s.f.idle();
  EXPECT_EQ(s.vault, 3);
  EXPECT_EQ(s.reminders, 2);
}

// The weather is read only with the location permission; granted while the
// screen shows, it fills the reading; revoked, the last reading stays.
TEST(WeekCalendarRefresh, TheWeatherFollowsTheLocationPermission) {
  RefreshScreen s;
  s.forecast = WeatherService::Now{QStringLiteral("sun.max.fill"), 12, 0};
  s.show();
  EXPECT_FALSE(s.page.state().weather());
  EXPECT_EQ(s.location.locationCalls, 0);

  s.location.status = LocationAuthorization::authorizedAlways;
  s.location.position = GeoCoordinate{45.76, 4.84};
  emit s.location.authorizationChanged(s.location.status);
  s.f.idle();
  EXPECT_EQ(s.page.state().weather(), s.forecast);

  // A reading that fails keeps the last one.
  s.forecast.reset();
  emit s.location.authorizationChanged(s.location.status);
  s.f.idle();
  EXPECT_EQ(s.page.state().weather()->tempC, 12);

  s.forecast = WeatherService::Now{QStringLiteral("cloud.rain.fill"), 8, 61};
  s.location.status = LocationAuthorization::denied;
  emit s.location.authorizationChanged(s.location.status);
  s.f.idle();
  EXPECT_EQ(s.page.state().weather()->tempC, 12);
}

// A forecast service set while the screen shows is asked at once.
TEST(WeekCalendarRefresh, TheWeatherIsReadAgainWhenItsServiceChanges) {
  RefreshScreen s;
  s.location.status = LocationAuthorization::authorizedAlways;
  s.location.position = GeoCoordinate{45.76, 4.84};
  s.forecast = WeatherService::Now{QStringLiteral("sun.max.fill"), 12, 0};
  s.show();
  ASSERT_EQ(s.page.state().weather(), s.forecast);

  s.forecast = WeatherService::Now{QStringLiteral("cloud.rain.fill"), 8, 61};
  s.f.preferences.set(QLatin1String(WeatherService::kBaseURLPreference), QStringLiteral("http://127.0.0.1:8787"));
  s.f.idle();
  EXPECT_EQ(s.page.state().weather(), s.forecast);
}

TEST(WeekCalendarRefresh, CtrlKOpensThePaletteFromAFieldAndOmenShowsTheOmen) {
  RefreshScreen s;
  s.show();
  QSignalSpy palette(&s.page, &WeekCalendarPage::paletteRequested);
  NLQuickField* field = s.page.toolbar()->quickAddField();
  field->setText(QStringLiteral("Sport demain"));
  field->moveCursor(QTextCursor::Start);
  QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier);
  EXPECT_EQ(palette.size(), 1);
  EXPECT_EQ(field->text(), QStringLiteral("Sport demain"));  // not cut to the end of the line
  QTest::keyClick(s.page.view(), Qt::Key_K, Qt::ControlModifier);
  EXPECT_EQ(palette.size(), 2);

  EXPECT_FALSE(s.page.state().showOmen());
  EXPECT_TRUE(s.page.handleMenuCommand(MenuCommand::plain(MenuCommand::Kind::omen)));
  EXPECT_TRUE(s.page.state().showOmen());
}

// Hiding both panels widens the quick-add field with a spring on the
// screen's tick, not at once.
TEST(WeekCalendarRefresh, TheQuickAddFieldSpringsToItsNewWidth) {
  RefreshScreen s;
  s.show();
  QWidget* frame = s.page.toolbar()->quickAddFrame();
  ASSERT_EQ(frame->maximumWidth(), 380);
  s.page.state().setShowSidebar(false);
  s.page.state().setShowInspector(false);
  const EasedValue* width = s.page.toolbar()->quickAddWidth();
  EXPECT_TRUE(width->moving());
  EXPECT_EQ(width->target(), 640);
  EXPECT_LT(frame->maximumWidth(), 640);
}

// A quest opened at its day: the day page at the occurrence's start, the
// quest selected.
TEST(WeekCalendarRefresh, AQuestOpenedAtItsDayTurnsTheScreenToIt) {
  RefreshScreen s;
  s.addEvent("e1", "2025-04-22T09:00:00+02:00", "2025-04-22T10:00:00+02:00");
  s.show();
  Quest quest;
  for (const Quest& q : s.store.quests())
    if (q.id == QLatin1String("quest_e1")) quest = q;
  ASSERT_FALSE(quest.id.isEmpty());
  s.store.openInCalendar(quest);
  EXPECT_EQ(s.page.state().viewMode(), CalViewMode::day);
  EXPECT_EQ(s.page.state().anchor(), at("2025-04-22T09:00:00+02:00"));
  EXPECT_EQ(s.page.state().selectedID(), quest.id);
}
