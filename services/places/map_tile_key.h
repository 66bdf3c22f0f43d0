#pragma once
// One tile of a Web Mercator map: its zoom level, column and row.

#include <QHash>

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
