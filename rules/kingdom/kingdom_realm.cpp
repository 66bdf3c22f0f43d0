/*
 * Builds the list of forcible realms on the first call and shares it by reference afterwards.
 */
#include "rules/kingdom/kingdom_realm.h"

const QList<KingdomRealm>& forcibleRealms() {
  static const QList<KingdomRealm> realms{KingdomRealm::family, KingdomRealm::personal, KingdomRealm::tickets,
                                          KingdomRealm::deadlines};
  return realms;
}
