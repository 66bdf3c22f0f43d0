#pragma once
// The subject of a connect-a-source panel: one zone of the kingdom, or the
// welcome over the whole map. Each has a dismissal key, shared by every
// screen that leads to the zone (the forge and the tickets realm share
// "tickets", the task map and the family realm "family").

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

#include "kingdom/core/kingdom_realm_id.h"
#include "kingdom/onboarding/kingdom_zone_connections.h"
#include "kingdom/onboarding/kingdom_zone_onboarding_source.h"

class KingdomZoneOnboardingContext {
 public:
  static KingdomZoneOnboardingContext realm(KingdomRealmID realm) {
    return KingdomZoneOnboardingContext(realm);
  }
  static KingdomZoneOnboardingContext welcome() { return KingdomZoneOnboardingContext(std::nullopt); }

  // The zone; none for the welcome.
  const std::optional<KingdomRealmID>& zone() const { return realm_; }
  bool isWelcome() const { return !realm_; }

  QString title() const;
  QString conceptText() const;
  QString dismissTitle() const;
  QList<KingdomZoneOnboardingSource> sources() const;
  QString dismissalKey() const;
  // The symbol name of the header's icon.
  QString symbol() const;

  bool operator==(const KingdomZoneOnboardingContext&) const = default;

  // Where the user is, as far as the choice of panel goes. The world-boss
  // map counts as the kingdom map.
  struct Surface {
    bool isForgeOpen = false;
    bool isTaskMapOpen = false;
    std::optional<KingdomRealmID> activeRealm;
  };
  // The panel due on `surface`, if any: a zone none of whose sources is
  // connected, or the welcome while nothing at all is; never one dismissed.
  static std::optional<KingdomZoneOnboardingContext> due(const Surface& surface,
                                                         const KingdomZoneConnections& connections,
                                                         const QSet<QString>& dismissed);

 private:
  explicit KingdomZoneOnboardingContext(std::optional<KingdomRealmID> realm) : realm_(realm) {}

  std::optional<KingdomRealmID> realm_;
};
