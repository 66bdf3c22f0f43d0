#pragma once
// Map tiles for tests: the images of `tiles`, answered at once; every
// request is kept.

#include <QHash>
#include <QList>

#include "services/places/map_tiles.h"

class FakeMapTiles : public MapTiles {
 public:
  QCoro::Task<std::optional<QByteArray>> tile(MapTileKey key) override {
    requests.append(key);
    if (!tiles.contains(key)) co_return std::nullopt;
    co_return tiles.value(key);
  }

  QHash<MapTileKey, QByteArray> tiles;
  QList<MapTileKey> requests;
};
