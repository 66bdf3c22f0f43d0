// The kingdom's directory as the filter bar changes.
//
// - BM_RosterFiltered: `filtered` over 3,000 inhabitants of five aliases
//   each (an e-mail, a Linear member, a Todoist id, a family profile and a
//   name), in reputation order with a two-letter query that
//   match by name (a fifth of them); the budget is 5 ms.
#include <benchmark/benchmark.h>

#include "kingdom/panels/roster/kingdom_roster_model.h"

namespace {

QList<Inhabitant> book() {
  const QStringList first = {"Anne", "Bruno", "Chloé", "Damien", "Élodie", "Farid", "Gaëlle", "Hugo", "Inès", "Jules"};
  QList<Inhabitant> people;
  for (int i = 0; i < 3000; ++i) {
    Inhabitant p;
    p.id = QStringLiteral("eml:person%1@acme.fr").arg(i);
    p.displayName = QStringLiteral("%1 Martin-%2").arg(first.at(i % first.size())).arg(i);
    p.kind = i == 0 ? Inhabitant::Kind::current : Inhabitant::Kind(i % 3);
    p.aliases = {AliasKey{AliasKey::Kind::email, QStringLiteral("person%1@acme.fr").arg(i)},
                 AliasKey{AliasKey::Kind::linearMember, QStringLiteral("lin-%1").arg(i)},
                 AliasKey{AliasKey::Kind::todoistAssignee, QStringLiteral("tdo-%1").arg(i)},
                 AliasKey{AliasKey::Kind::familyProfile, QStringLiteral("fam-%1").arg(i)},
                 AliasKey{AliasKey::Kind::name, QStringLiteral("personne %1").arg(i)}};
    p.links = LienTally{i % 40, i % 7, i % 3};
    people.append(p);
  }
  return people;
}

void BM_RosterFiltered(benchmark::State& state) {
  KingdomRosterModel model;
  model.setBook(book());
  model.toggleSortMode();
  model.setSearch(QStringLiteral("el"));  // Élodie, Gaëlle
  for (auto _ : state) benchmark::DoNotOptimize(model.filtered());
  state.counters["kept"] = double(model.filtered().size());
}
BENCHMARK(BM_RosterFiltered)->Unit(benchmark::kMillisecond);

}  // namespace
