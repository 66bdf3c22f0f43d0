/*
 * Drives the map widget with a fake tile source. One test follows a tile from request to painted
 * pixel and compares it with a tile that never came; the other checks that clicks and the wheel
 * leave the map as it was.
 */
#include "app/ui/place_map_view.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include "app/ui/theme.h"
#include "services/places/fake_map_tiles.h"

namespace {

const GeoCoordinate kGare{48.8443, 2.3735};

// A plain square encoded in memory, so the view decodes real image bytes. PNG is lossless, which
// lets the colour be compared exactly afterwards.
QByteArray png(QColor color) {
  QImage image(256, 256, QImage::Format_RGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace

TEST(PlaceMapView, DrawsTheTilesThatCameAndTheRaisedColourElsewhere) {
  FakeMapTiles tiles;
  QWidget window;
  window.resize(320, 200);
  auto* map = new PlaceMapView(tiles, &window);
  map->setGeometry(0, 0, 312, PlaceMapView::kHeight);
  window.show();
  map->setPlace(kGare, QStringLiteral("Gare de Lyon"));
  const PlaceMapLayout layout = map->currentLayout();
  // The first tile is supplied and the last is not, so they must be different tiles.
  ASSERT_GE(layout.tiles.size(), 2);
  const MapTileKey given = layout.tiles.first().key;
  tiles.tiles.insert(given, png(QColor(0, 200, 0)));
  EXPECT_EQ(tiles.requests.size(), layout.tiles.size());

  // Asked once each, whatever happens later.
  map->setPlace(kGare, QStringLiteral("Gare de Lyon"));
  map->resize(311, PlaceMapView::kHeight);
  map->resize(312, PlaceMapView::kHeight);
  QCoreApplication::processEvents();

  // The first tile was asked before it existed: ask a fresh view.
  FakeMapTiles later;
  later.tiles.insert(given, png(QColor(0, 200, 0)));
  auto* second = new PlaceMapView(later, &window);
  second->setGeometry(0, 0, 312, PlaceMapView::kHeight);
  second->setPlace(kGare, QStringLiteral("Gare de Lyon"));
  QCoreApplication::processEvents();
  EXPECT_TRUE(second->hasTile(given));
  EXPECT_FALSE(second->hasTile(layout.tiles.last().key));

  const QImage shot = second->grab().toImage();
  const QRectF green = layout.tiles.first().rect.intersected(QRectF(0, 0, 312, 130));
  // Four points in from the visible corner is still inside the rounded clip: about 6.4 points from
  // the centre of an arc of radius 8.
  const QPoint inGreen = (green.topLeft() + QPointF(4, 4)).toPoint();
  // The grabbed image is in device pixels, so points in the view are multiplied by its ratio.
  EXPECT_EQ(shot.pixelColor(inGreen.x() * shot.devicePixelRatio(), inGreen.y() * shot.devicePixelRatio()),
            QColor(0, 200, 0));
  const QRectF grey = layout.tiles.last().rect.intersected(QRectF(0, 0, 312, 130));
  // Thirty points up keeps the sample above the credit box at the bottom right.
  const QPoint inGrey = (grey.center()).toPoint() + QPoint(0, -30);
  EXPECT_EQ(shot.pixelColor(inGrey.x() * shot.devicePixelRatio(), inGrey.y() * shot.devicePixelRatio()),
            Theme::color(Theme::raised, second));
}

TEST(PlaceMapView, TakesNoPointerInput) {
  // Declared before the window, so the window and the map it owns are destroyed first and the
  // source outlives the view.
  FakeMapTiles tiles;
  QWidget window;
  window.resize(320, 200);
  auto* map = new PlaceMapView(tiles, &window);
  map->setGeometry(0, 0, 312, PlaceMapView::kHeight);
  map->setPlace(kGare, QStringLiteral("Gare de Lyon"));
  window.show();
  EXPECT_TRUE(map->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(map->focusPolicy(), Qt::NoFocus);
  // childAt passes over widgets that are transparent to the mouse, so the map's area counts as
  // bare window.
  EXPECT_EQ(window.childAt(QPoint(100, 60)), nullptr);
  const PlaceMapLayout before = map->currentLayout();
  QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(100, 60));
  QWheelEvent wheel(QPointF(100, 60), QPointF(100, 60), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  // Both events go to the window at a point over the map, the route real input would take.
  QCoreApplication::sendEvent(&window, &wheel);
  EXPECT_EQ(map->currentLayout().zoom, before.zoom);
  EXPECT_EQ(map->place(), kGare);
}
