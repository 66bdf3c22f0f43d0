#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>

#include "data/rpg_reminder_store.h"
#include "data/testing/gated_window_store.h"
#include "data/testing/quest_store_fixture.h"
#include "rules/core/calendar_time.h"
#include "rules/core/loc.h"

namespace {

TEST(QuestStoreLoad, EnsureWindowLoadsOnceAndAgainNearItsEdges) {
  QuestStoreFixture f;
  QuestStore& store = f.make();
  const QDateTime now = f.clock.now();
  const QTimeZone paris = f.clock.timeZone();
  EXPECT_TRUE(QCoro::waitFor(store.ensureWindow(now, 120, 35)));
  EXPECT_EQ(store.currentInterval(), (DateInterval{Instant::fromDateTime(at("2024-11-17T00:00:00+01:00")),
                                                   Instant::fromDateTime(at("2025-07-16T00:00:00+02:00"))}));
  EXPECT_EQ(store.currentLabel(), QStringLiteral("Calendrier"));
  EXPECT_FALSE(QCoro::waitFor(store.ensureWindow(now, 120, 35)));
  EXPECT_EQ(f.notifier.calls.size(), 1);

  // A window that starts exactly 35 days before the day still covers it;
  // one second later it no longer does.
  const QDateTime day = CalendarTime::startOfDay(now, paris);
  const Instant farEnd = Instant::fromDateTime(day.addDays(100));
  for (const auto& [shift, loads] : {std::pair{0, false}, std::pair{1, true}}) {
    f.load({Instant::fromDateTime(CalendarTime::addingDays(day, -35, paris).addSecs(shift)), farEnd});
    EXPECT_EQ(QCoro::waitFor(store.ensureWindow(now, 120, 35)), loads) << shift;
  }
}

// A new window shows the week of its day first, then every quest of the
// window, as a load of that window publishes them; a window asked for while
// the first one is shown replaces it, and only it stays.
TEST(QuestStoreLoad, ANewWindowShowsItsWeekFirstAndEndsAsItsLoad) {
  QuestStoreFixture f;
  StoreEvent inWeek = storeEvent(QStringLiteral("w"), QStringLiteral("Cette semaine"), "2025-03-18T09:00:00Z",
                                 "2025-03-18T10:00:00Z");
  StoreEvent later = storeEvent(QStringLiteral("l"), QStringLiteral("Plus tard"), "2025-05-06T09:00:00Z",
                                "2025-05-06T10:00:00Z");
  StoreEvent farther = storeEvent(QStringLiteral("f"), QStringLiteral("Bien plus tard"),
                                  "2025-12-02T09:00:00Z", "2025-12-02T10:00:00Z");
  StoreEvent holiday = storeEvent(QStringLiteral("h"), QStringLiteral("Congés"), "2025-03-09T23:00:00Z",
                                  "2025-03-19T23:00:00Z");
  holiday.allDay = true;
  f.calendars->setEvents({inWeek, later, farther, holiday});
  const QDateTime now = f.clock.now();
  const QDateTime december = at("2025-12-01T10:00:00+01:00");

  QuestStoreFixture reference;
  reference.calendars->setEvents(f.calendars->allEvents());
  QuestStore& plain = reference.make();
  QCoro::waitFor(plain.loadWindow(now, 120));

  QuestStore& store = f.make();
  std::optional<DateInterval> firstShown;
  QStringList firstTitles;
  QObject::connect(&store, &QuestStore::questsChanged, [&] {
    if (firstShown) return;
    firstShown = store.publishedInterval();
    firstTitles = f.titles(store.quests());
  });
  QCoro::waitFor(store.ensureWindow(now, 120, 35));
  EXPECT_EQ(firstShown, f.week());
  EXPECT_EQ(firstTitles, QStringList{"Cette semaine"});
  const auto forged = [](const QList<Quest>& quests) {
    QStringList out;
    for (const Quest& q : quests)
      out.append(q.id + ' ' + q.name + ' ' + q.intro + ' ' +
                 QString::number(q.startDate.secondsSinceReference));
    return out;
  };
  const auto endsAsPlainLoad = [&](const char* step) {
    EXPECT_EQ(store.currentInterval(), plain.currentInterval()) << step;
    EXPECT_EQ(store.publishedInterval(), plain.currentInterval()) << step;
    EXPECT_EQ(f.titles(store.quests()), (QStringList{"Cette semaine", "Plus tard"})) << step;
    EXPECT_EQ(f.titles(store.allDayQuests()), QStringList{"Congés"}) << step;
    EXPECT_EQ(forged(store.quests()), forged(plain.quests())) << step;
    EXPECT_EQ(forged(store.allDayQuests()), forged(plain.allDayQuests())) << step;
    EXPECT_EQ(store.statusLine(), plain.statusLine()) << step;
    EXPECT_EQ(store.rawEvents().size(), plain.rawEvents().size()) << step;
  };
  endsAsPlainLoad("first window");
  EXPECT_EQ(f.calendars->resetCount(), 1);  // the files looked at once per load

  // A jump away and straight back: the second window is what stays.
  QCoro::Task<bool> there = store.ensureWindow(december, 120, 35);
  QCoro::Task<bool> back = store.ensureWindow(now, 120, 35);
  QCoro::waitFor(std::move(there));
  QCoro::waitFor(std::move(back));
  f.idle();
  endsAsPlainLoad("back again");
}

// A window whose first week holds nothing still forges its quests from those
// the last window knew: the quest of an event both windows hold is the same
// record, not one forged again.
TEST(QuestStoreLoad, AnEmptyFirstWeekLeavesTheKnownQuestsToItsWindow) {
  QuestStoreFixture f;  // now: Monday 2025-03-17 10:00 Paris
  f.calendars->setEvents({storeEvent(QStringLiteral("a"), QStringLiteral("Cette semaine"),
                                     "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z"),
                          storeEvent(QStringLiteral("b"), QStringLiteral("En avril"), "2025-04-22T09:00:00Z",
                                     "2025-04-22T10:00:00Z")});
  QuestStore& store = f.make();
  QCoro::waitFor(store.ensureWindow(f.clock.now(), 120, 35));
  const QList<Quest> before = store.quests();
  ASSERT_EQ(f.titles(before), (QStringList{"Cette semaine", "En avril"}));

  // A week of July, beyond the first window's edge: nothing in it, April in
  // its window.
  const QDateTime july = at("2025-07-28T10:00:00+02:00");
  std::optional<DateInterval> firstShown;
  QObject::connect(&store, &QuestStore::questsChanged, [&] {
    if (!firstShown) firstShown = store.publishedInterval();
  });
  ASSERT_TRUE(QCoro::waitFor(store.ensureWindow(july, 120, 35)));
  EXPECT_EQ(firstShown, store.currentInterval());  // the empty week was not shown alone
  ASSERT_EQ(f.titles(store.quests()), QStringList{"En avril"});
  EXPECT_EQ(store.quests().first().id, before.last().id);
  EXPECT_EQ(store.quests().first().name.constData(), before.last().name.constData());
}

// A jump while a window is read past its first week stops that read: the
// jump's window does not wait for it, and is what stays.
TEST(QuestStoreLoad, AJumpStopsTheWindowReadUnderWay) {
  QuestStoreFixture f;
  GatedWindowStore& gated =
      GatedWindowStore::over(f, {storeEvent(QStringLiteral("w"), QStringLiteral("Cette semaine"),
                                            "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z"),
                                 storeEvent(QStringLiteral("d"), QStringLiteral("En décembre"),
                                            "2025-12-02T09:00:00Z", "2025-12-02T10:00:00Z")});
  QuestStore& store = f.make();
  QCoro::Task<bool> here = store.ensureWindow(f.clock.now(), 120, 35);
  // The first week is shown, the window is being read.
  gated.awaitWindowRead();
  EXPECT_EQ(f.titles(store.quests()), QStringList{"Cette semaine"});
  EXPECT_EQ(store.windowReadState(), SourceReadState::loading) << "a first week is not the window";
  QCoro::Task<bool> there = store.ensureWindow(at("2025-12-01T10:00:00+01:00"), 120, 35);
  gated.gate.release(2);  // the stopped read, then the jump's own window
  QCoro::waitFor(std::move(here));
  QCoro::waitFor(std::move(there));
  f.idle();
  EXPECT_EQ(gated.stopped, 1);
  EXPECT_EQ(f.titles(store.quests()), QStringList{"En décembre"});
  EXPECT_EQ(store.publishedInterval(), store.currentInterval());
  EXPECT_EQ(store.windowReadState(), SourceReadState::read);
}

// A reload of the window asked for while its rest is read lets that read
// end, the window shown from it, and reads again after it: of two reloads
// asked for together, the one still waiting gives way to the other. (A jump
// elsewhere stops the read, above.)
TEST(QuestStoreLoad, AReloadLetsTheWindowReadUnderWayEnd) {
  QuestStoreFixture f;
  GatedWindowStore& gated =
      GatedWindowStore::over(f, {storeEvent(QStringLiteral("w"), QStringLiteral("Cette semaine"),
                                            "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z"),
                                 storeEvent(QStringLiteral("m"), QStringLiteral("En mai"),
                                            "2025-05-06T09:00:00Z", "2025-05-06T10:00:00Z")});
  QuestStore& store = f.make();
  QCoro::Task<bool> here = store.ensureWindow(f.clock.now(), 120, 35);
  gated.awaitWindowRead();
  QSignalSpy published(&store, &QuestStore::windowPublished);
  QCoro::Task<> again = store.reloadCurrentWindow();
  QCoro::Task<> andAgain = store.reloadCurrentWindow();
  gated.gate.release();  // the read under way
  QDeadlineTimer patience(10'000);
  while (published.isEmpty() && !patience.hasExpired()) QCoreApplication::processEvents();
  EXPECT_EQ(f.titles(store.quests()), (QStringList{"Cette semaine", "En mai"}));
  EXPECT_EQ(store.publishedInterval(), store.currentInterval());

  gated.awaitWindowRead();
  gated.gate.release();  // the reload's own read
  QCoro::waitFor(std::move(here));
  QCoro::waitFor(std::move(again));
  QCoro::waitFor(std::move(andAgain));
  f.idle();
  EXPECT_EQ(gated.stopped, 0);
  EXPECT_EQ(gated.reading.available(), 0) << "the window is read twice, not three times";
  EXPECT_EQ(published.count(), 1) << "read again as it was, the window is not announced again";
  EXPECT_EQ(f.titles(store.quests()), (QStringList{"Cette semaine", "En mai"}));
}

// A turn to another week of the window while the rest of it is read shows
// that week next, read beside that read, which goes on: the window comes
// once. The week shown, a week outside the window and any week once the
// window is in ask for nothing; of weeks asked for one after the other, the
// last is shown, and a turn back to the week shown keeps it.
TEST(QuestStoreLoad, ATurnWhileTheWindowIsReadShowsItsWeekNext) {
  QuestStoreFixture f;
  GatedWindowStore& gated =
      GatedWindowStore::over(f, {storeEvent(QStringLiteral("w"), QStringLiteral("Cette semaine"),
                                            "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z"),
                                 storeEvent(QStringLiteral("n"), QStringLiteral("La semaine d'après"),
                                            "2025-03-26T09:00:00Z", "2025-03-26T10:00:00Z"),
                                 storeEvent(QStringLiteral("a"), QStringLiteral("En avril"),
                                            "2025-04-08T09:00:00Z", "2025-04-08T10:00:00Z"),
                                 storeEvent(QStringLiteral("m"), QStringLiteral("En mai"),
                                            "2025-05-06T09:00:00Z", "2025-05-06T10:00:00Z")});
  QuestStore& store = f.make();
  const QTimeZone paris = f.clock.timeZone();
  const QDateTime nextWeek = at("2025-03-27T10:00:00+01:00");
  const QDateTime april = at("2025-04-09T10:00:00+02:00");
  store.showWeekSoon(nextWeek);  // before any load
  EXPECT_FALSE(store.currentInterval());
  QCoro::Task<bool> here = store.ensureWindow(f.clock.now(), 120, 35);
  gated.awaitWindowRead();
  ASSERT_EQ(f.titles(store.quests()), QStringList{"Cette semaine"});
  // What each publication showed.
  QList<QStringList> shown;
  QObject::connect(&store, &QuestStore::windowPublished, [&] { shown.append(f.titles(store.quests())); });
  const auto waitForPublished = [&](int count) {
    QDeadlineTimer patience(10'000);
    while (shown.size() < count && !patience.hasExpired()) QCoreApplication::processEvents();
  };

  store.showWeekSoon(at("2025-03-21T18:00:00+01:00"));  // the week shown
  store.showWeekSoon(at("2025-12-01T10:00:00+01:00"));  // outside the window
  store.showWeekSoon(nextWeek);
  waitForPublished(1);
  EXPECT_EQ(f.titles(store.quests()), QStringList{"La semaine d'après"});
  EXPECT_EQ(store.publishedInterval(), QuestStore::weekInterval(nextWeek, paris));
  EXPECT_EQ(store.windowReadState(), SourceReadState::loading);

  // Two turns in a row: the last one's week; then there and back (the
  // week read for the first turn is dropped if it comes after the second).
  store.showWeekSoon(nextWeek.addDays(7));
  store.showWeekSoon(april);
  waitForPublished(2);
  EXPECT_EQ(f.titles(store.quests()), QStringList{"En avril"});
  store.showWeekSoon(nextWeek);
  store.showWeekSoon(april);
  for (QDeadlineTimer moment(50); !moment.hasExpired();) QCoreApplication::processEvents();
  EXPECT_EQ(f.titles(store.quests()), QStringList{"En avril"});

  gated.gate.release();  // the window's read, never stopped
  QCoro::waitFor(std::move(here));
  f.idle();
  EXPECT_EQ(gated.stopped, 0);
  EXPECT_EQ(gated.reading.available(), 0) << "the window is read once";
  EXPECT_EQ(f.titles(store.quests()),
            (QStringList{"Cette semaine", "La semaine d'après", "En avril", "En mai"}));
  EXPECT_EQ(store.publishedInterval(), store.currentInterval());
  EXPECT_EQ(store.windowReadState(), SourceReadState::read);
  ASSERT_GE(shown.size(), 3);
  EXPECT_EQ(shown.at(shown.size() - 2), QStringList{"En avril"}) << "the last week shown before the window";
  for (const QStringList& titles : shown.mid(0, shown.size() - 1))
    EXPECT_EQ(titles.size(), 1) << "a week at a time: " << titles.join(", ").toStdString();
  // With the window in, a turn asks for nothing.
  store.showWeekSoon(at("2025-04-14T10:00:00+02:00"));
  EXPECT_TRUE(store.whenIdle().isFinished());
}

// Refused, the folder of calendars gives the demo day: not the user's events.
TEST(QuestStoreLoad, TheWindowIsReadOnlyFromAFolderThatCouldBeRead) {
  for (const auto& [access, state] : {std::pair{CalendarAccess::granted, SourceReadState::read},
                                      std::pair{CalendarAccess::denied, SourceReadState::unreadable}}) {
    QuestStoreFixture f;
    f.calendars->setAccess(access);
    QuestStore& store = f.make();
    EXPECT_EQ(store.windowReadState(), SourceReadState::loading);
    QCoro::waitFor(store.loadWindow(f.clock.now(), 120));
    EXPECT_EQ(store.windowReadState(), state) << int(access);
  }
}

// A calendar that notes, for each read, whether it ran in Qt's global pool
// and how far below the test's own thread it ran.
class WhereReadStore : public FakeEventStore {
 public:
  std::atomic<int> reads = 0;
  std::atomic<int> onGlobalPool = 0;
  std::atomic<int> lowest = 0;

  QList<StoreEvent> events(const QDateTime& start, const QDateTime& end,
                           const std::optional<QStringList>& calendarIds = std::nullopt,
                           const std::atomic<bool>* cancelled = nullptr) override {
    ++reads;
    if (QThreadPool::globalInstance()->contains(QThread::currentThread())) ++onGlobalPool;
    lowest = std::max(lowest.load(), ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid))));
    return FakeEventStore::events(start, end, calendarIds, cancelled);
  }
};

// Qt's raster engine spreads large fills over its global pool and waits for
// them on the interface thread: a load never occupies that pool, and runs
// below the interface thread, so the page keeps painting while it reads.
TEST(QuestStoreLoad, AWindowIsReadOutsideQtsPoolBelowTheInterface) {
  QuestStoreFixture f;
  auto* calendars = new WhereReadStore;
  f.calendars.reset(calendars);
  f.calendars->setCalendars({calendarNamed("work", "Travail")});
  f.calendars->setEvents({storeEvent(QStringLiteral("w"), QStringLiteral("Cette semaine"),
                                     "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z")});
  QuestStore& store = f.make();
  EXPECT_TRUE(QCoro::waitFor(store.ensureWindow(f.clock.now(), 120, 35)));
  f.idle();
  EXPECT_GT(calendars->reads.load(), 0);
  EXPECT_EQ(calendars->onGlobalPool.load(), 0);
  EXPECT_GT(calendars->lowest.load(), ::getpriority(PRIO_PROCESS, 0));
}

// A calendar whose reads of one kind (the week a load shows first, or the
// rest of its window) hold until they are told to stop, or give up after a
// while; they count the stops they saw.
class StoppableReadStore : public FakeEventStore {
 public:
  explicit StoppableReadStore(bool holdsWeek) : holdsWeek_(holdsWeek) {}

  QSemaphore reading;
  std::atomic<int> stopped = 0;

  QList<StoreEvent> events(const QDateTime& start, const QDateTime& end,
                           const std::optional<QStringList>& calendarIds = std::nullopt,
                           const std::atomic<bool>* cancelled = nullptr) override {
    if ((start.daysTo(end) <= 7) == holdsWeek_) {
      const auto told = [cancelled] { return cancelled && cancelled->load(); };
      reading.release();
      QDeadlineTimer patience(10'000);
      while (!told() && !patience.hasExpired()) QThread::msleep(1);
      if (told()) ++stopped;
      return {};
    }
    return FakeEventStore::events(start, end, calendarIds, cancelled);
  }

 private:
  bool holdsWeek_;
};

// A store that goes while it reads the week it shows first, or the rest of
// its window, stops the read rather than waiting for the rest of the files.
TEST(QuestStoreLoad, AStoreThatGoesStopsItsReadUnderWay) {
  for (const bool week : {true, false}) {
    SCOPED_TRACE(week ? "the first week" : "the window");
    QuestStoreFixture f;
    auto* calendars = new StoppableReadStore(week);
    f.calendars.reset(calendars);
    f.calendars->setCalendars({calendarNamed("work", "Travail")});
    f.calendars->setEvents({storeEvent(QStringLiteral("w"), QStringLiteral("Cette semaine"),
                                       "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z")});
    QuestStore& store = f.make();
    QCoro::Task<bool> window = store.ensureWindow(f.clock.now(), 120, 35);
    while (!calendars->reading.tryAcquire(1, 10)) QCoreApplication::processEvents();
    f.store.reset();
    EXPECT_EQ(calendars->stopped, 1);
    QCoro::waitFor(std::move(window));
  }
}

TEST(QuestStoreLoad, WeeksRunFromMondayToMonday) {
  const QTimeZone paris("Europe/Paris");
  const struct {
    const char* instant;
    const char* start;
    const char* end;
  } cases[] = {
      {"2025-03-23T15:00:00+01:00", "2025-03-17T00:00:00+01:00", "2025-03-24T00:00:00+01:00"},
      {"2025-03-24T00:00:00+01:00", "2025-03-24T00:00:00+01:00", "2025-03-31T00:00:00+02:00"},
      // Late on Sunday in UTC is already Monday in Paris: the zone's day counts.
      {"2025-03-23T23:30:00Z", "2025-03-24T00:00:00+01:00", "2025-03-31T00:00:00+02:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuestStore::weekInterval(at(c.instant), paris),
              (DateInterval{Instant::fromDateTime(at(c.start)), Instant::fromDateTime(at(c.end))}))
        << c.instant;
  }
}

TEST(QuestStoreLoad, WithoutAccessOrPipelineItemsTheDemoDayIsShown) {
  QuestStoreFixture f;
  f.calendars->setAccess(CalendarAccess::denied);
  f.calendars->setEvents({storeEvent(QStringLiteral("a"), QStringLiteral("Point"), "2025-03-17T09:00:00Z",
                                     "2025-03-17T10:00:00Z")});
  QuestStore& store = f.make();
  f.loadWeek();
  EXPECT_EQ(store.source(), QuestSource::denied);
  EXPECT_EQ(store.statusLine(), QStringLiteral("Accès calendrier refusé — aperçu (6 quêtes démo)"));
  EXPECT_EQ(f.titles(store.quests()), (QStringList{"Réveil nocturne, bébé a pleuré", "Dépose à l'école",
                                                   "Réunion produit avec l'équipe", "Séance de sport",
                                                   "Courses de la semaine", "Bain et rituel du coucher"}));
  EXPECT_EQ(store.quests().first().id, QStringLiteral("quest_m1"));
  EXPECT_TRUE(store.allDayQuests().isEmpty());
  // The notifier still hears of the load, so reminders of quests that are
  // gone are withdrawn.
  ASSERT_EQ(f.notifier.calls.size(), 1);
  EXPECT_TRUE(f.notifier.calls.first().quests.isEmpty());
  EXPECT_TRUE(f.notifier.calls.first().coverage);
  EXPECT_EQ(f.calendars->resetCount(), 0);
}

// A folder the app cannot write into stays named on the status line, whatever
// a load says next.
TEST(QuestStoreLoad, AStandingWarningFollowsEveryStatus) {
  QuestStoreFixture f;
  f.calendars->setAccess(CalendarAccess::denied);
  QuestStore& store = f.make();
  QSignalSpy changed(&store, &QuestStore::statusLineChanged);
  store.setStandingWarning(QStringLiteral("Dossier non inscriptible"));
  EXPECT_EQ(changed.size(), 1);
  EXPECT_EQ(store.statusLine(), QStringLiteral("Chargement… · Dossier non inscriptible"));
  f.loadWeek();
  EXPECT_EQ(store.statusLine(),
            QStringLiteral("Accès calendrier refusé — aperçu (6 quêtes démo) · Dossier non inscriptible"));
  store.setStandingWarning(QString());
  EXPECT_EQ(store.statusLine(), QStringLiteral("Accès calendrier refusé — aperçu (6 quêtes démo)"));
}

TEST(QuestStoreLoad, SourceFollowsAccessAndWhatTheWindowHolds) {
  const struct {
    const char* name;
    CalendarAccess access;
    bool googleConnected;
    bool hideEverything;
    int pipelineItems;
    QuestSource source;
    QString status;
    int accessRequests;
  } cases[] = {
      {"denied, two pipeline events", CalendarAccess::denied, false, false, 2, QuestSource::agenda,
       QStringLiteral("Semaine — 2 quêtes de ton agenda"), 0},
      {"every calendar hidden", CalendarAccess::granted, false, true, 0, QuestSource::emptyDay,
       QStringLiteral("Agenda vide — aperçu (6 quêtes démo)"), 0},
      // No folder configured: nothing was refused.
      {"undecided, Google connected", CalendarAccess::notDetermined, true, false, 0, QuestSource::denied,
       QStringLiteral("Aucun dossier de calendriers — aperçu (6 quêtes démo)"), 0},
      {"undecided, granted when asked", CalendarAccess::notDetermined, false, false, 0, QuestSource::agenda,
       QStringLiteral("Semaine — 1 quête de ton agenda"), 1},
  };
  for (const auto& c : cases) {
    QuestStoreFixture f;
    f.calendars->setAccess(c.access);
    f.integrations.googleConnected = c.googleConnected;
    f.calendars->setEvents({storeEvent(QStringLiteral("a"), QStringLiteral("Point"), "2025-03-17T09:00:00Z",
                                       "2025-03-17T10:00:00Z")});
    for (int i = 0; i < c.pipelineItems; ++i)
      f.integrations.itemList.append(pipelineEvent(QString::number(i), QStringLiteral("Revue %1").arg(i),
                                                   "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z"));
    if (c.hideEverything) f.preferences.set(QStringLiteral("hiddenCalendarIDs"), QStringList{"work"});
    QuestStore& store = f.make();
    f.loadWeek();
    EXPECT_EQ(store.source(), c.source) << c.name;
    EXPECT_EQ(store.statusLine(), c.status) << c.name;
    EXPECT_EQ(f.calendars->accessRequests(), c.accessRequests) << c.name;
  }
}

// A series the calendar store lists once because it repeats too often (every
// second, say) is named on the status line, however many are shown.
TEST(QuestStoreLoad, TheStatusLineNamesSeriesShownOnceForRepeatingTooOften) {
  const struct {
    int crowded;
    QString status;
  } cases[] = {
      {0, QStringLiteral("Semaine — 3 quêtes de ton agenda")},
      {1, QStringLiteral(
              "Semaine — 3 quêtes de ton agenda · une série qui se répète trop n'est montrée qu'une fois")},
      {2, QStringLiteral(
              "Semaine — 3 quêtes de ton agenda · 2 séries qui se répètent trop ne sont montrées qu'une "
              "fois")},
  };
  for (const auto& c : cases) {
    QuestStoreFixture f;
    QList<StoreEvent> events;
    for (int i = 0; i < 3; ++i) {
      StoreEvent e = storeEvent(QStringLiteral("work/%1.ics").arg(i), QStringLiteral("Série %1").arg(i),
                                "2025-03-17T09:00:00Z", "2025-03-17T10:00:00Z");
      e.start = e.start.addSecs(3600 * i);
      e.end = e.end.addSecs(3600 * i);
      e.occurrencesCapped = i < c.crowded;
      events.append(e);
    }
    f.calendars->setEvents(events);
    QuestStore& store = f.make();
    f.loadWeek();
    EXPECT_EQ(store.statusLine(), c.status) << c.crowded;
  }
}

TEST(QuestStoreLoad, StatusLinesInEnglish) {
  Loc::LanguageScope english(QStringLiteral("en"));
  QuestStoreFixture f;
  f.calendars->setAccess(CalendarAccess::denied);
  QuestStore& store = f.make();
  f.loadWeek();
  EXPECT_EQ(store.statusLine(), QStringLiteral("Calendar access denied — preview (6 demo quests)"));
  f.integrations.itemList = {pipelineEvent(QStringLiteral("g"), QStringLiteral("Revue"),
                                           "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z")};
  QCoro::waitFor(store.loadWindow(f.clock.now(), 120));
  EXPECT_EQ(store.statusLine(), QStringLiteral("Calendar — 1 quest from your calendar"));
}

TEST(QuestStoreLoad, OneQuestPerMeetingAndNoneForWhatWasJustDeleted) {
  QuestStoreFixture f;
  StoreEvent meeting = storeEvent(QStringLiteral("m"), QStringLiteral("Réunion produit"),
                                  "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z");
  StoreEvent copy = storeEvent(QStringLiteral("c"), QStringLiteral("  réunion PRODUIT "),
                               "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z", QStringLiteral("home"));
  StoreEvent deleted = storeEvent(QStringLiteral("d"), QStringLiteral("Dentiste"), "2025-03-19T15:00:00Z",
                                  "2025-03-19T16:00:00Z");
  f.calendars->setCalendars({calendarNamed(QStringLiteral("work"), QStringLiteral("Travail")),
                             calendarNamed(QStringLiteral("home"), QStringLiteral("Maison"))});
  f.calendars->setEvents({meeting, copy, deleted});
  // The same meeting again from the pipeline, a few seconds off.
  f.integrations.itemList = {pipelineEvent(QStringLiteral("g"), QStringLiteral("Réunion produit"),
                                           "2025-03-18T09:00:20Z", "2025-03-18T10:00:00Z")};
  QuestStore& store = f.make();
  QuestStore::ConversionContext context;
  context.calendars.insert(QStringLiteral("work"),
                           calendarNamed(QStringLiteral("work"), QStringLiteral("Travail")));
  store.setExternalDeletionTombstones(
      {CalendarDeletionTombstone::make(*QuestStore::makeDayEvent(deleted, context), EventSpan::thisEvent)});
  f.loadWeek();
  EXPECT_EQ(f.titles(store.quests()), QStringList{"Réunion produit"});
  EXPECT_EQ(store.externalDeletionTombstones().size(), 1);

  // Once the calendar itself no longer has it, the tombstone goes.
  f.calendars->setEvents({meeting});
  f.loadWeek();
  EXPECT_TRUE(store.externalDeletionTombstones().isEmpty());
}

TEST(QuestStoreLoad, EachOccurrenceOfARepeatingEventKeepsItsOwnIdentity) {
  QuestStoreFixture f;
  StoreEvent holiday = storeEvent(QStringLiteral("h"), QStringLiteral("Congés"), "2025-03-16T23:00:00Z",
                                  "2025-03-18T23:00:00Z");
  holiday.allDay = true;
  holiday.recurs = true;
  StoreEvent next = holiday;
  next.start = at("2025-03-23T23:00:00Z");
  next.end = at("2025-03-25T23:00:00Z");
  next.occurrenceDate = next.start;
  // Two timed events at the same minute keep the calendar's order.
  StoreEvent b = storeEvent(QStringLiteral("b"), QStringLiteral("Appel B"), "2025-03-18T09:00:00Z",
                            "2025-03-18T10:00:00Z");
  StoreEvent a = storeEvent(QStringLiteral("a"), QStringLiteral("Appel A"), "2025-03-18T09:00:00Z",
                            "2025-03-18T09:30:00Z");
  f.calendars->setEvents({holiday, next, b, a});
  QuestStore& store = f.make();
  f.load({f.week().start, f.week().end.addingSeconds(7 * 86400)});

  EXPECT_EQ(f.titles(store.quests()), (QStringList{"Appel B", "Appel A"}));
  ASSERT_EQ(store.allDayQuests().size(), 2);
  EXPECT_EQ(store.rawEvents().size(), 4);
  for (const Quest& quest : store.allDayQuests()) {
    EXPECT_EQ(quest.id, QStringLiteral("quest_h"));
    const auto event = store.dayEvent(quest);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->startDate, quest.startDate);
  }
}

// Two events of one occurrence (the same event at the same start, as a
// calendar may list a moved occurrence beside its series) are two quests;
// the later one is the event found for that occurrence.
TEST(QuestStoreLoad, TwoEventsOfOneOccurrenceAreTwoQuestsTheLaterOneItsEvent) {
  QuestStoreFixture f;
  StoreEvent first = storeEvent(QStringLiteral("s"), QStringLiteral("Revue d'équipe"), "2025-03-18T09:00:00Z",
                                "2025-03-18T10:00:00Z");
  StoreEvent moved = first;
  moved.title = QStringLiteral("Revue d'équipe déplacée");
  moved.end = at("2025-03-18T11:00:00Z");
  StoreEvent other = storeEvent(QStringLiteral("o"), QStringLiteral("Appel client"), "2025-03-18T09:00:00Z",
                                "2025-03-18T09:30:00Z");
  f.calendars->setEvents({first, other, moved});
  QuestStore& store = f.make();
  f.loadWeek();

  EXPECT_EQ(f.titles(store.quests()),
            (QStringList{"Revue d'équipe", "Appel client", "Revue d'équipe déplacée"}));
  EXPECT_EQ(store.rawEvents().size(), 2);
  for (const Quest& quest : store.quests()) {
    const auto event = store.dayEvent(quest);
    ASSERT_TRUE(event) << quest.rawTitle.toStdString();
    EXPECT_EQ(event->title, quest.id == QStringLiteral("quest_s") ? moved.title : other.title);
  }
}

TEST(QuestStoreLoad, TheUserIsRecognisedByTheAddressesTheyDeclared) {
  QuestStoreFixture f;
  StoreEvent invitation = storeEvent(QStringLiteral("i"), QStringLiteral("Revue"), "2025-03-18T09:00:00Z",
                                     "2025-03-18T10:00:00Z");
  invitation.attendees = {{QStringLiteral("Moi"), QStringLiteral("mailto:ME@example.com"),
                           ParticipantRole::required, ParticipantStatus::pending},
                          {QStringLiteral("Léa"), QStringLiteral("mailto:lea@example.com"),
                           ParticipantRole::required, ParticipantStatus::accepted}};
  f.calendars->setEvents({invitation});
  f.preferences.set(QStringLiteral("kingdom.identity.emailAliases"),
                    QStringLiteral("perso@example.org, me@example.com"));
  QuestStore& store = f.make();
  f.loadWeek();
  const auto event = store.dayEvent(store.quests().value(0));
  ASSERT_TRUE(event);
  EXPECT_EQ(event->attendees, 1);
  EXPECT_EQ(event->attendeeLabels, QStringList{"Léa"});
  EXPECT_TRUE(event->needsResponse);
  EXPECT_TRUE(store.quests().first().needsResponse);
}

TEST(QuestStoreLoad, ChangingTheModeForgesAgain) {
  QuestStoreFixture f;
  f.calendars->setEvents({storeEvent(QStringLiteral("a"), QStringLiteral("Réunion produit"),
                                     "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z")});
  QuestStore& store = f.make();
  f.loadWeek();
  const Quest family = store.quests().first();
  f.loadWeek();
  EXPECT_EQ(store.quests().first().name, family.name);
  QuestStore::setSyncedMode(f.preferences, f.cloud, RPGMode::darkEpic);
  f.loadWeek();
  EXPECT_NE(store.quests().first().name, family.name);
  EXPECT_EQ(store.quests().first().id, family.id);
}

// A window's quests are held once: what the store does after publishing
// them (its notifications, a move of a quest it does not hold) leaves the
// list the screens took untouched rather than copying it.
TEST(QuestStoreLoad, TheScreensShareTheStoresQuestsAfterItsLoad) {
  QuestStoreFixture f;  // now: Monday 2025-03-17 10:00 Paris
  f.calendars->setEvents({storeEvent(QStringLiteral("a"), QStringLiteral("Bientôt"),
                                     "2025-03-17T11:00:00+01:00", "2025-03-17T12:00:00+01:00"),
                          storeEvent(QStringLiteral("b"), QStringLiteral("Demain"),
                                     "2025-03-18T11:00:00+01:00", "2025-03-18T12:00:00+01:00")});
  QuestStore& store = f.make();
  QList<Quest> shown;
  QObject::connect(&store, &QuestStore::questsChanged, [&] { shown = store.quests(); });
  f.loadWeek();
  ASSERT_EQ(f.titles(shown), (QStringList{"Bientôt", "Demain"}));
  ASSERT_EQ(f.notifier.calls.size(), 1);
  EXPECT_TRUE(store.quests().isSharedWith(shown));
  const Instant start = store.quests().first().startDate;
  store.optimisticMove(QStringLiteral("quest_unknown"), start, start.addingSeconds(3600), 60);
  EXPECT_TRUE(store.quests().isSharedWith(shown));
}

// A window read again as it was (the folder's files touched, the same
// answer of a sync) is not announced again: the screens and the kingdom keep
// what they hold. Any value a screen may show that changed is announced.
TEST(QuestStoreLoad, AWindowReadAgainAsItWasIsNotAnnouncedAgain) {
  const struct {
    const char* name;
    std::function<void(QuestStoreFixture&, StoreEvent&)> change;
    bool announced;
  } cases[] = {
      {"nothing changed", [](QuestStoreFixture&, StoreEvent&) {}, false},
      {"a title", [](QuestStoreFixture&, StoreEvent& e) { e.title = QStringLiteral("Réunion d'équipe"); },
       true},
      {"the organiser alone",
       [](QuestStoreFixture&, StoreEvent& e) {
         e.organizer = EventParticipant{QStringLiteral("Dora"), QStringLiteral("mailto:dora@exemple.fr")};
       },
       true},
      {"the narrative mode",
       [](QuestStoreFixture& f, StoreEvent&) {
         QuestStore::setSyncedMode(f.preferences, f.cloud, RPGMode::darkEpic);
       },
       true},
  };
  for (const auto& c : cases) {
    QuestStoreFixture f;
    StoreEvent meeting = storeEvent(QStringLiteral("a"), QStringLiteral("Réunion"), "2025-03-18T09:00:00Z",
                                    "2025-03-18T10:00:00Z");
    StoreEvent holiday = storeEvent(QStringLiteral("h"), QStringLiteral("Congés"),
                                    "2025-03-17T00:00:00+01:00", "2025-03-18T00:00:00+01:00");
    holiday.allDay = true;
    f.calendars->setEvents({meeting, holiday});
    QuestStore& store = f.make();
    f.loadWeek();
    const QList<Quest> shown = store.quests();
    const EventTable events = store.rawEvents();
    QSignalSpy quests(&store, &QuestStore::questsChanged);
    QSignalSpy allDay(&store, &QuestStore::allDayQuestsChanged);
    c.change(f, meeting);
    f.calendars->setEvents({meeting, holiday});
    f.loadWeek();
    EXPECT_EQ(quests.count(), c.announced ? 1 : 0) << c.name;
    EXPECT_EQ(allDay.count(), c.announced ? 1 : 0) << c.name;
    EXPECT_EQ(store.quests().isSharedWith(shown), !c.announced) << c.name;
    EXPECT_EQ(store.rawEvents().isSharedWith(events), !c.announced) << c.name;
    EXPECT_EQ(f.notifier.calls.size(), 2) << c.name << ": the notifications are planned again all the same";
  }
}

// A screen that takes both lists when either is announced (the week page)
// finds the whole window at the first announcement, and so lays it out
// once.
TEST(QuestStoreLoad, BothListsAreInPlaceWhenEitherIsAnnounced) {
  QuestStoreFixture f;
  StoreEvent holiday = storeEvent(QStringLiteral("h"), QStringLiteral("Congés"), "2025-03-17T00:00:00+01:00",
                                  "2025-03-18T00:00:00+01:00");
  holiday.allDay = true;
  f.calendars->setEvents({storeEvent(QStringLiteral("a"), QStringLiteral("Réunion"), "2025-03-17T11:00:00+01:00",
                                     "2025-03-17T12:00:00+01:00"),
                          holiday});
  QuestStore& store = f.make();
  QList<QStringList> seen;
  const auto take = [&] { seen.append(f.titles(store.quests()) + f.titles(store.allDayQuests())); };
  QObject::connect(&store, &QuestStore::questsChanged, take);
  QObject::connect(&store, &QuestStore::allDayQuestsChanged, take);
  f.loadWeek();
  EXPECT_EQ(seen, (QList<QStringList>{{"Réunion", "Congés"}, {"Réunion", "Congés"}}));
}

TEST(QuestStoreLoad, NotificationsCoverTheComingWeek) {
  QuestStoreFixture f;  // now: Monday 2025-03-17 10:00 Paris
  StoreEvent now = storeEvent(QStringLiteral("now"), QStringLiteral("Maintenant"),
                              "2025-03-17T10:00:00+01:00", "2025-03-17T10:30:00+01:00");
  now.notes = QStringLiteral("Rejoindre : https://meet.google.com/abc-defg-hij");
  StoreEvent week = storeEvent(QStringLiteral("week"), QStringLiteral("Dans une semaine"),
                               "2025-03-24T10:00:00+01:00", "2025-03-24T10:30:00+01:00");
  StoreEvent later = storeEvent(QStringLiteral("later"), QStringLiteral("Dans huit jours"),
                                "2025-03-25T10:00:00+01:00", "2025-03-25T10:30:00+01:00");
  StoreEvent past = storeEvent(QStringLiteral("past"), QStringLiteral("Ce matin"),
                               "2025-03-17T08:00:00+01:00", "2025-03-17T08:30:00+01:00");
  f.calendars->setEvents({now, week, later, past});
  RPGReminderStore::set(f.preferences, {10, 0}, QStringLiteral("week"));
  f.make();

  const Instant monday = Instant::fromDateTime(at("2025-03-17T00:00:00+01:00"));
  f.load({monday, monday.addingSeconds(30 * 86400)});
  ASSERT_EQ(f.notifier.calls.size(), 1);
  const auto& call = f.notifier.calls.last();
  EXPECT_EQ(f.titles(call.quests), (QStringList{"Maintenant", "Dans une semaine"}));
  EXPECT_EQ(call.joinURLs.value(QStringLiteral("quest_now")),
            QUrl(QStringLiteral("https://meet.google.com/abc-defg-hij")));
  EXPECT_EQ(call.joinURLs.size(), 1);
  EXPECT_EQ(call.offsetsByQuest, (QHash<QString, QList<qint64>>{{QStringLiteral("quest_week"), {0, 10}}}));
  // From the window's start: the quests begun since are looked at for
  // alarms still ahead, and their notices planned anew.
  EXPECT_EQ(call.coverage, (DateInterval{monday, Instant::fromDateTime(at("2025-03-24T10:00:00+01:00"))}));

  // A window that ends tomorrow bounds the coverage; one that begins long
  // before goes back a week; one in the past gives none.
  const Instant tomorrow = Instant::fromDateTime(at("2025-03-18T00:00:00+01:00"));
  f.load({monday, tomorrow});
  EXPECT_EQ(f.notifier.calls.last().coverage, (DateInterval{monday, tomorrow}));
  f.load({monday.addingSeconds(-30 * 86400), tomorrow});
  EXPECT_EQ(f.notifier.calls.last().coverage,
            (DateInterval{Instant::fromDateTime(at("2025-03-10T10:00:00+01:00")), tomorrow}));
  f.load({monday.addingSeconds(-7 * 86400), monday});
  EXPECT_EQ(f.notifier.calls.last().coverage, std::nullopt);
  EXPECT_TRUE(f.notifier.calls.last().quests.isEmpty());
}

}  // namespace
