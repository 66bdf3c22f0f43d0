// The calendar store over a folder of 10,000 events (bench/generate_calendar.py):
// listing one week the first time the folder is seen, when nothing changed
// since the last run (its index kept in the cache folder) and in a running
// store, and how soon a running store notices one file changed from outside.
// (The folder: bench/generated_calendar.h.)
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>

#include "bench/generated_calendar.h"
#include "platform/event_store/vdir_event_store.h"
#include "platform/event_store/vdir_index.h"

namespace {

QCoreApplication& app() {
  static int argc = 1;
  static char name[] = "kelvara_bench";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* instance =
      QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
  return instance ? *instance : *QCoreApplication::instance();
}

std::unique_ptr<VdirEventStore> makeStore(const QString& cache, bool watch = false) {
  VdirEventStore::Options options;
  options.root = generatedCalendar();
  options.cacheDirectory = cache;
  options.zone = QTimeZone("Europe/Paris");
  options.watch = watch;
  return std::make_unique<VdirEventStore>(options);
}

const QDateTime kWeekStart = QDateTime::fromString(QStringLiteral("2025-03-16T23:00:00Z"), Qt::ISODate);

void BM_ListWeekFirstTimeSeen(benchmark::State& state) {
  QTemporaryDir cache;
  for (auto _ : state) {
    state.PauseTiming();
    QDir(cache.path()).removeRecursively();
    state.ResumeTiming();
    auto store = makeStore(cache.path());
    benchmark::DoNotOptimize(store->events(kWeekStart, kWeekStart.addDays(7)));
  }
}
BENCHMARK(BM_ListWeekFirstTimeSeen)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListWeekNothingChanged(benchmark::State& state) {
  QTemporaryDir cache;
  makeStore(cache.path())->events(kWeekStart, kWeekStart.addDays(7));
  for (auto _ : state) {
    auto store = makeStore(cache.path());
    benchmark::DoNotOptimize(store->events(kWeekStart, kWeekStart.addDays(7)));
  }
}
BENCHMARK(BM_ListWeekNothingChanged)->Unit(benchmark::kMillisecond)->Iterations(10);

// The part of a fresh process's first week that reads the index kept by
// the last run: its calendars and the stamps and reach of every file, the
// entries' values left encoded.
void BM_ReadKeptIndex(benchmark::State& state) {
  QTemporaryDir cache;
  makeStore(cache.path())->events(kWeekStart, kWeekStart.addDays(7));
  const QString root = generatedCalendar();
  const QString file = VdirIndex::indexPath(cache.path(), root);
  const QByteArray key = VdirIndex::keyFor(QTimeZone("Europe/Paris"));
  qsizetype files = 0;
  for (auto _ : state) {
    const QMap<QString, IndexedCalendar> read = VdirIndex::load(file, root, key);
    files = 0;
    for (const IndexedCalendar& calendar : read) files += calendar.files.size();
  }
  if (files == 0) state.SkipWithError("the index kept was not read");
  state.counters["files"] = double(files);
}
BENCHMARK(BM_ReadKeptIndex)->Unit(benchmark::kMillisecond)->Iterations(20);

// What each load of a running app costs: the store forgets what it read
// (every file is checked again) and lists the week.
void BM_ListWeekRunningStoreAfterReset(benchmark::State& state) {
  auto store = makeStore(QString());
  store->events(kWeekStart, kWeekStart.addDays(7));
  for (auto _ : state) {
    store->reset();
    benchmark::DoNotOptimize(store->events(kWeekStart, kWeekStart.addDays(7)));
  }
}
BENCHMARK(BM_ListWeekRunningStoreAfterReset)->Unit(benchmark::kMillisecond)->Iterations(10);

// What a running store's read of a run of days costs when nothing changed:
// a week, the agenda's page of 45 days, the app's window of 241 days.
void BM_ListDaysRunningStore(benchmark::State& state) {
  auto store = makeStore(QString());
  const QDateTime end = kWeekStart.addDays(state.range(0));
  store->events(kWeekStart, end);
  qsizetype listed = 0;
  for (auto _ : state) listed = store->events(kWeekStart, end).size();
  state.counters["events"] = double(listed);
}
BENCHMARK(BM_ListDaysRunningStore)->Arg(7)->Arg(45)->Arg(241)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_OneFileChangePickedUp(benchmark::State& state) {
  app();
  QTemporaryDir cache;
  auto store = makeStore(cache.path(), true);
  store->events(kWeekStart, kWeekStart.addDays(7));
  QCoreApplication::processEvents();  // the folder watch starts
  QString path;
  for (const QString& calendar : QDir(generatedCalendar()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString candidate =
        QDir(generatedCalendar()).filePath(calendar + QStringLiteral("/bench-00001@kelvara.test.ics"));
    if (QFile::exists(candidate)) path = candidate;
  }
  QFile original(path);
  original.open(QIODevice::ReadOnly);
  const QByteArray text = original.readAll();
  original.close();
  int round = 0;
  for (auto _ : state) {
    QByteArray changed = text;
    changed.replace("SUMMARY:", QByteArray("SUMMARY:Round ") + QByteArray::number(++round) + ' ');
    QEventLoop loop;
    QObject::connect(store.get(), &EventStore::changed, &loop, &QEventLoop::quit);
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    QFile out(path);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    out.write(changed);
    out.close();
    loop.exec();
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
  }
  QFile restore(path);
  restore.open(QIODevice::WriteOnly | QIODevice::Truncate);
  restore.write(text);
}
BENCHMARK(BM_OneFileChangePickedUp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace
