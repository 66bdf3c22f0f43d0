/*
 * Finds a profile's sprite by decoding its mode and passing any non-empty vocation on to
 * TovikSprites::assetName, which turns down unknown ones.
 */
#include "rules/kingdom/kingdom_linear_sprite_profile.h"

#include "rules/quest/tovik_sprites.h"

std::optional<QString> KingdomLinearSpriteProfile::spriteAssetName() const {
  if (vocation.isEmpty()) return std::nullopt;
  return TovikSprites::assetName(fromString<RPGMode>(modeRaw).value_or(RPGMode::heroicPapa),
                                   std::optional<QString>(vocation));
}
