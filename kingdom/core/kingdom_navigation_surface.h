#pragma once
// What the kingdom shows full screen: one realm, the map, the world boss,
// the household task map or the ticket forge.

#include <QString>

#include "kingdom/core/kingdom_realm_id.h"

class KingdomNavigationSurface {
 public:
  enum class Case { realm, map, worldBoss, tasks, forge };

  static KingdomNavigationSurface realm(KingdomRealmID realm) { return {Case::realm, realm}; }
  static KingdomNavigationSurface map() { return {Case::map}; }
  static KingdomNavigationSurface worldBoss() { return {Case::worldBoss}; }
  static KingdomNavigationSurface tasks() { return {Case::tasks}; }
  static KingdomNavigationSurface forge() { return {Case::forge}; }

  Case surfaceCase() const { return case_; }
  // The realm shown; only meaningful for Case::realm.
  KingdomRealmID shownRealm() const { return realm_; }

  // The realm's raw value, else "map", "world-boss", "tasks" or "forge": no
  // realm is named like the other four, so the ten identifiers are distinct.
  QString id() const;

  // The same case and, for a realm, the same realm.
  bool operator==(const KingdomNavigationSurface& other) const {
    return case_ == other.case_ && (case_ != Case::realm || realm_ == other.realm_);
  }

 private:
  KingdomNavigationSurface(Case surfaceCase, KingdomRealmID realm = KingdomRealmID::family)
      : case_(surfaceCase), realm_(realm) {}

  Case case_;
  KingdomRealmID realm_;
};
