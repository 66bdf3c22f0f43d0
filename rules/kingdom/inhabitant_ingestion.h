#pragma once
// What handing the people met in a snapshot to the inhabitants' book does:
// every person seen recorded (last seen at the given time), then each
// interaction not yet counted credited. It grows with the calendar, so it is
// worked out on a worker over a copy of the book and its ledger, and the
// store adopts the result only while its book is still the one it was worked
// out from (`revision`, the store's count of changes).

#include <QList>
#include <QSet>
#include <QString>

#include "rules/kingdom/inhabitant.h"
#include "rules/kingdom/inhabitant_observation.h"
#include "rules/kingdom/inhabitant_reputation_event.h"

struct InhabitantIngestion {
  qint64 revision = 0;
  QList<Inhabitant> inhabitants;
  QSet<QString> counted;
  // Whether an interaction was counted: the book is saved then even when no
  // tally moved.
  bool countedGrew = false;

  // `book` and `counted` as the store holds them at `revision`; `nowISO` the
  // time the people are last seen at.
  static InhabitantIngestion of(qint64 revision, const QList<Inhabitant>& book, const QSet<QString>& counted,
                                const QList<InhabitantObservation>& observations,
                                const QList<InhabitantReputationEvent>& reputation, const QString& nowISO);
};
