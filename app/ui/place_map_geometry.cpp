/*
 * Works out which map tiles cover a view centred on a place, and where each one goes. The latitude
 * fixes the scale, the scale and the pixel ratio fix the zoom, and the view's edges in world
 * points then give a range of columns and rows. No state is kept, so equal inputs give equal
 * layouts.
 */
#include "app/ui/place_map_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace PlaceMapGeometry {

namespace {

constexpr double kEarthRadius = 6378137.0;  // metres, the sphere of Web Mercator
constexpr double kMercatorLimit = 85.0511287798;
constexpr double kTilePixels = 256;

// Keeps the cosine away from zero and the tangent finite near the poles.
double clampedLatitude(double latitude) { return std::clamp(latitude, -kMercatorLimit, kMercatorLimit); }

// To the nearest device pixel.
double snapped(double points, double dpr) { return std::round(points * dpr) / dpr; }

}  // namespace

double worldSide(double latitude) {
  const double phi = clampedLatitude(latitude) * std::numbers::pi / 180;
  // Mercator stretches the ground by 1 / cos(latitude), the same both ways.
  return kSpanPoints / kSpanMetres * 2 * std::numbers::pi * kEarthRadius * std::cos(phi);
}

PlaceMapLayout layout(GeoCoordinate place, QSizeF view, double devicePixelRatio) {
  PlaceMapLayout out;
  const double dpr = devicePixelRatio > 0 ? devicePixelRatio : 1;
  const double world = worldSide(place.latitude);
  // The coarsest level whose pixels are at least as fine as the screen's.
  const double exact = std::log2(world * dpr / kTilePixels);
  // In Paris at ratio 1 the exact level is about 14.2, so 15 is used; ratio 2 adds one level. The
  // 1e-9 stops rounding noise on a whole level from choosing the next one.
  out.zoom = std::clamp(int(std::ceil(exact - 1e-9)), 0, kMaxZoom);
  const qint64 count = qint64(1) << out.zoom;
  out.tileSide = world / double(count);
  out.place = QPointF(view.width() / 2, view.height() / 2);
  if (view.isEmpty()) return out;

  const double phi = clampedLatitude(place.latitude) * std::numbers::pi / 180;
  const double x = (place.longitude + 180) / 360 * world;
  // Runs southwards like the tile rows: the equator gives world / 2.
  const double y = (1 - std::asinh(std::tan(phi)) / std::numbers::pi) / 2 * world;
  const double left = x - view.width() / 2;
  const double top = y - view.height() / 2;
  const qint64 firstColumn = qint64(std::floor(left / out.tileSide));
  // The ceiling less one leaves out a tile that merely touches the view's right edge. Columns may
  // be negative or pass the count here.
  const qint64 lastColumn = qint64(std::ceil((left + view.width()) / out.tileSide)) - 1;
  const qint64 firstRow = std::max<qint64>(0, qint64(std::floor(top / out.tileSide)));
  const qint64 lastRow =
      std::min<qint64>(count - 1, qint64(std::ceil((top + view.height()) / out.tileSide)) - 1);
  for (qint64 row = firstRow; row <= lastRow; ++row) {
    for (qint64 column = firstColumn; column <= lastColumn; ++column) {
      const double x0 = snapped(double(column) * out.tileSide - left, dpr);
      const double y0 = snapped(double(row) * out.tileSide - top, dpr);
      // The same expression as the next column's x0, so neighbours round to the same edge and
      // leave no gap.
      const double x1 = snapped(double(column + 1) * out.tileSide - left, dpr);
      const double y1 = snapped(double(row + 1) * out.tileSide - top, dpr);
      // A sliver under a device pixel is left out.
      if (x1 <= 0 || y1 <= 0 || x0 >= view.width() || y0 >= view.height() || x1 <= x0 || y1 <= y0) continue;
      // The remainder keeps the sign in C++, hence the added count: column -1 of 32768 becomes
      // 32767.
      const MapTileKey key{out.zoom, int(((column % count) + count) % count), int(row)};
      out.tiles.append({key, QRectF(QPointF(x0, y0), QPointF(x1, y1))});
    }
  }
  return out;
}

}  // namespace PlaceMapGeometry
