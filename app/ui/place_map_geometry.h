#pragma once
// The small map of a place, as numbers: a Web Mercator map whose scale puts
// 700 metres north to south into 130 points at the place's latitude, drawn
// from the tiles of the whole zoom level just finer than that scale (for the
// screen's device pixels), each shrunk to fit. The place sits at the centre.

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "rules/calendar/geo_coordinate.h"
#include "services/places/map_tile_key.h"

struct PlaceMapTile {
  MapTileKey key;
  QRectF rect;  // in the view's points, edges on device pixels
};

struct PlaceMapLayout {
  int zoom = 0;
  double tileSide = 0;        // the points a tile covers
  QPointF place;              // the place, in the view's points
  QList<PlaceMapTile> tiles;  // every tile that shows, row by row
};

namespace PlaceMapGeometry {

inline constexpr double kSpanMetres = 700;
inline constexpr double kSpanPoints = 130;
inline constexpr int kMaxZoom = 19;

// The width, in points, of the whole world drawn at that scale.
double worldSide(double latitude);
// Columns wrap around the date line; rows stop at the poles.
PlaceMapLayout layout(GeoCoordinate place, QSizeF view, double devicePixelRatio);

}  // namespace PlaceMapGeometry
