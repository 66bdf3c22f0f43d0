#pragma once
// The inhabitants as one book: how the inhabitant store keeps them on disk and
// exchanges them with the shared key-value store.

#include <QJsonValue>
#include <QList>
#include <QSet>
#include <QString>

#include "rules/core/json.h"
#include "rules/kingdom/inhabitant.h"

struct InhabitantBook {
  QList<Inhabitant> inhabitants;  // in book order
  qint64 version = 0;             // local commits, merged as a maximum
  // Interactions already credited to reputation.
  QSet<QString> countedInteractions;

  bool operator==(const InhabitantBook&) const = default;
};

// "inhabitants" and "version" are required; a missing "countedInteractions"
// reads as an empty ledger. The ledger is written sorted by UTF-16 units.
QJsonValue toJson(const InhabitantBook& book);
template <>
InhabitantBook fromJson<InhabitantBook>(const QJsonValue& value, const QString& path);
