// Storing one event's reminder list, as the quest store does on a worker
// after a creation or an edit: the table read, the lists the calendar no
// longer needs dropped, the table written into the preferences file. Over
// the calendar folder of bench/generated_calendar.h (10,000 events):
// - a table that holds a list for every one of them (each looked up, those
//   of events ended long ago dropped), and one of 300 of them;
// - a table of 15,000 lists of events long gone, the first store after them;
// - for comparison, the plain set of the old way over the same 15,000.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonObject>

#include "bench/generated_calendar.h"
#include "bench/offscreen_app.h"
#include "data/rpg_reminder_store.h"
#include "platform/event_store/vdir_event_store.h"
#include "platform/paths/temporary_app_folders.h"
#include "platform/preferences/json_file_preferences.h"
#include "rules/core/json.h"

namespace {

const QDateTime kNow = QDateTime::fromString(QStringLiteral("2025-03-17T09:00:00Z"), Qt::ISODate);

std::unique_ptr<VdirEventStore> generatedStore() {
  VdirEventStore::Options options;
  options.root = generatedCalendar();
  options.zone = QTimeZone("Europe/Paris");
  options.watch = false;
  auto store = std::make_unique<VdirEventStore>(options);
  store->events(kNow, kNow.addDays(1));  // its index read once, as a running app's is
  return store;
}

// A list for every event of the folder, or for the first `count`.
QJsonObject eventLists(qsizetype count = -1) {
  QJsonObject table;
  QDirIterator files(generatedCalendar(), {QStringLiteral("*.ics")}, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext() && table.size() != count)
    table.insert(QDir(generatedCalendar()).relativeFilePath(files.next()), QJsonArray{10});
  return table;
}

QJsonObject goneEvents() {
  QJsonObject table;
  for (int i = 0; i < 15'000; ++i) table.insert(QStringLiteral("work/gone-%1.ics").arg(i, 30, 10, QLatin1Char('0')), QJsonArray{10});
  return table;
}

void storeOver(benchmark::State& state, const QJsonObject& table, bool pruning) {
  offscreenApp();  // the preferences watch their file from an application's thread
  auto calendar = generatedStore();
  TemporaryAppFolders folders;
  JsonFilePreferences preferences(folders);
  const QString key = QString::fromLatin1(RPGReminderStore::kKey);
  const QByteArray bytes = Json::serialize(table);
  for (auto _ : state) {
    state.PauseTiming();
    preferences.set(key, bytes);
    state.ResumeTiming();
    if (pruning)
      RPGReminderStore::setPruning(preferences, *calendar, {5, 15}, QStringLiteral("work/new.ics"), kNow);
    else
      RPGReminderStore::set(preferences, {5, 15}, QStringLiteral("work/new.ics"));
  }
  state.counters["lists_after"] = double(RPGReminderStore::all(preferences).size());
}

void BM_ReminderListStoredBesideEveryEvent(benchmark::State& state) { storeOver(state, eventLists(), true); }
BENCHMARK(BM_ReminderListStoredBesideEveryEvent)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReminderListStoredBeside300Lists(benchmark::State& state) { storeOver(state, eventLists(300), true); }
BENCHMARK(BM_ReminderListStoredBeside300Lists)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ReminderListStoredOverGoneLists(benchmark::State& state) { storeOver(state, goneEvents(), true); }
BENCHMARK(BM_ReminderListStoredOverGoneLists)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReminderListSetWithoutPruning(benchmark::State& state) { storeOver(state, goneEvents(), false); }
BENCHMARK(BM_ReminderListSetWithoutPruning)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
