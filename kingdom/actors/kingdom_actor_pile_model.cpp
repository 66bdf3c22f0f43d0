#include "kingdom/actors/kingdom_actor_pile_model.h"

#include "kingdom/map/kingdom_map_building_hotspot.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

QList<KingdomActorPileModel::Tile> KingdomActorPileModel::tiles() const {
  const qsizetype n = std::min<qsizetype>(actors.size(), kMaxTiles);
  QList<Tile> shown;
  for (qsizetype i = 0; i < n; ++i) {
    const KingdomMapActor& actor = actors.at(i);
    shown.append({actor.id, actor.spriteAssetName, QPointF(10.0 * double(i) - 5.0 * double(n - 1), -4.0 * double(i))});
  }
  return shown;
}

QString KingdomActorPileModel::countText() const {
  return Format::format(Loc::text("+%lld"), {qint64(actors.size())});
}

QString KingdomActorPileModel::helpText() const {
  return Loc::text("Autres habitants") + QStringLiteral(" · ") + QString::number(actors.size());
}

QString KingdomActorPileModel::accessibilityID() const { return QStringLiteral("actor-pile-") + toString(realm); }

QString KingdomActorPileModel::headerSymbol(KingdomRealmID realm) {
  // The realm's own symbol, as its building shows it.
  return KingdomMapBuildingHotspot::symbol(realm);
}
