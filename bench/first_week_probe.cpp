// A fresh process that starts the way the app does over a calendar folder
// (the calendar store with its index in the cache folder, the quest store,
// the week page shown offscreen at 1440 × 900) and times:
// - from its spawn (the CLOCK_MONOTONIC time its parent passes) to the first
//   paint of the week page holding its quests;
// - each turn to the next week, 20 of them, then back, to the paint of the
//   turned page with its quests (the store's window reaches months around
//   the week shown, so these stay inside it), and its resident size then;
// - jumps of 40 weeks, there and back twice, to the paint of the page with
//   the quests of the window loaded for it (the store publishes the week
//   shown before the rest of its window; a page counts once the quests of
//   its day are published).
// It writes "first_ns inside_ns outside_ns resident_kb longest_inside_ns"
// (medians of the turns inside the loaded window and of those out of it,
// then the longest turn inside it) to the report file, and ends.
//
// With "app", it starts the whole application instead, as main() does, on
// the calendar home in a main window of 1440 × 900 (bench/probe_app.h),
// and times the week page of that home the same way.
//
// usage: kelvara_first_week_probe ROOT CACHE SPAWN_NS REPORT [app]
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "app/ui/theme.h"
#include "bench/paint_watch.h"
#include "bench/probe_app.h"
#include "bench/probe_calendars.h"
#include "bench/resident_size.h"
#include "calendar/grid/week_calendar_view.h"
#include "calendar/grid/week_grid_model.h"
#include "calendar/screen/week_calendar_page.h"
#include "data/integration_sources.h"
#include "data/quest_notifier.h"
#include "data/quest_store.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/memory/free_memory.h"
#include "platform/preferences/memory_preferences.h"

namespace {

qint64 monotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

qint64 median(std::vector<qint64> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const bool wholeApp = argc == 6 && qstrcmp(argv[5], "app") == 0;
  if (argc != 5 && !wholeApp) return 2;
  // As in the app.
  FreeMemory::keepLargeBlocksApart();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Theme::registerFontsSoon();
  const QTimeZone paris("Europe/Paris");
  // The page alone over its store, or the whole application's.
  std::unique_ptr<VdirEventStore> calendars;
  ManualClock clock(QDateTime(QDate(2025, 3, 17), QTime(10, 0), paris), paris);
  ManualScheduler scheduler(clock);
  MemoryPreferences preferences;
  MemoryCloudKeyValueStore cloud;
  NoIntegrationSources integrations;
  SilentQuestNotifier notifier;
  std::unique_ptr<QuestStore> ownStore;
  std::unique_ptr<WeekCalendarPage> ownPage;
  std::unique_ptr<ProbeApp> probe;
  QuestStore* storeAt = nullptr;
  WeekCalendarPage* pageAt = nullptr;
  if (wholeApp) {
    probe = std::make_unique<ProbeApp>(argv[1], argv[2],
                                       QFileInfo(QString::fromLocal8Bit(argv[4])).absolutePath(),
                                       CalendarHomeMode::calendar);
    probe->app->launch();
    probe->app->mainWindow()->resize(1440, 900);
    storeAt = &probe->app->questStore();
    pageAt = probe->home() ? probe->home()->findChild<WeekCalendarPage*>() : nullptr;
    if (!pageAt) return 6;
  } else {
    calendars = std::make_unique<VdirEventStore>(probeCalendarOptions(argv[1], argv[2]));
    ownStore = std::make_unique<QuestStore>(
        QuestStore::Services{*calendars, preferences, cloud, clock, scheduler, integrations, notifier});
    ownPage = std::make_unique<WeekCalendarPage>(*ownStore, preferences);
    storeAt = ownStore.get();
    pageAt = ownPage.get();
  }
  QuestStore& store = *storeAt;
  WeekCalendarPage& page = *pageAt;
  PaintWatch watch(page.view());
  if (!wholeApp) {
    page.resize(1440, 900);
    page.show();
  }

  auto within = [](const std::optional<DateInterval>& interval, const QDateTime& day) {
    const Instant at = Instant::fromDateTime(day);
    return interval && interval->start <= at && at < interval->end;
  };
  auto inWindow = [&](const QDateTime& day) { return within(store.currentInterval(), day); };
  // The store shows the week it reads first before the rest of its window:
  // a page counts once the quests of its own day are published, and painted
  // (the first blocks of a crowded page are drawn ahead on the pool).
  auto covers = [&] {
    return within(store.publishedInterval(), page.state().anchor()) && !store.quests().isEmpty() &&
           !page.view()->awaitsFirstBlocks();
  };
  if (!watch.waitFor(covers)) return 3;
  const qint64 first = monotonicNs() - QByteArray(argv[3]).toLongLong();

  std::vector<qint64> inside, outside;
  auto turn = [&](int weeks) {
    const qint64 start = monotonicNs();
    const bool loaded =
        inWindow(WeekGrid::shifted(page.state().anchor(), page.state().viewMode(), weeks, paris));
    bool changed = false;
    const QMetaObject::Connection c =
        QObject::connect(&store, &QuestStore::questsChanged, [&changed] { changed = true; });
    page.state().navShift(weeks);
    const bool painted = watch.waitFor([&] { return covers() && (loaded || changed); });
    QObject::disconnect(c);
    (loaded ? inside : outside).push_back(monotonicNs() - start);
    return painted;
  };
  for (int step : {1, -1}) {
    for (int n = 0; n < 20; ++n)
      if (!turn(step)) return 4;
  }
  const qint64 resident = residentKb();
  for (int jump : {40, -40, 40, -40})
    if (!turn(jump)) return 4;
  QFile report(QString::fromLocal8Bit(argv[4]));
  if (!report.open(QIODevice::WriteOnly)) return 5;
  report.write(QByteArray::number(first) + ' ' + QByteArray::number(median(inside)) + ' ' +
               QByteArray::number(median(outside)) + ' ' + QByteArray::number(resident) + ' ' +
               QByteArray::number(inside.empty() ? 0 : *std::max_element(inside.begin(), inside.end())) +
               '\n');
  report.close();
  // What follows the measure (tearing the page down) is not the user's wait.
  ::_exit(0);
}
