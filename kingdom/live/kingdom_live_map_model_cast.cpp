// The two finishing steps of the live map's cast: givers of pending offers
// who are known inhabitants get an actor of their own, and guild colleagues
// wear their character's name and sprite.
#include <algorithm>

#include "kingdom/live/kingdom_live_map_model.h"
#include "rules/core/text.h"
#include "rules/kingdom/inhabitant_registry.h"
#include "rules/kingdom/kingdom_linear_sprite_resolver.h"
#include "rules/kingdom/kingdom_live_layout.h"
#include "rules/kingdom/quest_offer_givers.h"

namespace {

const QString kEmailPrefix = QStringLiteral("email:");

// A QSet has no fixed iteration order, so anything that takes the first address, or tries them in
// turn, needs this sort to give the same answer on each run.
QStringList sortedScalars(const QSet<QString>& texts) {
  QStringList sorted(texts.cbegin(), texts.cend());
  std::sort(sorted.begin(), sorted.end(), Text::scalarLess);
  return sorted;
}

// Who stands on the map already: every address and folded name of the cast.
struct Cast {
  QSet<QString> addresses;
  QSet<QString> foldedNames;

  // Uses the same normalisation as the caller of has, which expects a name already folded.
  void add(const KingdomMapActor& actor) {
    addresses.unite(KingdomLiveMapModel::emails(actor.emailKeys));
    foldedNames.insert(KingdomActorIdentity::normalized(actor.displayName));
  }
  // One shared address or an equal name is enough. The empty-name test stops a nameless inhabitant
  // from being taken for a nameless actor already in the cast.
  bool has(const QSet<QString>& inhabitantAddresses, const QString& foldedName) const {
    return addresses.intersects(inhabitantAddresses) || (!foldedName.isEmpty() && foldedNames.contains(foldedName));
  }
};

}  // namespace

QSet<QString> KingdomLiveMapModel::emails(const QSet<QString>& emailKeys) {
  QSet<QString> addresses;
  for (const QString& key : emailKeys) {
    if (key.startsWith(kEmailPrefix)) addresses.insert(key.mid(kEmailPrefix.size()));
  }
  return addresses;
}

// Lets QuestOfferGivers match the offers against the present cast, then works through the orphans
// it returns. Each is resolved to an inhabitant, checked against the cast and, if new, given an
// actor; the original actors keep their order and content.
QList<KingdomMapActor> KingdomLiveMapModel::promotingOfferGivers(
    const QList<KingdomMapActor>& actors, const QList<QuestOffers::Offer>& offers,
    const QList<Inhabitant>& inhabitants, const QList<KingdomLinearSpriteProfile>& spriteProfiles) {
  if (offers.isEmpty()) return actors;
  QList<QuestOfferGivers::Actor> described;
  described.reserve(actors.size());
  for (const KingdomMapActor& actor : actors)
    described.append({actor.id, actor.displayName, emails(actor.emailKeys), actor.isCurrentUser});
  const QList<QuestOffers::Offer> orphans = QuestOfferGivers::assign(offers, described, {}).orphans;
  if (orphans.isEmpty()) return actors;

  // Counts who already lives in each realm so that promoted givers take the following places. With
  // three actors at home in tickets, the first giver gets index 3 and a total of 4, the next index
  // 4 and a total of 5.
  QMap<KingdomRealmID, int> perRealm;
  Cast known;
  for (const KingdomMapActor& actor : actors) {
    perRealm[actor.homeRealm] += 1;
    known.add(actor);
  }
  QSet<QString> promoted;
  QList<KingdomMapActor> cast = actors;
  for (const QuestOffers::Offer& offer : orphans) {
    // The address goes in before the name. Either may be absent or yield no key, and an offer left
    // with no key promotes nobody.
    QList<AliasKey> keys;
    if (offer.giverEmail) {
      if (std::optional<AliasKey> key = AliasKey::email(*offer.giverEmail)) keys.append(*key);
    }
    if (offer.giver) {
      if (std::optional<AliasKey> key = AliasKey::name(*offer.giver)) keys.append(*key);
    }
    if (keys.isEmpty()) continue;
    const std::optional<Inhabitant> inhabitant = InhabitantRegistry::resolve(keys, inhabitants);
    // Several orphan offers from one inhabitant produce a single actor.
    if (!inhabitant || promoted.contains(inhabitant->id)) continue;

    QSet<QString> addresses;
    for (const AliasKey& alias : inhabitant->aliases) {
      if (alias.kind == AliasKey::Kind::email) addresses.insert(alias.value);
    }
    // The cast includes givers added earlier in this loop, so two inhabitants sharing an address
    // or a folded name do not both get an actor.
    if (known.has(addresses, KingdomActorIdentity::normalized(inhabitant->displayName))) continue;

    KingdomMapActor giver;
    giver.id = inhabitant->id;
    giver.displayName = inhabitant->displayName;
    giver.homeRealm =
        inhabitant->kind == Inhabitant::Kind::family ? KingdomRealmID::family : KingdomRealmID::tickets;
    const int index = perRealm[giver.homeRealm]++;
    giver.homePoint = giver.homeRealm == KingdomRealmID::family
                          ? KingdomLiveLayout::familyProfilePosition(index)
                          : KingdomLiveLayout::linearPersonPosition(index, index + 1, QStringLiteral("active"));
    const QStringList sortedAddresses = sortedScalars(addresses);
    for (const QString& address : sortedAddresses) giver.emailKeys.insert(kEmailPrefix + address);
    // Signals can reach the giver by address or by inhabitant id, while emailKeys keeps to
    // addresses, which emails and the guild lookup rely on.
    giver.signalKeys = giver.emailKeys;
    giver.signalKeys.insert(inhabitant->id);
    // The lowest address in scalar order, so an inhabitant with several is matched to a sprite
    // profile the same way each time.
    const std::optional<QString> firstAddress =
        sortedAddresses.isEmpty() ? std::nullopt : std::optional<QString>(sortedAddresses.first());
    const std::optional<KingdomLinearSpriteProfile> profile =
        KingdomLinearSpriteResolver::matchingProfile(inhabitant->displayName, firstAddress, false, spriteProfiles);
    giver.spriteAssetName = profile && profile->spriteAssetName()
                                ? *profile->spriteAssetName()
                                : KingdomLinearSpriteResolver::fallbackSpriteAssetName(
                                      inhabitant->id + u'|' + inhabitant->displayName);
    // Both records must be updated along with the cast, or a later offer could add the same giver
    // again.
    known.add(giver);
    cast.append(giver);
    promoted.insert(inhabitant->id);
  }
  return cast;
}

QList<KingdomMapActor> KingdomLiveMapModel::enrichingFromGuild(const QList<KingdomMapActor>& actors,
                                                               const MemberLookup& memberProfile) {
  // Calling an empty std::function throws, so a missing lookup leaves the actors as they were.
  if (!memberProfile) return actors;
  QList<KingdomMapActor> enriched = actors;
  for (KingdomMapActor& actor : enriched) {
    if (actor.isCurrentUser) continue;
    const QSet<QString> addresses = emails(actor.emailKeys);
    // An actor without an address is left alone; the guild is never searched by name.
    if (addresses.isEmpty()) continue;
    // In scalar order, so that an actor matching two members always gets the same one.
    const std::optional<GuildMemberProfile> member = memberProfile(sortedScalars(addresses));
    if (!member) continue;
    const QString name = Text::trimWhitespaceAndNewlines(member->tovikName);
    // Name and sprite are replaced independently: a member with a blank character name can still
    // give the sprite, and the reverse.
    if (!name.isEmpty()) actor.displayName = name;
    if (member->spriteAssetName) actor.spriteAssetName = member->spriteAssetName;
  }
  return enriched;
}
