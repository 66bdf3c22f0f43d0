/*
 * Adds contributions to the tallies of the inhabitants they name and records each credited id. The
 * caller owns both the inhabitants and the counted set, which are changed in place and must be
 * kept together: the set tells which interactions the tallies already contain.
 */
#include "rules/kingdom/reputation_ledger.h"

#include <QHash>
#include <algorithm>
#include <optional>

#include "rules/core/saturating.h"
#include "rules/kingdom/inhabitant_registry.h"

namespace ReputationLedger {

void apply(const QList<Contribution>& contributions, QList<Inhabitant>& inhabitants, QSet<QString>& counted) {
  using Numeric::saturatingAdd;
  // No alias changes during the pass, so keys written alike resolve alike:
  // each is resolved once, a calendar's meetings naming the same few people
  // over and over (normalising the keys is what costs).
  QHash<QString, std::optional<QString>> resolvedIDs;
  // The cache key holds each alias key's kind and text, closed by control characters, so equal
  // text of another kind gets its own entry. A person not found is cached as well, which spares a
  // second lookup.
  const auto resolvedID = [&](const QList<AliasKey>& keys) {
    QString written;
    for (const AliasKey& key : keys)
      written += QString::number(int(key.kind)) + QChar(0x1f) + key.value + QChar(0x1e);
    auto found = resolvedIDs.constFind(written);
    if (found == resolvedIDs.cend()) {
      const std::optional<Inhabitant> person = InhabitantRegistry::resolve(keys, inhabitants);
      found = resolvedIDs.insert(written, person ? std::optional<QString>(person->id) : std::nullopt);
    }
    return *found;
  };
  for (const Contribution& contribution : contributions) {
    // The set grows during the pass, so an id repeated within one batch is skipped too.
    if (counted.contains(contribution.id)) continue;
    const std::optional<QString> person = resolvedID(contribution.keys);
    if (!person) continue;
    auto it = std::find_if(inhabitants.begin(), inhabitants.end(),
                           [&](const Inhabitant& inhabitant) { return inhabitant.id == *person; });
    if (it == inhabitants.end()) continue;
    LienTally& links = it->links;
    links.sharedMeetings = saturatingAdd(links.sharedMeetings, contribution.sharedMeetings);
    links.coHandledTickets = saturatingAdd(links.coHandledTickets, contribution.coHandledTickets);
    links.completedForYou = saturatingAdd(links.completedForYou, contribution.completedForYou);
    // Recorded only after the credit; the skips above leave the id open for a later call.
    counted.insert(contribution.id);
  }
}

void ingest(const QList<Contribution>& contributions, QList<Inhabitant>& inhabitants,
            QSet<QString>& counted) {
  // Without this reset, an emptied set would let old interactions be credited on top of their
  // earlier amounts.
  if (counted.isEmpty()) {
    for (Inhabitant& inhabitant : inhabitants) inhabitant.links = LienTally{};
  }
  apply(contributions, inhabitants, counted);
}

}  // namespace ReputationLedger
