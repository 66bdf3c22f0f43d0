/*
 * Turns a surface into its text identifier; only the realm case reads the stored realm, the others
 * give fixed strings.
 */
#include "kingdom/core/kingdom_navigation_surface.h"

QString KingdomNavigationSurface::id() const {
  switch (case_) {
    case Case::realm:
      return toString(realm_);
    case Case::map:
      return QStringLiteral("map");
    case Case::worldBoss:
      return QStringLiteral("world-boss");
    case Case::tasks:
      return QStringLiteral("tasks");
    case Case::forge:
      return QStringLiteral("forge");
  }
  // Reached only when case_ holds none of the enumerators above.
  return {};
}
