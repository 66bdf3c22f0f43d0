/*
 * Builds a sprite name from mode and role, resolving a stored identifier first, so "Mage" in
 * fairyTale gives "tovik_fairyTale_erudit".
 */
#include "rules/quest/tovik_sprites.h"

#include "rules/quest/vocations.h"

namespace TovikSprites {

QString assetName(RPGMode mode, VocationRole role) {
  return QStringLiteral("tovik_%1_%2").arg(toString(mode), toString(role));
}

std::optional<QString> assetName(RPGMode mode, const std::optional<QString>& vocationId) {
  if (auto role = Vocations::role(vocationId)) return assetName(mode, *role);
  return std::nullopt;
}

}  // namespace TovikSprites
