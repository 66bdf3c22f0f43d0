#include <benchmark/benchmark.h>

#include "kingdom/stores/kingdom_territory_override_store.h"
#include "platform/clock/manual_clock.h"
#include "platform/paths/files.h"
#include "platform/paths/temporary_app_folders.h"
#include "rules/core/testing/paris_zone.h"

namespace {

const QDateTime kStart(QDate(2025, 3, 4), QTime(9, 0), QTimeZone::utc());

// Overrides as the move menu records them: quests by "quest_" and their
// calendar folder and file, one move in twenty a whole calendar's.
QByteArray overridesFile(int count) {
  static const char* const realms[] = {"family", "personal", "tickets", "deadlines"};
  QList<TerritoryOverride> list;
  for (int i = 0; i < count; ++i) {
    const QString calendar =
        QStringLiteral("3f2c9a1e-7b4d-4e21-9c55-%1").arg(i % 40, 12, 10, QLatin1Char('0'));
    const auto scope = i % 20 == 0 ? TerritoryOverride::Scope::calendar(calendar)
                                   : TerritoryOverride::Scope::quest(
                                         QStringLiteral("quest_%1/%2@example.com.ics").arg(calendar).arg(i));
    list.append({scope, QString::fromLatin1(realms[i % 4])});
  }
  return Json::serialize(toJson(TerritoryOverrides(list)));
}

// The store's start with a file at its bound, on the interface thread.
// Target: 50 ms.
void BM_TerritoryOverrideStoreLoadAtTheBound(benchmark::State& state) {
  TemporaryAppFolders folders;
  ManualClock clock(kStart, kParis);
  const QString path = folders.dataFile(QString::fromLatin1(KingdomTerritoryOverrideStore::kFileName));
  const QByteArray file = overridesFile(KingdomTerritoryOverrideStore::kMostOverrides);
  Files::writeAtomically(path, file);
  for (auto _ : state) {
    const KingdomTerritoryOverrideStore store(folders, clock);
    benchmark::DoNotOptimize(store.overrides().overrides().size());
  }
  state.counters["bytes"] = double(file.size());
}
BENCHMARK(BM_TerritoryOverrideStoreLoadAtTheBound)->Unit(benchmark::kMillisecond);

// A move at the bound: the oldest quest move dropped, the file written.
// Target: 50 ms.
void BM_TerritoryOverrideMoveAtTheBound(benchmark::State& state) {
  TemporaryAppFolders folders;
  Files::writeAtomically(folders.dataFile(QString::fromLatin1(KingdomTerritoryOverrideStore::kFileName)),
                         overridesFile(KingdomTerritoryOverrideStore::kMostOverrides));
  ManualClock clock(kStart, kParis);
  KingdomTerritoryOverrideStore store(folders, clock);
  int move = 0;
  for (auto _ : state)
    store.set(KingdomRealmID::deadlines,
              TerritoryOverride::Scope::quest(QStringLiteral("quest_new%1").arg(++move)));
  state.counters["overrides"] = double(store.overrides().overrides().size());
}
BENCHMARK(BM_TerritoryOverrideMoveAtTheBound)->Unit(benchmark::kMillisecond);

}  // namespace
