#pragma once
// The rows of the cosmetics catalog, before localisation.

#include <QList>

#include "rules/kingdom/kingdom_cosmetics.h"

namespace KingdomCosmetics {

struct CatalogRow {
  const char* id;
  Kind kind;
  const char* spriteName;
  double speed;
  Metric metric;
  qint64 threshold;
  const char* frenchName;   // UTF-8
  const char* frenchStory;  // UTF-8
};

const QList<CatalogRow>& catalogRows();

}  // namespace KingdomCosmetics
