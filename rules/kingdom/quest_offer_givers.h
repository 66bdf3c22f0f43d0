#pragma once
// Which actor on the kingdom map hands over which quest offer: the user's own
// links first (the alias table), then the giver's e-mail address or name.
// The user's own actor never gives an offer; offers nobody gives stay orphans.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "rules/kingdom/quest_offers.h"

namespace QuestOfferGivers {

struct Actor {
  QString id;
  QString name;
  QSet<QString> emails;
  bool isCurrentUser = false;
  bool operator==(const Actor&) const = default;
};

struct Assignment {
  QHash<QString, QList<QuestOffers::Offer>> byActor;  // only actors with offers, offers in input order
  QList<QuestOffers::Offer> orphans;
  bool operator==(const Assignment&) const = default;
};

// Folded for case and accents, white space runs collapsed to one space, ends trimmed.
QString normalizedName(const QString& name);

// "email:" + the normalised giver address, then "name:" + the normalised giver
// name, each only when not empty. The alias table maps these keys to actor ids.
QStringList aliasKeys(const QuestOffers::Offer& offer);

// By address first; a giver name containing "@" is taken for an address; else by name.
bool matches(const QuestOffers::Offer& offer, const Actor& actor);

// The matching actor with the smallest id (canonical scalar order; first in the list on equal ids).
std::optional<Actor> giver(const QuestOffers::Offer& offer, const QList<Actor>& actors);

// An alias pointing at the user's own actor or at nobody on the map is passed over.
Assignment assign(const QList<QuestOffers::Offer>& offers, const QList<Actor>& actors,
                  const QHash<QString, QString>& aliases);

}  // namespace QuestOfferGivers
