#include "rules/kingdom/reputation_ledger.h"

#include <algorithm>

#include "rules/core/saturating.h"
#include "rules/kingdom/inhabitant_registry.h"

namespace ReputationLedger {

void apply(const QList<Contribution>& contributions, QList<Inhabitant>& inhabitants, QSet<QString>& counted) {
  using Numeric::saturatingAdd;
  for (const Contribution& contribution : contributions) {
    if (counted.contains(contribution.id)) continue;
    const auto person = InhabitantRegistry::resolve(contribution.keys, inhabitants);
    if (!person) continue;
    auto it = std::find_if(inhabitants.begin(), inhabitants.end(),
                           [&](const Inhabitant& inhabitant) { return inhabitant.id == person->id; });
    if (it == inhabitants.end()) continue;
    LienTally& links = it->links;
    links.sharedMeetings = saturatingAdd(links.sharedMeetings, contribution.sharedMeetings);
    links.coHandledTickets = saturatingAdd(links.coHandledTickets, contribution.coHandledTickets);
    links.completedForYou = saturatingAdd(links.completedForYou, contribution.completedForYou);
    counted.insert(contribution.id);
  }
}

void ingest(const QList<Contribution>& contributions, QList<Inhabitant>& inhabitants,
            QSet<QString>& counted) {
  if (counted.isEmpty()) {
    for (Inhabitant& inhabitant : inhabitants) inhabitant.links = LienTally{};
  }
  apply(contributions, inhabitants, counted);
}

}  // namespace ReputationLedger
