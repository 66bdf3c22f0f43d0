/*
 * Checks the scale on the ground, the zoom chosen for several screens, the cover of the view by
 * tiles, and the behaviour at the date line and near a pole.
 */
#include "app/ui/place_map_geometry.h"

#include <gtest/gtest.h>

#include <QRegion>
#include <cmath>
#include <numbers>

namespace {

const GeoCoordinate kGare{48.8443, 2.3735};

// Metres on the ground per point at the place's latitude.
double metresPerPoint(double latitude) {
  // The length of the parallel divided by its width in points. The latitude is not clamped here,
  // so this suits just latitudes within the projection's limit.
  return 2 * std::numbers::pi * 6378137.0 * std::cos(latitude * std::numbers::pi / 180) /
         PlaceMapGeometry::worldSide(latitude);
}

}  // namespace

TEST(PlaceMapGeometry, SevenHundredMetresNorthToSouthInOneHundredThirtyPoints) {
  for (double latitude : {0.0, 45.764, 48.8443, -33.87, 64.14}) {
    EXPECT_NEAR(metresPerPoint(latitude) * 130, 700, 1e-6) << latitude;
  }
}

TEST(PlaceMapGeometry, TheZoomJustFinerThanTheScaleForTheScreensPixels) {
  // Ratio 2 adds one level and ratio 1.5 adds about 0.58, so Paris at 1.5 needs 14.81 and stays at
  // 15.
  const struct {
    double latitude;
    double dpr;
    int zoom;
  } cases[] = {
      // 2^14.83 world tiles at the equator, 2^14.23 in Paris, 2^13.57 in Reykjavik.
      {0, 1, 15},     {48.8443, 1, 15}, {48.8443, 2, 16}, {48.8443, 1.5, 15},
      {64.14, 1, 14}, {64.14, 2, 15},   {89.9, 1, 12},  // held at the projection's edge
  };
  for (const auto& c : cases) {
    const PlaceMapLayout map = PlaceMapGeometry::layout({c.latitude, 2}, QSizeF(300, 130), c.dpr);
    EXPECT_EQ(map.zoom, c.zoom) << c.latitude << " @" << c.dpr;
    // Each tile pixel no larger than a device pixel, and never below half.
    const double pixelsPerDevicePixel = 256 / (map.tileSide * c.dpr);
    // The ratio is 2 to the power of zoom minus exact level: for 15 and 14.23 it is about 1.7.
    // Rounding up keeps it from 1 to under 2.
    EXPECT_GE(pixelsPerDevicePixel, 1 - 1e-9) << c.latitude;
    EXPECT_LT(pixelsPerDevicePixel, 2 + 1e-9) << c.latitude;
  }
}

TEST(PlaceMapGeometry, TilesCoverTheViewWithoutGapsAroundTheCentredPlace) {
  for (double dpr : {1.0, 1.25, 2.0}) {
    const QSizeF view(312, 130);
    const PlaceMapLayout map = PlaceMapGeometry::layout(kGare, view, dpr);
    EXPECT_EQ(map.place, QPointF(156, 65));
    QRegion covered;
    for (const PlaceMapTile& tile : map.tiles) {
      // Edges on device pixels: neighbours share them.
      for (double edge : {tile.rect.left(), tile.rect.top(), tile.rect.right(), tile.rect.bottom()}) {
        EXPECT_NEAR(edge * dpr, std::round(edge * dpr), 1e-6);
      }
      // A QRect made from two corners includes its last pixel, hence the minus one. Without it
      // tiles would overlap and hide a gap one pixel wide.
      covered +=
          QRect(QPoint(int(std::round(tile.rect.left() * dpr)), int(std::round(tile.rect.top() * dpr))),
                QPoint(int(std::round(tile.rect.right() * dpr)) - 1,
                       int(std::round(tile.rect.bottom() * dpr)) - 1));
    }
    // At ratio 1.25 the height is 162.5 pixels, cut to 162, so just whole pixels must be covered.
    const QRect device(0, 0, int(view.width() * dpr), int(view.height() * dpr));
    EXPECT_TRUE((QRegion(device) - covered).isEmpty()) << dpr;
    // The extra one is for a view that starts inside a tile: 130 points over tiles of about 149
    // can still touch two.
    const auto across = [&map](double length) { return qsizetype(std::ceil(length / map.tileSide)) + 1; };
    EXPECT_LE(map.tiles.size(), across(view.width()) * across(view.height())) << dpr;
  }
  // The place's own tile at zoom 15: Gare de Lyon lies in column 16600, row 11274.
  const PlaceMapLayout map = PlaceMapGeometry::layout(kGare, QSizeF(1, 1), 1);
  // A view of one point around the place falls within a single tile, which must be the place's
  // own.
  ASSERT_EQ(map.tiles.size(), 1);
  EXPECT_EQ(map.tiles.first().key, (MapTileKey{15, 16600, 11274}));
}

TEST(PlaceMapGeometry, ColumnsWrapAtTheDateLineAndRowsStopAtThePoles) {
  // The date line lies about 20 points right of the centre, well within the half width of 150, so
  // the first and last columns both show.
  const PlaceMapLayout dateLine = PlaceMapGeometry::layout({-17.7, 179.999}, QSizeF(300, 130), 1);
  const int last = (1 << dateLine.zoom) - 1;
  bool east = false, west = false;
  for (const PlaceMapTile& tile : dateLine.tiles) {
    EXPECT_TRUE(tile.key.isValid());
    east |= tile.key.x == 0;
    west |= tile.key.x == last;
  }
  EXPECT_TRUE(east && west);

  // The world's top edge is about 23 points above the centre and the view reaches 65 up, so rows
  // above 0 have to be dropped.
  const PlaceMapLayout pole = PlaceMapGeometry::layout({85.05, 10}, QSizeF(300, 130), 1);
  ASSERT_FALSE(pole.tiles.isEmpty());
  for (const PlaceMapTile& tile : pole.tiles) EXPECT_TRUE(tile.key.isValid());
  EXPECT_TRUE(PlaceMapGeometry::layout(kGare, QSizeF(0, 130), 1).tiles.isEmpty());
}
