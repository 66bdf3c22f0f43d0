#pragma once
// The square images a map is drawn from, 256 pixels a side, by zoom level
// and column and row in the Web Mercator grid.

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <optional>

struct MapTileKey {
  int zoom = 0;
  int x = 0;  // 0 ... 2^zoom - 1, west to east
  int y = 0;  // 0 ... 2^zoom - 1, north to south

  // Inside the grid of its zoom (0 ... 22).
  bool isValid() const;

  bool operator==(const MapTileKey&) const = default;
};

inline size_t qHash(const MapTileKey& key, size_t seed = 0) noexcept {
  return qHashMulti(seed, key.zoom, key.x, key.y);
}

inline bool MapTileKey::isValid() const {
  if (zoom < 0 || zoom > 22) return false;
  const qint64 side = qint64(1) << zoom;
  return x >= 0 && y >= 0 && x < side && y < side;
}

class MapTiles {
 public:
  virtual ~MapTiles() = default;

  // The tile's image file (PNG or JPEG), or absent when there is none to be
  // had. Never throws.
  virtual QCoro::Task<std::optional<QByteArray>> tile(MapTileKey key) = 0;
};
