#include <benchmark/benchmark.h>

#include <QStringList>

#include "services/guild/guild_directory.h"
#include "services/guild/guild_identity.h"

namespace {

// A 200-member board whose members publish two keys each, and the kingdom's
// 500 people of three addresses each (one in three a colleague): the
// directory made for the board, then every person asked once. Target: 20 ms
// in all.
void BM_GuildMemberProfilesOf500People(benchmark::State& state) {
  GuildBoard board;
  for (int i = 0; i < 200; ++i) {
    GuildBoard::Entry e;
    e.memberId = QStringLiteral("m%1").arg(i);
    e.tovikName = QStringLiteral("Héros %1").arg(i % 150);  // some names worn twice
    e.mode = QStringLiteral("heroicPapa");
    e.vocation = QStringLiteral("gardien");
    e.totalXp = 1000 * i;
    e.identityKeys = QStringList{GuildIdentity::key(QStringLiteral("member%1@acme.fr").arg(i)),
                                 GuildIdentity::key(QStringLiteral("member%1@perso.fr").arg(i))};
    board.board.append(e);
  }
  QList<QStringList> people;
  for (int p = 0; p < 500; ++p) {
    const QString third = p % 3 == 0 ? QStringLiteral("member%1@acme.fr").arg(p % 200)
                                     : QStringLiteral("stranger%1@elsewhere.fr").arg(p);
    people.append(
        {QStringLiteral(" Person%1@Example.com").arg(p), QStringLiteral("p%1@home.fr").arg(p), third});
  }
  for (auto _ : state) {
    const GuildDirectory directory(board);
    int found = 0;
    for (const QStringList& emails : people) found += directory.memberProfile(emails).has_value();
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_GuildMemberProfilesOf500People)->Unit(benchmark::kMillisecond);

}  // namespace
