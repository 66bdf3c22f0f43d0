// A fresh process that starts the way the app does over a calendar folder
// (the bundled fonts registered on the pool as the rest is built, the
// calendar store with its index in the cache folder, the quest store
// with the desktop notifier over a notification server in memory, the week
// page with its sidebar shown offscreen at 1440 × 900) and watches the
// interface thread while the store loads. A timer due every 5 ms notes the
// longest time between two of its ticks (the stall: how long a click or a
// repaint would have waited) and the most CPU time the thread itself spent
// between two ticks (the busy time: what the thread did, whatever else the
// machine runs meanwhile).
//
// Three loads are watched, each until the store is idle and a little after:
// the start (the week shown first, then the window), a reload of the same
// window as after a sync, and a jump of 40 weeks that needs a new window.
// It writes one line per load, "stall_ns busy_ns", then a line "quests
// notices digest" after the start (the quests published, the notices
// pending, and a digest of both: what the user sees once the load is done,
// to compare two builds by) to the report file, and ends.
//
// With "kingdom" and the CLOCK_MONOTONIC time of its spawn, it starts the
// whole application instead, as main() does, on the kingdom home in a main
// window of 1440 × 900 (bench/probe_app.h), and watches the interface
// thread from the window up (the application's launch call returned) to
// the home settled (the window loaded, the coordinator's refresh over and
// its last rebuild published), then through
// a reload of the same window, as after a sync, to the home settled again.
// It writes "stall_ns busy_ns" for each, then "realm_ns launch_ns quests
// digest": from the spawn to the first paint of the sidebar showing the
// realm counts it shows once settled, how long the application's launch
// call held the thread, the quests of the snapshot and a digest of the
// counts.
//
// usage: kelvara_load_stall_probe ROOT CACHE REPORT [kingdom SPAWN_NS]
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QCoroTask>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>

#include "app/ui/theme.h"
#include "bench/probe_app.h"
#include "bench/probe_calendars.h"
#include "bench/stall_meter.h"
#include "calendar/screen/week_calendar_page.h"
#include "calendar/screen/week_calendar_state.h"
#include "data/character_source.h"
#include "data/desktop_quest_notifier.h"
#include "data/integration_sources.h"
#include "data/quest_store.h"
#include "kingdom/shell/kingdom_sidebar_view.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/timer_scheduler.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/memory/free_memory.h"
#include "platform/notifications/desktop_notification_center.h"
#include "platform/notifications/fake_notification_server.h"
#include "platform/preferences/memory_preferences.h"

namespace {

qint64 nanoseconds(clockid_t clock) { return probeNanoseconds(clock); }

// What the user sees of a load: every quest published and every notice
// waiting for its minute.
QByteArray digest(const QuestStore& store, const NotificationCenter& centre) {
  QCryptographicHash hash(QCryptographicHash::Sha1);
  const auto add = [&hash](const QString& text) { hash.addData(text.toUtf8() + '\0'); };
  for (const QList<Quest>& list : {store.quests(), store.allDayQuests()}) {
    for (const Quest& q : list) {
      add(q.id);
      add(q.name);
      add(q.intro);
      add(QString::number(q.startDate.secondsSinceReference, 'g', 17));
      add(QString::number(q.durationMin));
    }
    add(QStringLiteral("--"));
  }
  for (const NotificationRequest& r : centre.pendingRequests()) {
    add(r.identifier);
    add(r.title);
    add(r.subtitle);
    add(r.body);
    add(r.fireAt ? r.fireAt->toString(Qt::ISODateWithMs) : QString());
  }
  return hash.result().toHex().left(16);
}

// Reads the store's window again, as after a sync; `done` once it is read.
QCoro::Task<> reloadWindow(QuestStore& store, bool& done) {
  co_await store.reloadCurrentWindow();
  done = true;
}

// The counts the sidebar showed at each of its paints that changed them,
// and when (CLOCK_MONOTONIC).
class SidebarPaints : public QObject {
 public:
  struct Seen {
    qint64 at;
    QList<KingdomRealmSpot> spots;
  };

  explicit SidebarPaints(KingdomSidebarView* sidebar) : sidebar_(sidebar) {
    sidebar->installEventFilter(this);
  }
  const QList<Seen>& seen() const { return seen_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == sidebar_ && event->type() == QEvent::Paint &&
        (seen_.isEmpty() || seen_.last().spots != sidebar_->inputs().spots))
      seen_.append({nanoseconds(CLOCK_MONOTONIC), sidebar_->inputs().spots});
    return false;
  }

 private:
  KingdomSidebarView* sidebar_;
  QList<Seen> seen_;
};

int kingdomHome(const char* root, const char* cache, const QString& reportPath, qint64 spawnNs) {
  ProbeApp probe(root, cache, QFileInfo(reportPath).absolutePath(), CalendarHomeMode::kingdom);
  QuestStore& store = probe.app->questStore();
  StallMeter meter;
  const qint64 launchStart = nanoseconds(CLOCK_MONOTONIC);
  probe.app->launch();
  probe.app->mainWindow()->resize(1440, 900);
  const qint64 launch = nanoseconds(CLOCK_MONOTONIC) - launchStart;
  // The launch call builds the window before it can be seen: its own figure.
  meter.reset();
  auto* home = qobject_cast<KingdomCalendarView*>(probe.home());
  if (!home || !home->sidebar()) return 6;
  SidebarPaints paints(home->sidebar());
  const KingdomCoordinator& coordinator = home->coordinator();
  // The window around today loaded and published, the coordinator's refresh
  // over and the snapshot of that window published.
  const auto settled = [&] {
    const Instant at = Instant::fromDateTime(probe.clock.now());
    const auto window = store.currentInterval();
    if (!window || !(window->start <= at && at < window->end) || store.publishedInterval() != window ||
        !store.whenIdle().isFinished())
      return false;
    if (!home->isBound() || coordinator.isRefreshing() || coordinator.isAuxiliaryRefreshing() ||
        coordinator.isRebuilding() || !coordinator.snapshot())
      return false;
    return coordinator.snapshot()->quests.size() == store.quests().size() + store.allDayQuests().size();
  };
  QList<QByteArray> lines;
  const auto note = [&] {
    lines.append(QByteArray::number(meter.stall()) + ' ' + QByteArray::number(meter.busy()));
  };
  if (!meter.runUntil(settled)) return 3;
  note();
  const KingdomRealmSnapshot shown = *coordinator.snapshot();
  qint64 realm = 0;
  for (const SidebarPaints::Seen& seen : paints.seen()) {
    if (seen.spots == shown.spots) {
      realm = seen.at - spawnNs;
      break;
    }
  }
  QCryptographicHash hash(QCryptographicHash::Sha1);
  for (const KingdomRealmSpot& spot : shown.spots)
    hash.addData(QByteArray::number(int(spot.id)) + ' ' + QByteArray::number(spot.count) + ' ' +
                 QByteArray::number(spot.personalCount) + '\n');
  hash.addData(QByteArray::number(shown.personalTotal) + ' ' + QByteArray::number(shown.outsideTotal));

  meter.reset();
  bool reloaded = false;
  reloadWindow(store, reloaded);
  // The reload's change reaches the coordinator after its debounce.
  const qint64 reloadStart = nanoseconds(CLOCK_MONOTONIC);
  if (!meter.runUntil(
          [&] { return reloaded && settled() && nanoseconds(CLOCK_MONOTONIC) - reloadStart > 400'000'000; }))
    return 3;
  note();

  lines.append(QByteArray::number(realm) + ' ' + QByteArray::number(launch) + ' ' +
               QByteArray::number(shown.quests.size()) + ' ' + hash.result().toHex().left(16));
  QFile report(reportPath);
  if (!report.open(QIODevice::WriteOnly)) return 5;
  report.write(lines.join('\n') + '\n');
  report.close();
  ::_exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  const bool kingdom = argc == 6 && qstrcmp(argv[4], "kingdom") == 0;
  if (argc != 4 && !kingdom) return 2;
  // As in the app.
  FreeMemory::keepLargeBlocksApart();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Theme::registerFontsSoon();
  if (kingdom)
    return kingdomHome(argv[1], argv[2], QString::fromLocal8Bit(argv[3]), QByteArray(argv[5]).toLongLong());
  const QTimeZone paris("Europe/Paris");
  VdirEventStore calendars(probeCalendarOptions(argv[1], argv[2]));
  ManualClock clock(QDateTime(QDate(2025, 3, 17), QTime(10, 0), paris), paris);
  // Waits and turns run as in the app (the page's reload every 30 s
  // included, should a run last that long).
  TimerScheduler scheduler;
  MemoryPreferences preferences;
  MemoryCloudKeyValueStore cloud;
  NoIntegrationSources integrations;
  FakeNotificationServer server;
  DesktopNotificationCenter centre(server, clock, scheduler, QString());
  DesktopQuestNotifier notifier(centre, clock, scheduler, preferences);
  notifier.bootstrap();
  InMemoryCharacterSource character(InMemoryCharacterSource::newcomer());
  QuestStore store(
      QuestStore::Services{calendars, preferences, cloud, clock, scheduler, integrations, notifier});

  StallMeter meter;
  QList<QByteArray> lines;
  const auto note = [&] {
    lines.append(QByteArray::number(meter.stall()) + ' ' + QByteArray::number(meter.busy()));
  };
  // The store has loaded the window of the page's day and done all a load does.
  const auto settledOn = [&](const QDateTime& day) {
    const Instant at = Instant::fromDateTime(day);
    const auto window = store.currentInterval();
    return window && window->start <= at && at < window->end && store.publishedInterval() == window &&
           store.whenIdle().isFinished();
  };

  WeekCalendarPage page(store, preferences);
  page.addSidebar(character, [](const QString&, RPGMode) { return std::optional<QString>(); });
  page.resize(1440, 900);
  page.show();
  if (!meter.runUntil([&] { return settledOn(page.state().anchor()); })) return 3;
  note();
  const QByteArray seen = QByteArray::number(store.quests().size() + store.allDayQuests().size()) + ' ' +
                          QByteArray::number(centre.pendingRequests().size()) + ' ' + digest(store, centre);

  meter.reset();
  bool reloaded = false;
  reloadWindow(store, reloaded);
  if (!meter.runUntil([&] { return reloaded && store.whenIdle().isFinished(); })) return 3;
  note();

  meter.reset();
  page.state().navShift(40);
  if (!meter.runUntil([&] { return settledOn(page.state().anchor()); })) return 3;
  note();

  lines.append(seen);
  QFile report(QString::fromLocal8Bit(argv[3]));
  if (!report.open(QIODevice::WriteOnly)) return 5;
  report.write(lines.join('\n') + '\n');
  report.close();
  // What follows the measure (tearing the page down) is not the user's wait.
  ::_exit(0);
}
