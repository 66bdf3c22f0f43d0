#pragma once
// Offers and people of the contract board for the tests: a Linear ticket's
// offer and an inhabitant of the map its giver can be tied to.

#include <optional>

#include "kingdom/actors/kingdom_map_actor.h"
#include "rules/kingdom/quest_offers.h"

inline QuestOffers::Offer ticketFrom(int n, std::optional<QString> giver) {
  QuestOffers::Offer offer;
  offer.id = QStringLiteral("linear:%1").arg(n);
  offer.kind = QuestOffers::Kind::ticket;
  offer.title = QStringLiteral("Ticket %1").arg(n);
  offer.giver = std::move(giver);
  offer.reference = QStringLiteral("ENG-%1").arg(n);
  return offer;
}

inline KingdomMapActor inhabitant(const char* id, const char* name) {
  KingdomMapActor actor;
  actor.id = QString::fromLatin1(id);
  actor.displayName = QString::fromUtf8(name);
  return actor;
}
