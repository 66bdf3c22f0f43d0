/*
 * Matches quest offers to actors by comparing normalised addresses and names. An offer is reduced
 * to a Giver and an actor to a Prepared, matchesPrepared compares the two, and bestGiver keeps the
 * matching actor with the smallest id. The public matches and giver run on these directly, while
 * assign tries the alias table first and falls back on bestGiver.
 */
#include "rules/kingdom/quest_offer_givers.h"

#include "rules/core/canonical_order.h"
#include "rules/core/text.h"
#include "rules/kingdom/alias_key.h"

namespace QuestOfferGivers {

namespace {

// Addresses compare canonically, so the normalised form is also NFC.
QString normalizedEmail(const QString& address) { return Text::nfc(AliasNormalization::email(address)); }

// Addresses that normalise to nothing are dropped, and those that normalise alike merge into one.
QSet<QString> emailSet(const Actor& actor) {
  QSet<QString> emails;
  for (const QString& address : actor.emails) {
    const QString normalized = normalizedEmail(address);
    if (!normalized.isEmpty()) emails.insert(normalized);
  }
  return emails;
}

// An actor with its addresses and name normalised once.
struct Prepared {
  // Borrowed, not owned: the list of actors must outlive this value and stay unchanged meanwhile.
  const Actor* actor;
  QSet<QString> emails;
  QString name;
};

Prepared prepared(const Actor& actor) { return {&actor, emailSet(actor), AliasNormalization::name(actor.name)}; }

// An offer's giver normalised once.
struct Giver {
  QString email;          // empty when none
  QString name;           // empty when none
  QString nameAsAddress;  // the name taken for an address, when it holds "@"
};

Giver giverOf(const QuestOffers::Offer& offer) {
  Giver giver;
  if (offer.giverEmail) giver.email = normalizedEmail(*offer.giverEmail);
  if (offer.giver) {
    giver.name = AliasNormalization::name(*offer.giver);
    // The "@" is looked for in the normalised name, but the address is made from the raw giver
    // text, so it goes through the same steps as the actors' addresses.
    if (giver.name.contains(QLatin1Char('@'))) giver.nameAsAddress = normalizedEmail(*offer.giver);
  }
  return giver;
}

// An address that matches nobody does not rule the actor out: the name is still tried. The empty
// checks keep a giver without a name from matching an actor without one.
bool matchesPrepared(const Giver& giver, const Prepared& actor) {
  if (!giver.email.isEmpty() && actor.emails.contains(giver.email)) return true;
  if (giver.name.isEmpty()) return false;
  if (!giver.nameAsAddress.isEmpty() && actor.emails.contains(giver.nameAsAddress)) return true;
  return giver.name == actor.name;
}

const Actor* bestGiver(const Giver& giver, const QList<Prepared>& actors) {
  const Actor* best = nullptr;
  for (const Prepared& actor : actors) {
    if (!matchesPrepared(giver, actor)) continue;
    // The comparison is strict, so of two matching actors with equal ids the earlier one stays.
    if (!best || Text::canonicalLess(actor.actor->id, best->id)) best = actor.actor;
  }
  return best;
}

}  // namespace

QString normalizedName(const QString& name) { return AliasNormalization::name(name); }

QStringList aliasKeys(const QuestOffers::Offer& offer) {
  QStringList keys;
  if (offer.giverEmail) {
    const QString email = normalizedEmail(*offer.giverEmail);
    if (!email.isEmpty()) keys.append(QStringLiteral("email:") + email);
  }
  if (offer.giver) {
    const QString name = normalizedName(*offer.giver);
    if (!name.isEmpty()) keys.append(QStringLiteral("name:") + name);
  }
  return keys;
}

bool matches(const QuestOffers::Offer& offer, const Actor& actor) {
  return matchesPrepared(giverOf(offer), prepared(actor));
}

std::optional<Actor> giver(const QuestOffers::Offer& offer, const QList<Actor>& actors) {
  // Every actor in the list is considered here, the current user's included; only assign leaves
  // that one out.
  QList<Prepared> described;
  described.reserve(actors.size());
  for (const Actor& actor : actors) described.append(prepared(actor));
  const Actor* best = bestGiver(giverOf(offer), described);
  if (!best) return std::nullopt;
  return *best;
}

Assignment assign(const QList<QuestOffers::Offer>& offers, const QList<Actor>& actors,
                  const QHash<QString, QString>& aliases) {
  // Each candidate normalised once, whatever the number of offers.
  QList<Prepared> candidates;
  QHash<QString, QString> candidateIDs;  // canonical id -> the id of the first candidate holding it
  for (const Actor& actor : actors) {
    // Skipped before both collections are filled, so neither an alias nor a match can lead to the
    // user's own actor.
    if (actor.isCurrentUser) continue;
    candidates.append(prepared(actor));
    const QString canonical = Text::nfc(actor.id);
    if (!candidateIDs.contains(canonical)) candidateIDs.insert(canonical, actor.id);
  }

  Assignment assignment;
  for (const QuestOffers::Offer& offer : offers) {
    std::optional<QString> actorID;
    // The address key comes before the name key. A key whose link leads to no candidate does not
    // end the search: the next key is tried, then the match by address or name.
    for (const QString& key : aliasKeys(offer)) {
      const auto linked = aliases.constFind(key);
      if (linked == aliases.cend()) continue;
      const auto candidate = candidateIDs.constFind(Text::nfc(*linked));
      if (candidate != candidateIDs.cend()) {
        // Takes the candidate's own spelling of the id rather than the alias table's, so byActor
        // is keyed by ids as the actors carry them.
        actorID = *candidate;
        break;
      }
    }
    if (!actorID) {
      if (const Actor* found = bestGiver(giverOf(offer), candidates)) actorID = found->id;
    }
    if (actorID) {
      assignment.byActor[*actorID].append(offer);
    } else {
      assignment.orphans.append(offer);
    }
  }
  return assignment;
}

}  // namespace QuestOfferGivers
