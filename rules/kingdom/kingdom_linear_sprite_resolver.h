#pragma once
// Which sprite a person other than the player wears on the kingdom map: the
// character of their guild profile when one describes them, else one of the
// 24 character sprites picked by a stable hash of a seed, the same on every
// rebuild, machine and language.
//
// Names and e-mail addresses are compared by key: trimmed of white space and
// line ends, then folded (case and accents off); an absent e-mail is empty.

#include <QList>
#include <QString>
#include <optional>

#include "rules/kingdom/kingdom_linear_sprite_profile.h"

namespace KingdomLinearSpriteResolver {

// In list order: the user's own flagged profile (for the user only), else
// the first whose e-mail key equals the person's non-empty one, else the
// first whose name key equals the person's non-empty one or matches it by
// first token (each profile tried both ways before the next).
std::optional<KingdomLinearSpriteProfile> matchingProfile(const QString& name, const std::optional<QString>& email,
                                                          bool isCurrentUser,
                                                          const QList<KingdomLinearSpriteProfile>& profiles);

// The first space-separated words of both, each at least 3 characters, one
// starting with the other: "Anne" matches "Anne-Sophie Martin", "Jo" nothing.
bool firstTokenMatches(const QString& a, const QString& b);

// FNV-1a 64 over the UTF-8 bytes of `seed`, unsigned, modulo `count`
// (0 when count < 1).
int stableIndex(const QString& seed, int count);

// "tovik_<mode>_<vocation>" of the 24 sprites, mode by mode, at stableIndex.
QString fallbackSpriteAssetName(const QString& seed);

}  // namespace KingdomLinearSpriteResolver
