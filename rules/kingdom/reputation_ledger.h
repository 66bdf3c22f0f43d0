#pragma once
// Credits interactions to the inhabitants' bonds exactly once, by interaction id.

#include <QList>
#include <QSet>
#include <QString>

#include "rules/kingdom/alias_key.h"
#include "rules/kingdom/inhabitant.h"

namespace ReputationLedger {

struct Contribution {
  QString id;  // the interaction, unique per interaction
  QList<AliasKey> keys;
  qint64 sharedMeetings = 0;
  qint64 coHandledTickets = 0;
  qint64 completedForYou = 0;

  bool operator==(const Contribution&) const = default;
};

// In order: an id already counted is skipped; one whose person resolves to
// nobody is skipped without being recorded, so a later call can credit it once
// the person exists; otherwise the amounts go to the first inhabitant with the
// resolved id and the id is counted (even when all amounts are zero).
void apply(const QList<Contribution>& contributions, QList<Inhabitant>& inhabitants, QSet<QString>& counted);

// The ingest of a batch: when nothing has been counted yet, every tally is set
// back to zero first, so that the tallies always match the interactions
// counted; then the contributions are applied.
void ingest(const QList<Contribution>& contributions, QList<Inhabitant>& inhabitants, QSet<QString>& counted);

}  // namespace ReputationLedger
