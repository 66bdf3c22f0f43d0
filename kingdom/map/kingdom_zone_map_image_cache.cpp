/*
 * Finds pictures by name, decodes them and keeps the outcome, a failure included. image() and
 * readable() share one lock: each looks in the maps under it, does its file work without it, then
 * locks again to store the answer.
 */
#include "kingdom/map/kingdom_zone_map_image_cache.h"

#include <QImageReader>
#include <QMutexLocker>

#include "app/ui/sprite_resources.h"

KingdomZoneMapImageCache::KingdomZoneMapImageCache(Loader loader) : loader_(std::move(loader)) {
  // An empty loader means the sprite folders.
  if (!loader_) loader_ = [](const QString& name) { return loadImage(name); };
}

KingdomZoneMapImageCache& KingdomZoneMapImageCache::shared() {
  static KingdomZoneMapImageCache cache;
  return cache;
}

std::optional<QImage> KingdomZoneMapImageCache::loadImage(const QString& name, const QStringList& folders) {
  const std::optional<QString> path = SpriteResources::find(name, folders);
  if (!path) return std::nullopt;
  const QImage decoded(*path);
  if (decoded.isNull()) return std::nullopt;
  // Premultiplied: the format the painters blend fastest.
  return decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

std::optional<QImage> KingdomZoneMapImageCache::loadImage(const QString& name) {
  return loadImage(name, SpriteResources::spriteFolders());
}

std::optional<QImage> KingdomZoneMapImageCache::image(const QString& name) {
  {
    const QMutexLocker locker(&lock_);
    // A kept nullopt is a hit too: a name that failed is not loaded again.
    if (const auto hit = cache_.constFind(name); hit != cache_.cend()) return *hit;
  }
  // Loaded outside the lock: the interface thread never waits for a decode
  // of the pool.
  std::optional<QImage> loaded = loader_(name);
  const QMutexLocker locker(&lock_);
  // Two threads may both miss and load the same name. The first to store wins and the other's copy
  // is dropped, so both return one picture with one cache key, by which scaledPicture() recognises
  // it.
  if (const auto hit = cache_.constFind(name); hit != cache_.cend()) return *hit;
  return *cache_.insert(name, std::move(loaded));
}

bool KingdomZoneMapImageCache::holds(const QString& name) const {
  QMutexLocker locker(&lock_);
  return cache_.contains(name);
}

bool KingdomZoneMapImageCache::readable(const QString& name) {
  return readable(name, SpriteResources::spriteFolders());
}

bool KingdomZoneMapImageCache::readable(const QString& name, const QStringList& folders) {
  {
    const QMutexLocker locker(&lock_);
    if (const auto hit = cache_.constFind(name); hit != cache_.cend()) return hit->has_value();
    if (const auto known = readable_.constFind(name); known != readable_.cend()) return *known;
  }
  const std::optional<QString> path = SpriteResources::find(name, folders);
  bool found = false;
  if (path) {
    QImageReader reader(*path);
    // Asks the reader for the size without decoding the pixels; a size it cannot tell is invalid,
    // hence empty, and counts as unreadable.
    found = reader.canRead() && !reader.size().isEmpty();
  }
  const QMutexLocker locker(&lock_);
  readable_.insert(name, found);
  return found;
}
