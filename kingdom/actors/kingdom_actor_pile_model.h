#pragma once
// What the pile of a crowded realm shows: up to three overlapping sprite
// tiles of the first actors, the count of every actor of the pile, and the
// texts of its tooltip and list. The host chooses the actors and their
// order; nothing is sorted here.

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include "kingdom/actors/kingdom_map_actor.h"

struct KingdomActorPileModel {
  static constexpr QSizeF kMarkerSize{58, 46};
  static constexpr int kMaxTiles = 3;
  static constexpr double kTileSide = 30;
  static constexpr double kTileSprite = 28;
  static constexpr double kListWidth = 232;
  static constexpr double kListMaxHeight = 220;  // the rows scroll beyond
  static constexpr const char* kFallbackEmoji = "🧙";

  KingdomRealmID realm = KingdomRealmID::family;
  QList<KingdomMapActor> actors;

  struct Tile {
    QString actorID;
    std::optional<QString> spriteAssetName;
    QPointF offset;  // from the centre of the tile stack; later tiles are drawn over earlier ones
  };
  // Tile i of n: x = 10·i − 5·(n − 1), y = −4·i.
  QList<Tile> tiles() const;
  // "+" and the number of every actor of the pile, not only those beyond the tiles.
  QString countText() const;
  // "Autres habitants · 7": the tooltip and the accessible name.
  QString helpText() const;
  QString accessibilityID() const;  // "actor-pile-" and the realm's raw value
  static QString headerSymbol(KingdomRealmID realm);
};
