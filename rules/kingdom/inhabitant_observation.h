#pragma once
// One person seen in one source: the keys that source knows them by, the
// name to show and what they are to the user. Not persisted.

#include <QList>
#include <QString>

#include "rules/kingdom/alias_key.h"
#include "rules/kingdom/inhabitant.h"

struct InhabitantObservation {
  QList<AliasKey> keys;
  QString displayName;
  Inhabitant::Kind kind = Inhabitant::Kind::external;

  bool operator==(const InhabitantObservation&) const = default;
};
