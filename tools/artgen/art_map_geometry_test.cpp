// The painted maps against the places the screens put things on them: the
// walking paths run on roads, markers and buildings stand on open ground,
// the forge's stations and the zone maps' districts are where their screens
// look for them.

#include <gtest/gtest.h>

#include <QImage>
#include <QRectF>

#include "app/ui/sprite_resources.h"
#include "kingdom/map/kingdom_map_route_table.h"

namespace {

QImage map(const char* name) {
  const auto path = SpriteResources::find(QLatin1String(name), SpriteResources::spriteFolders());
  return path ? QImage(*path).convertToFormat(QImage::Format_RGB32) : QImage();
}

// The colours of the map's sources that make open ground: a clearing (plain
// or speckled) and the road with its verge.
const QList<QRgb>& openGround() {
  static const QList<QRgb> colours{qRgb(0x86, 0xba, 0x5e), QColor(qRgb(0x86, 0xba, 0x5e)).darker(135).rgb(),
                                   qRgb(0xd9, 0xc2, 0x8c), qRgb(0x9a, 0x7a, 0x4a)};
  return colours;
}
const QRgb road = qRgb(0xd9, 0xc2, 0x8c);

QString at(QPointF p) { return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y()); }

TEST(ArtMapGeometry, EveryWalkingPathRunsOnRoad) {
  // The map the buildings are drawn over (on the painted one, the paths'
  // ends go under the buildings, where the walkers arrive).
  for (const char* name : {"kingdom_live_map_no_buildings"}) {
    const QImage image = map(name);
    ASSERT_EQ(image.size(), QSize(1672, 941)) << name;
    for (int array = 0; array <= int(KingdomMapPointArray::remindersToDeadlines); ++array) {
      const QList<QPointF>& points = kingdomMapPoints(KingdomMapPointArray(array));
      for (qsizetype i = 0; i < points.size(); ++i) {
        // Each point, and the middle of the step to the next one.
        QList<QPointF> probes{points.at(i)};
        if (i + 1 < points.size()) probes << (points.at(i) + points.at(i + 1)) / 2;
        for (const QPointF p : probes)
          EXPECT_EQ(image.pixel(p.toPoint()), road)
              << name << " path " << array << " at " << qPrintable(at(p));
      }
    }
  }
}

TEST(ArtMapGeometry, MarkersAndBuildingsStandOnOpenGround) {
  const QImage image = map("kingdom_live_map_no_buildings");
  ASSERT_FALSE(image.isNull());
  QList<QPointF> spots{// the expedition post, campfire, weekly arena, contract board, guild boss
                       {430, 860},
                       {1070, 560},
                       {150, 730},
                       {836, 470},
                       {836, 164},
                       // the placed decorations
                       {600, 405},
                       {1090, 360},
                       {610, 790},
                       {1150, 715}};
  for (const KingdomRealmID realm : allCases<KingdomRealmID>()) spots << kingdomRealmAnchor(realm);
  // Under each building's square (centre and side): the ground its picture
  // stands on, a quarter of the side below the centre.
  for (const QRectF& square :
       {QRectF(379, 557, 562, 0), QRectF(400, 121, 432, 0), QRectF(826, 129, 416, 0),
        QRectF(836, 697, 496, 0), QRectF(1334, 477, 496, 0), QRectF(1341, 181, 448, 0)})
    spots << QPointF(square.x(), square.y() + square.width() / 4);
  for (const QPointF p : spots)
    EXPECT_TRUE(openGround().contains(image.pixel(p.toPoint()))) << qPrintable(at(p));

  // The four ticket buildings stand in paved yards along the road; the
  // bridge spans its rectangle.
  const QRgb pavement = QColor(qRgb(0x8c, 0x8a, 0x86)).lighter(125).rgb();
  for (const QPointF p : {QPointF(1120, 649), QPointF(1271, 649), QPointF(1404, 659), QPointF(1505, 678)}) {
    const QRgb pixel = image.pixel(p.toPoint());
    EXPECT_TRUE(pixel == pavement || openGround().contains(pixel)) << qPrintable(at(p));
  }
  const QRgb plank = qRgb(0x8a, 0x5a, 0x2b);
  for (const QPointF p : {QPointF(1380, 790), QPointF(1475, 775), QPointF(1580, 790)})
    EXPECT_EQ(image.pixel(p.toPoint()), plank) << qPrintable(at(p));
}

TEST(ArtMapGeometry, TheForgesStationsSpotsAndLanesAreWhereItsScreenPutsThem) {
  const QImage image = map("kingdom_ticket_forge_map");
  ASSERT_FALSE(image.isNull());
  const QRgb ash = qRgb(0x6e, 0x62, 0x58);
  const QList<QRgb> cinders{ash, QColor(ash).darker(135).rgb(), QColor(ash).lighter(125).rgb()};
  // Backlog, active, review, done; the people's spots; the lanes' crossing.
  for (const QPointF p :
       {QPointF(401, 659), QPointF(635, 358), QPointF(1070, 329), QPointF(1304, 555), QPointF(519, 677),
        QPointF(753, 440), QPointF(952, 417), QPointF(1392, 318), QPointF(869, 546)})
    EXPECT_FALSE(cinders.contains(image.pixel(p.toPoint()))) << qPrintable(at(p)) << " is bare ground";
}

TEST(ArtMapGeometry, EachZoneMapHasItsDistrictsAtItsScreensFractions) {
  struct District {
    const char* map;
    QRectF fraction;
    QRgb ground;
  };
  const QRgb green = qRgb(0x5a, 0x9a, 0x4a), blue = qRgb(0x4a, 0x78, 0xb0), red = qRgb(0xb0, 0x50, 0x3a),
             gold = qRgb(0xc9, 0xa0, 0x40), violet = qRgb(0x7a, 0x5a, 0xa8);
  const QList<District> districts{
      {"kingdom_deadlines_map", {0.15, 0.09, 0.27, 0.28}, green},
      {"kingdom_deadlines_map", {0.58, 0.08, 0.23, 0.30}, blue},
      {"kingdom_deadlines_map", {0.16, 0.51, 0.25, 0.28}, red},
      {"kingdom_deadlines_map", {0.63, 0.52, 0.25, 0.30}, gold},
      {"kingdom_reminders_map", {0.16, 0.10, 0.26, 0.35}, red},
      {"kingdom_reminders_map", {0.57, 0.10, 0.30, 0.34}, gold},
      {"kingdom_reminders_map", {0.14, 0.56, 0.29, 0.31}, blue},
      {"kingdom_reminders_map", {0.58, 0.55, 0.29, 0.32}, violet},
      {"kingdom_task_map", {0.09, 0.09, 0.27, 0.30}, green},
      {"kingdom_task_map", {0.35, 0.10, 0.23, 0.23}, gold},
      {"kingdom_task_map", {0.63, 0.12, 0.26, 0.30}, blue},
      {"kingdom_task_map", {0.08, 0.50, 0.27, 0.28}, violet},
      {"kingdom_task_map", {0.63, 0.54, 0.29, 0.27}, red},
      {"kingdom_task_map", {0.41, 0.38, 0.20, 0.20}, gold},
  };
  for (const District& d : districts) {
    const QImage image = map(d.map);
    ASSERT_FALSE(image.isNull()) << d.map;
    const QRectF r(d.fraction.x() * 1672, d.fraction.y() * 941, d.fraction.width() * 1672,
                   d.fraction.height() * 941);
    const QList<QRgb> grounds{d.ground, QColor(d.ground).darker(135).rgb(),
                              QColor(d.ground).lighter(125).rgb()};
    // Inside the district's left and right edges, halfway down; just outside
    // them, the map's own ground.
    for (const QPointF p : {QPointF(r.left() + 20, r.center().y()), QPointF(r.right() - 20, r.center().y())})
      EXPECT_TRUE(grounds.contains(image.pixel(p.toPoint()))) << d.map << " " << qPrintable(at(p));
    for (const QPointF p : {QPointF(r.left() - 6, r.center().y()), QPointF(r.right() + 6, r.center().y())})
      EXPECT_FALSE(grounds.contains(image.pixel(p.toPoint())))
          << d.map << " " << qPrintable(at(p)) << " outside";
  }
}

}  // namespace
