/*
 * Finds the picture of a realm's building by composing a file name from realm and stage and
 * searching the folders for it. image() walks down the stages through loadImage, which alone
 * touches the cache and its lock; resolvedStage and hasEveryFirstStage only ask resourceURL
 * whether a file exists. The folders are set at construction and only read afterwards, so those
 * lookups take no lock.
 */
#include "kingdom/map/kingdom_building_asset_resolver.h"

#include <QMutexLocker>

#include "app/ui/sprite_resources.h"
#include "rules/core/enum_coding.h"

namespace {

const char* stem(KingdomRealmID realm) {
  switch (realm) {
    case KingdomRealmID::family:
      return "family_village";
    case KingdomRealmID::personal:
      return "personal_portal";
    case KingdomRealmID::factions:
      return "factions_arena";
    case KingdomRealmID::reminders:
      return "reminders_bell";
    case KingdomRealmID::tickets:
      return "tickets_forge";
    case KingdomRealmID::deadlines:
      return "deadlines_castle";
  }
  return "";
}

}  // namespace

KingdomBuildingAssetResolver::KingdomBuildingAssetResolver(QStringList folders)
    : folders_(folders.isEmpty() ? SpriteResources::buildingFolders() : std::move(folders)) {}

// The local static is built on the first call, and C++ makes that happen once even if several
// threads arrive together.
KingdomBuildingAssetResolver& KingdomBuildingAssetResolver::shared() {
  static KingdomBuildingAssetResolver resolver;
  return resolver;
}

QString KingdomBuildingAssetResolver::assetName(KingdomRealmID realm, qint64 stageNumber) {
  return QStringLiteral("%1_level_%2_iso").arg(QLatin1String(stem(realm))).arg(stageNumber);
}

KingdomBuilding KingdomBuildingAssetResolver::building(KingdomRealmID realm) {
  switch (realm) {
    case KingdomRealmID::family:
      return KingdomBuilding::family;
    case KingdomRealmID::personal:
      return KingdomBuilding::personal;
    case KingdomRealmID::factions:
      return KingdomBuilding::factions;
    case KingdomRealmID::reminders:
      return KingdomBuilding::reminders;
    case KingdomRealmID::tickets:
      return KingdomBuilding::tickets;
    case KingdomRealmID::deadlines:
      return KingdomBuilding::deadlines;
  }
  return KingdomBuilding::family;
}

std::optional<QString> KingdomBuildingAssetResolver::resourceURL(const QString& name) const {
  return SpriteResources::find(name, folders_);
}

QImage KingdomBuildingAssetResolver::loadImage(const QString& name) {
  // Reading and decoding happen under the lock too: two threads asking for
  // the same picture decode it once.
  QMutexLocker locker(&lock_);
  if (const auto hit = cache_.constFind(name); hit != cache_.cend()) return *hit;
  const std::optional<QString> path = resourceURL(name);
  if (!path) return {};
  QImage picture(*path);
  if (picture.isNull()) return {};
  // Converted once, before it is kept: this is a format QPainter draws quickly, so later paints
  // need no conversion.
  picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  cache_.insert(name, picture);
  return picture;
}

// With files for stages 1 and 2, asking for level4 tries 4 and 3 in vain and returns 2. The lock
// is taken inside loadImage for each try; it is not recursive, so it must not be held here.
QImage KingdomBuildingAssetResolver::image(KingdomRealmID realm, KingdomBuildingStage stage) {
  for (qint64 n = KingdomBuildingStages::rawValue(stage); n >= 1; --n) {
    QImage picture = loadImage(assetName(realm, n));
    if (!picture.isNull()) return picture;
  }
  return {};
}

KingdomBuildingStage KingdomBuildingAssetResolver::resolvedStage(KingdomRealmID realm,
                                                                 KingdomBuildingStage stage) const {
  // Stops at 2 because level1 is the answer below that, with or without a file. Each n lies
  // between 2 and a real stage's number, so fromRawValue has a stage to give.
  for (qint64 n = KingdomBuildingStages::rawValue(stage); n >= 2; --n)
    if (resourceURL(assetName(realm, n))) return *KingdomBuildingStages::fromRawValue(n);
  return KingdomBuildingStage::level1;
}

bool KingdomBuildingAssetResolver::hasEveryFirstStage() const {
  for (const KingdomRealmID realm : allCases<KingdomRealmID>())
    if (!resourceURL(assetName(realm, 1))) return false;
  return true;
}
