#include "rules/kingdom/inhabitant_ingestion.h"

#include "rules/kingdom/inhabitant_registry.h"
#include "rules/kingdom/reputation_ledger.h"

InhabitantIngestion InhabitantIngestion::of(qint64 revision, const QList<Inhabitant>& book,
                                            const QSet<QString>& counted,
                                            const QList<InhabitantObservation>& observations,
                                            const QList<InhabitantReputationEvent>& reputation,
                                            const QString& nowISO) {
  InhabitantIngestion out{revision, book, counted, false};
  for (const InhabitantObservation& seen : observations)
    InhabitantRegistry::upsert(seen.keys, seen.displayName, seen.kind, nowISO, out.inhabitants);

  QList<ReputationLedger::Contribution> contributions;
  contributions.reserve(reputation.size());
  for (const InhabitantReputationEvent& event : reputation) {
    contributions.append({event.interactionID, event.keys, event.sharedMeetings, event.coHandledTickets,
                          event.completedForYou});
  }
  // The ledger stays whole: a window holds far more interactions than the
  // shared copy keeps, and an id left out would be credited again at the
  // next ingest. Only ids are ever added, so its size tells whether it grew.
  const qsizetype before = out.counted.size();
  ReputationLedger::ingest(contributions, out.inhabitants, out.counted);
  out.countedGrew = out.counted.size() != before;
  return out;
}
