#pragma once
// The pictures of the six realm buildings, five stages each, named
// "<stem>_level_<n>_iso": which stage has art, which stage is shown, and the
// decoded pictures, kept once loaded. Any of the thirty may be missing; a
// missing stage falls back to the highest lower one.
//
// Misses are not remembered (a picture that arrives later is found), and the
// pictures kept are guarded by a lock, so any thread may ask.

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QStringList>
#include <optional>

#include "kingdom/core/kingdom_realm_id.h"
#include "rules/kingdom/kingdom_building.h"

class KingdomBuildingAssetResolver {
 public:
  // `folders` in the order they are searched (the buildings' own folders,
  // then the root, by default).
  explicit KingdomBuildingAssetResolver(QStringList folders = {});

  static KingdomBuildingAssetResolver& shared();

  // "factions_arena_level_3_iso" for (factions, 3).
  static QString assetName(KingdomRealmID realm, qint64 stageNumber);
  static KingdomBuilding building(KingdomRealmID realm);

  // The file's resource path, or nothing.
  std::optional<QString> resourceURL(const QString& name) const;
  // The picture of the stage, else of the highest lower stage that loads; a
  // null image when none does.
  QImage image(KingdomRealmID realm, KingdomBuildingStage stage);
  // The stage whose file exists, going down from `stage` to 2; else level1.
  // Files are only looked for, not decoded.
  KingdomBuildingStage resolvedStage(KingdomRealmID realm, KingdomBuildingStage stage) const;
  // Whether every realm's first stage has a file: the map then draws its
  // buildings as sprites.
  bool hasEveryFirstStage() const;

  // Kept after the first successful decode; a null image for a miss.
  QImage loadImage(const QString& name);

 private:
  QStringList folders_;
  QMutex lock_;
  QHash<QString, QImage> cache_;
};
