// What the kingdom costs while the user only looks at it: the whole
// application (bench/probe_app.h) on the kingdom home over a calendar
// folder, in a real window on the display it is given (bench/kingdom_rest.sh
// runs it under Xvfb with a window manager), shows each kingdom surface in
// turn, lets it settle, then holds it still for the measure and counts:
// - frames: passes of the event loop that painted anything, and the paint
//   events they held (a widget drawn once counts once);
// - the CPU time of the whole process and of the interface thread;
// - the interface thread's wake-ups (its voluntary context switches: each
//   time it slept and was woken), and those of every thread.
// Then, on the map, the same with the window hidden, minimised, and left
// for another application's window (inactive: the probe starts itself
// again to show one). Nothing of the probe runs during a
// measure but one timer at its end.
//
// With KELVARA_REST_BACKEND naming the root of a backend stand-in, the user
// is a guild member enlisted against the Scourge (bench/probe_app.h): the
// guild hall and the arena show their bosses.
//
// It writes one line per case to the report file:
//   case frames paints cpu_ms main_cpu_ms main_wakeups all_wakeups seconds top_painted
// where top_painted names the widget classes painted most ("Class:count,…").
//
// usage: kelvara_kingdom_rest_probe ROOT CACHE REPORT [SECONDS] [SETTLE_SECONDS] [CASES]
// CASES: the cases to measure, separated by commas (all by default).
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>

#include "app/main_window.h"
#include "bench/probe_app.h"
#include "data/quest_store.h"
#include "kingdom/core/kingdom_navigation_surface.h"
#include "kingdom/shell/kingdom_calendar_view.h"
#include "platform/memory/free_memory.h"

namespace {

qint64 nanoseconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

struct Reading {
  qint64 wall = 0;
  qint64 processCpu = 0;
  qint64 mainCpu = 0;
  long mainWakeups = 0;
  long allWakeups = 0;

  // Taken on the interface thread.
  static Reading now() {
    rusage thread{};
    rusage process{};
    getrusage(RUSAGE_THREAD, &thread);
    getrusage(RUSAGE_SELF, &process);
    return {nanoseconds(CLOCK_MONOTONIC), nanoseconds(CLOCK_PROCESS_CPUTIME_ID),
            nanoseconds(CLOCK_THREAD_CPUTIME_ID), thread.ru_nvcsw, process.ru_nvcsw};
  }
};

// Counts the paint events delivered and the loop passes that held any.
class FrameCounter : public QObject {
 public:
  FrameCounter() {
    qApp->installEventFilter(this);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] { paintedThisPass_ = false; });
  }
  void reset() {
    frames_ = 0;
    paints_ = 0;
    byClass_.clear();
  }
  int frames() const { return frames_; }
  int paints() const { return paints_; }
  QByteArray topPainted() const {
    QList<std::pair<int, QByteArray>> counts;
    for (auto it = byClass_.cbegin(); it != byClass_.cend(); ++it) counts.append({it.value(), it.key()});
    std::sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QByteArrayList shown;
    for (qsizetype i = 0; i < std::min<qsizetype>(counts.size(), 12); ++i)
      shown.append(counts[i].second + ':' + QByteArray::number(counts[i].first));
    return shown.isEmpty() ? QByteArray("-") : shown.join(',');
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
      ++paints_;
      ++byClass_[QByteArray(watched->metaObject()->className())];
      if (!paintedThisPass_) {
        paintedThisPass_ = true;
        ++frames_;
      }
    }
    return false;
  }

 private:
  bool paintedThisPass_ = false;
  int frames_ = 0;
  int paints_ = 0;
  QHash<QByteArray, int> byClass_;
};

// Runs the events for `seconds`: one timer, nothing else of the probe's.
void runFor(double seconds) {
  QEventLoop loop;
  QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
  loop.exec();
}

// Runs the events until `done` holds, looking twice a second; false after
// `limit` seconds.
bool runUntil(const std::function<bool()>& done, double limit) {
  const qint64 end = nanoseconds(CLOCK_MONOTONIC) + qint64(limit * 1e9);
  while (!done()) {
    if (nanoseconds(CLOCK_MONOTONIC) > end) return false;
    runFor(0.5);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && qstrcmp(argv[1], "--other-window") == 0) {
    // The other application, in front of the probe's window until killed.
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("another application"));
    window.resize(400, 300);
    window.show();
    window.activateWindow();
    return application.exec();
  }
  if (argc < 4) return 2;
  FreeMemory::keepLargeBlocksApart();
  QApplication application(argc, argv);
  const double seconds = argc > 4 ? QByteArray(argv[4]).toDouble() : 10;
  const double settleSeconds = argc > 5 ? QByteArray(argv[5]).toDouble() : 4;
  const QString reportPath = QString::fromLocal8Bit(argv[3]);
  const QByteArrayList cases = argc > 6 && *argv[6] ? QByteArray(argv[6]).split(',') : QByteArrayList();
  const auto wanted = [&](const QByteArray& name) { return cases.isEmpty() || cases.contains(name); };
  ProbeApp probe(argv[1], argv[2], QFileInfo(reportPath).absolutePath(), CalendarHomeMode::kingdom,
                 qEnvironmentVariable("KELVARA_REST_BACKEND"));
  probe.app->launch();
  QWidget* window = probe.app->mainWindow();
  window->resize(1440, 900);
  window->activateWindow();
  auto* home = qobject_cast<KingdomCalendarView*>(probe.home());
  if (!home) return 6;
  QuestStore& store = probe.app->questStore();
  KingdomCoordinator& coordinator = home->coordinator();
  const auto settled = [&] {
    return store.whenIdle().isFinished() && home->isBound() && !coordinator.isRefreshing() &&
           !coordinator.isAuxiliaryRefreshing() && !coordinator.isRebuilding() && coordinator.snapshot();
  };
  if (!runUntil(settled, 180)) return 3;

  FrameCounter counter;
  QList<QByteArray> lines;
  const auto measure = [&](const QByteArray& name) {
    runFor(settleSeconds);
    counter.reset();
    const Reading start = Reading::now();
    runFor(seconds);
    const Reading end = Reading::now();
    const double wall = double(end.wall - start.wall) / 1e9;
    QByteArray line = name;
    line += ' ' + QByteArray::number(counter.frames()) + ' ' + QByteArray::number(counter.paints());
    line += ' ' + QByteArray::number(double(end.processCpu - start.processCpu) / 1e6, 'f', 1);
    line += ' ' + QByteArray::number(double(end.mainCpu - start.mainCpu) / 1e6, 'f', 1);
    line += ' ' + QByteArray::number(end.mainWakeups - start.mainWakeups);
    line += ' ' + QByteArray::number(end.allWakeups - start.allWakeups);
    line += ' ' + QByteArray::number(wall, 'f', 2) + ' ' + counter.topPainted();
    lines.append(line);
    QFile report(reportPath);
    if (report.open(QIODevice::WriteOnly)) report.write(lines.join('\n') + '\n');
  };

  KingdomShellModel& shell = home->model();
  using S = KingdomNavigationSurface;
  using R = KingdomRealmID;
  struct Surface {
    QByteArray name;
    std::function<void()> show;
  };
  const QList<Surface> surfaces{
      {"map", [&] { shell.returnToMap(); }},
      {"week",
       [&] {
         shell.setCalendarStyle(QStringLiteral("week"));
         shell.openRealm(R::personal);
       }},
      {"month",
       [&] {
         shell.setCalendarStyle(QStringLiteral("month"));
         shell.openRealm(R::personal);
       }},
      {"forge", [&] { shell.openForge(std::nullopt, std::nullopt); }},
      {"deadlines", [&] { shell.openRealm(R::deadlines); }},
      {"reminders", [&] { shell.openRealm(R::reminders); }},
      {"tasks", [&] { shell.openTaskMap(std::nullopt); }},
      {"factions", [&] { shell.openRealm(R::factions); }},
      {"arena", [&] { shell.openWorldBossMap(false); }},
      {"vigil", [&] { shell.openWorldBossMap(true); }},
  };
  for (const Surface& surface : surfaces) {
    if (!wanted(surface.name)) continue;
    surface.show();
    measure(surface.name);
    if (surface.name == "month") shell.setCalendarStyle(QStringLiteral("week"));
    shell.applyNavigationSurface(S::map());
    shell.returnToMap();
  }

  // The map again, out of the user's sight.
  if (!wanted("map-hidden")) ::_exit(0);
  runFor(settleSeconds);
  window->hide();
  measure("map-hidden");
  window->showMinimized();
  measure("map-minimised");
  window->showNormal();
  window->activateWindow();
  window->raise();
  // Another application's window takes the focus.
  QProcess other;
  other.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--other-window")});
  runFor(1.5);
  QByteArray inactive = "map-inactive";
  if (window->isActiveWindow()) inactive += "(still-active)";
  measure(inactive);
  other.kill();
  other.waitForFinished();
  window->activateWindow();
  window->raise();
  measure("map-again");
  ::_exit(0);
}
