#include "rules/kingdom/quest_offer_givers.h"

#include "rules/core/canonical_order.h"
#include "rules/core/text.h"
#include "rules/kingdom/alias_key.h"

namespace QuestOfferGivers {

namespace {

// Addresses compare canonically, so the normalised form is also NFC.
QString normalizedEmail(const QString& address) { return Text::nfc(AliasNormalization::email(address)); }

QSet<QString> emailSet(const Actor& actor) {
  QSet<QString> emails;
  for (const QString& address : actor.emails) {
    const QString normalized = normalizedEmail(address);
    if (!normalized.isEmpty()) emails.insert(normalized);
  }
  return emails;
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
  const QSet<QString> emails = emailSet(actor);
  if (offer.giverEmail) {
    const QString email = normalizedEmail(*offer.giverEmail);
    if (!email.isEmpty() && emails.contains(email)) return true;
  }
  if (!offer.giver) return false;
  const QString name = normalizedName(*offer.giver);
  if (name.isEmpty()) return false;
  if (name.contains(QLatin1Char('@')) && emails.contains(normalizedEmail(*offer.giver))) return true;
  return name == normalizedName(actor.name);
}

std::optional<Actor> giver(const QuestOffers::Offer& offer, const QList<Actor>& actors) {
  const Actor* best = nullptr;
  for (const Actor& actor : actors) {
    if (!matches(offer, actor)) continue;
    if (!best || Text::canonicalLess(actor.id, best->id)) best = &actor;
  }
  if (!best) return std::nullopt;
  return *best;
}

Assignment assign(const QList<QuestOffers::Offer>& offers, const QList<Actor>& actors,
                  const QHash<QString, QString>& aliases) {
  QList<Actor> candidates;
  QHash<QString, QString> candidateIDs;  // canonical id -> the id of the first candidate holding it
  for (const Actor& actor : actors) {
    if (actor.isCurrentUser) continue;
    candidates.append(actor);
    const QString canonical = Text::nfc(actor.id);
    if (!candidateIDs.contains(canonical)) candidateIDs.insert(canonical, actor.id);
  }

  Assignment assignment;
  for (const QuestOffers::Offer& offer : offers) {
    std::optional<QString> actorID;
    for (const QString& key : aliasKeys(offer)) {
      const auto linked = aliases.constFind(key);
      if (linked == aliases.cend()) continue;
      const auto candidate = candidateIDs.constFind(Text::nfc(*linked));
      if (candidate != candidateIDs.cend()) {
        actorID = *candidate;
        break;
      }
    }
    if (!actorID) {
      if (const auto found = giver(offer, candidates)) actorID = found->id;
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
