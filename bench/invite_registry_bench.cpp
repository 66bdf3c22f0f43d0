// Opening the invitation registry over a file of 1,000 invitations, each
// sent to three people with their answers fetched.
#include <benchmark/benchmark.h>

#include <QJsonArray>

#include "data/invite_registry.h"
#include "platform/clock/manual_clock.h"
#include "platform/paths/files.h"
#include "platform/paths/temporary_app_folders.h"

namespace {

void BM_InviteRegistryLoad(benchmark::State& state) {
  TemporaryAppFolders folders;
  const ManualClock clock(QDateTime(QDate(2025, 3, 4), QTime(9, 0), QTimeZone::utc()),
                          QTimeZone("Europe/Paris"));
  QJsonArray records;
  for (int i = 0; i < 1000; ++i) {
    InviteRecord r;
    r.uid = QStringLiteral("olvo-%1-4b1e-9c2f-6a7d3e8f%2")
                .arg(i, 8, 16, QLatin1Char('0'))
                .arg(i, 4, 10, QLatin1Char('0'));
    r.token = QStringLiteral("aZ3kP9qW1x");
    r.eventIdentifier = QStringLiteral("travail/%1.ics").arg(i);
    r.title = QStringLiteral("Revue d’équipe n°%1").arg(i);
    const QDateTime start = clock.now().addDays(i % 90).addSecs(3600 * (i % 8));
    r.fallbackKey = InviteRecord::fallbackKeyFor(*r.title, start);
    for (const char* who : {"ana", "bo", "chloe"}) {
      const QString email = QString::fromLatin1(who) + QStringLiteral("@exemple.fr");
      r.sentInvitees.append({email, QString::fromLatin1(who)});
      RSVPEntry e;
      e.email = email;
      e.status = RSVPStatus::accepted;
      e.respondedAt = start.addDays(-1);
      r.rsvp.append(e);
    }
    r.sequence = i % 3;
    r.lastFetched = clock.now();
    records.append(toJson(r));
  }
  Files::writeAtomically(folders.dataFile(QString::fromLatin1(InviteRegistry::kFileName)),
                         Json::serialize(records));
  for (auto _ : state) {
    auto registry = std::make_unique<InviteRegistry>(folders, clock);
    benchmark::DoNotOptimize(registry->lastProblem());
    state.PauseTiming();
    registry.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InviteRegistryLoad)->Unit(benchmark::kMillisecond);

}  // namespace
