#pragma once
// The square images a map is drawn from, 256 pixels a side, by zoom level
// and column and row in the Web Mercator grid.

#include <QByteArray>
#include <QCoroTask>
#include <optional>

#include "services/places/map_tile_key.h"

class MapTiles {
 public:
  virtual ~MapTiles() = default;

  // The tile's image file (PNG or JPEG), or absent when there is none to be
  // had. Never throws.
  virtual QCoro::Task<std::optional<QByteArray>> tile(MapTileKey key) = 0;
};
