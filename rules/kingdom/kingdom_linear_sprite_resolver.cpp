/*
 * Offers two separate routes to a sprite, neither of which calls the other. One walks the profile
 * list up to three times, by user flag, e-mail and name, and returns a copy of the first hit. The
 * other hashes a seed into a mode and a vocation.
 */
#include "rules/kingdom/kingdom_linear_sprite_resolver.h"

#include "rules/core/fnv1a_wide.h"
#include "rules/core/text.h"
#include "rules/quest/tovik_sprites.h"

namespace KingdomLinearSpriteResolver {
namespace {

QString key(const QString& text) { return Text::fold(Text::trimWhitespaceAndNewlines(text)); }

// Only the space separates words; a hyphen does not, so "anne-sophie martin" gives "anne-sophie".
QString firstToken(const QString& text) {
  const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
  return words.isEmpty() ? QString() : words.first();
}

}  // namespace

std::optional<KingdomLinearSpriteProfile> matchingProfile(const QString& name, const std::optional<QString>& email,
                                                          bool isCurrentUser,
                                                          const QList<KingdomLinearSpriteProfile>& profiles) {
  if (isCurrentUser) {
    for (const KingdomLinearSpriteProfile& profile : profiles)
      if (profile.isCurrentUser) return profile;
  }
  const QString mail = key(email.value_or(QString()));
  // Without this check a person with no e-mail would match the first profile that has none, both
  // keys being empty.
  if (!mail.isEmpty()) {
    for (const KingdomLinearSpriteProfile& profile : profiles)
      if (key(profile.email.value_or(QString())) == mail) return profile;
  }
  const QString person = key(name);
  if (person.isEmpty()) return std::nullopt;
  for (const KingdomLinearSpriteProfile& profile : profiles) {
    const QString other = key(profile.name);
    // Equality is tried as well because the token match refuses short names such as "jo".
    if (other == person || firstTokenMatches(other, person)) return profile;
  }
  return std::nullopt;
}

bool firstTokenMatches(const QString& a, const QString& b) {
  const QString first = firstToken(a), second = firstToken(b);
  // This also stops empty words, which would otherwise be a prefix of everything.
  if (Text::graphemeCount(first) < 3 || Text::graphemeCount(second) < 3) return false;
  return first.startsWith(second) || second.startsWith(first);
}

int stableIndex(const QString& seed, int count) {
  if (count < 1) return 0;
  // The remainder is taken on the unsigned 64-bit hash before narrowing; narrowing first could
  // make it negative.
  return int(Hashing::fnv1aWide(seed) % std::uint64_t(count));
}

QString fallbackSpriteAssetName(const QString& seed) {
  const QList<RPGMode> modes = allCases<RPGMode>();
  const QList<VocationRole> roles = allCases<VocationRole>();
  const int index = stableIndex(seed, int(modes.size() * roles.size()));
  // With six modes of four vocations, index 21 is mode 5, vocation 1. Reordering either enum would
  // give people other sprites.
  return TovikSprites::assetName(modes.at(index / roles.size()), roles.at(index % roles.size()));
}

}  // namespace KingdomLinearSpriteResolver
