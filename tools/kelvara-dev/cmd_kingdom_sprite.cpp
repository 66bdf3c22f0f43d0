// kingdom-sprite --seed TEXT: the sprite a person seeded by TEXT wears on
// the kingdom map when no guild profile tells theirs, and its index among
// the 24 character sprites, as {"asset":NAME,"index":N}.
#include <QJsonObject>

#include "rules/kingdom/kingdom_linear_sprite_resolver.h"
#include "tools/kelvara-dev/command.h"

namespace {

int runKingdomSprite(kelvara_dev::Invocation& call) {
  const QString seed = call.option(QStringLiteral("seed"));
  call.printJson(QJsonObject{{QStringLiteral("asset"), KingdomLinearSpriteResolver::fallbackSpriteAssetName(seed)},
                             {QStringLiteral("index"), KingdomLinearSpriteResolver::stableIndex(seed, 24)}});
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("kingdom-sprite", "kingdom-sprite --seed TEXT", runKingdomSprite)
