// The painted maps against the places the screens put things on them: the
// walking paths run on roads, markers and buildings stand on open ground,
// and every station, zone and district of the zone screens stands on a
// place painted for it, not on the map's bare ground.

#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <QImage>
#include <QRectF>
#include <algorithm>
#include <functional>

#include "app/ui/sprite_resources.h"
#include "kingdom/deadlines/kingdom_deadlines_map_view_model.h"
#include "kingdom/forge/forge_placement.h"
#include "kingdom/forge/forge_ticket_column.h"
#include "kingdom/map/kingdom_map_route_table.h"
#include "kingdom/reminders/kingdom_reminders_map_model.h"
#include "kingdom/taskmap/kingdom_task_map_placement.h"
#include "kingdom/week/kingdom_week_live_scene.h"
#include "tools/artgen/art_book.h"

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

// A zone map's background: the colour its scene is first filled with, and
// the two shades its noise gives that colour, read from the picture's own
// sources. A place painted for a screen's anchor is anything else.
QList<QRgb> backgroundOf(const char* name) {
  ArtBook book;
  const QString sources = QDir(KELVARA_ART_SOURCES).filePath(QStringLiteral("zone_maps.art"));
  if (const auto error = readArtSources({sources}, book)) {
    ADD_FAILURE() << qPrintable(*error);
    return {};
  }
  const auto picture = std::find_if(book.pictures.cbegin(), book.pictures.cend(),
                                    [&](const ArtPicture& p) { return p.name == QLatin1String(name); });
  if (picture == book.pictures.cend()) {
    ADD_FAILURE() << name << " is not declared";
    return {};
  }
  // The first "fill" of the picture's part, through the parts it uses first.
  std::function<std::optional<QString>(const QString&)> firstFill = [&](const QString& part) -> std::optional<QString> {
    for (const ArtCommand& c : book.parts.value(part)) {
      if (c.op == u"fill" && !c.args.isEmpty()) return c.args.first();
      if (c.op == u"use" && !c.args.isEmpty())
        if (const auto key = firstFill(c.args.first())) return key;
    }
    return std::nullopt;
  };
  const auto key = firstFill(picture->part);
  if (!key) {
    ADD_FAILURE() << name << " has no fill";
    return {};
  }
  QList<QRgb> colours;
  const QString palette = picture->vars.value(QStringLiteral("palette"));
  for (const QString& shade : {*key, *key + u'-', *key + u'+'})
    if (const auto c = paletteColour(book, palette, shade)) colours << c->rgb();
  return colours;
}

struct Anchor {
  QString what;
  QPointF point;  // in the map's image points
};

// Each point, on its map picture, off the map's background.
void expectPaintedPlaces(const char* name, const QList<Anchor>& anchors) {
  const QImage image = map(name);
  ASSERT_EQ(image.size(), QSize(1672, 941)) << name;
  const QList<QRgb> background = backgroundOf(name);
  ASSERT_FALSE(background.isEmpty()) << name;
  for (const Anchor& a : anchors) {
    const QPoint p = a.point.toPoint();
    ASSERT_TRUE(image.rect().contains(p)) << name << " " << qPrintable(a.what) << " at " << qPrintable(at(a.point));
    EXPECT_FALSE(background.contains(image.pixel(p)))
        << name << ": " << qPrintable(a.what) << " at " << qPrintable(at(a.point)) << " is bare background";
  }
}

// The screens lay their fractions over a view of the picture's own shape.
const QSizeF kImage(1672, 941);
QPointF ofImage(QPointF fraction) { return {fraction.x() * kImage.width(), fraction.y() * kImage.height()}; }

TEST(ArtMapGeometry, EveryStationZoneAndDistrictStandsOnAPaintedPlace) {
  // The forge: each column's station and its people's spot, and every point
  // a ticket flies through between two stations.
  QList<Anchor> forge;
  for (const ForgeTicketColumn column : allCases<ForgeTicketColumn>()) {
    const QString id = toString(column);
    forge << Anchor{id + QStringLiteral(" station"), ForgePlacement::station(column)}
          << Anchor{id + QStringLiteral(" people"), ForgePlacement::personAnchor(column)};
    for (const ForgeTicketColumn to : allCases<ForgeTicketColumn>()) {
      if (to == column) continue;
      for (const QPointF p : ForgeTicketFlight::route(column, to))
        forge << Anchor{id + QStringLiteral(" flight to ") + toString(to), p};
    }
  }
  expectPaintedPlaces("kingdom_ticket_forge_map", forge);

  // The household map: each district's middle and the spots its members
  // start from, one per slot.
  QList<Anchor> household;
  for (const KingdomTaskZone zone : allCases<KingdomTaskZone>()) {
    const QString id = toString(zone);
    household << Anchor{id, KingdomTaskMapPlacement::zoneFrame(zone, kImage).center()};
    KingdomTaskProfile member;
    member.zoneID = id;
    for (int slot = 0; slot < 6; ++slot)
      household << Anchor{id + QStringLiteral(" member ") + QString::number(slot),
                          KingdomTaskMapPlacement::personPoint(member, slot, kImage)};
  }
  expectPaintedPlaces("kingdom_task_map", household);
  expectPaintedPlaces("kingdom_task_map_en", household);

  // The tower: each zone's middle, the character's stand and celebration
  // points, and the hub it walks through.
  QList<Anchor> tower{{QStringLiteral("hub"), ofImage(KingdomRemindersMapModel::hub())}};
  for (const ReminderMapKind kind : ReminderMapKinds::all()) {
    const QString id = ReminderMapKinds::toString(kind);
    const KingdomRemindersMapModel::Zone zone = KingdomRemindersMapModel::zone(kind);
    tower << Anchor{id, ofImage(zone.rect.center())} << Anchor{id + QStringLiteral(" stand"), ofImage(zone.standPoint)}
          << Anchor{id + QStringLiteral(" celebration"), ofImage(zone.completionPoint)};
  }
  expectPaintedPlaces("kingdom_reminders_map", tower);

  // The deadlines: each zone's middle and its badge.
  QList<Anchor> deadlines;
  for (const KingdomDeadlineKind kind : allCases<KingdomDeadlineKind>()) {
    const QString id = toString(kind);
    const QRectF zone = KingdomDeadlinesMapViewModel::zoneRect(kind, kImage);
    deadlines << Anchor{id, zone.center()}
              << Anchor{id + QStringLiteral(" badge"),
                        zone.center() + KingdomDeadlinesMapViewModel::placement(kind).badgeOffset};
  }
  expectPaintedPlaces("kingdom_deadlines_map", deadlines);

  // The observatory: the foot of each day's slot, today's halo and where
  // the player stands.
  const KingdomWeekLiveScene scene = KingdomWeekLiveScene::layout(kImage, 7, 3);
  QList<Anchor> observatory{
      {QStringLiteral("player"), *scene.playerCentre + QPointF(0, scene.personSize / 2)},
      {QStringLiteral("halo"), *scene.haloCentre + QPointF(0, 0.2 * scene.personSize)}};
  for (qsizetype day = 0; day < scene.slotRects.size(); ++day) {
    const QRectF slot = scene.slotRects.at(day);
    observatory << Anchor{QStringLiteral("day ") + QString::number(day), QPointF(slot.center().x(), slot.bottom() - 1)};
  }
  expectPaintedPlaces("kingdom_week_observatory_map", observatory);
}

// The household map in English is the French one but for the names painted
// on three signs (MAISON, COURSES and À RÉPARTIR; ADMIN, ROUTINES and FOCUS
// are English too).
TEST(ArtMapGeometry, TheEnglishTaskMapDiffersFromTheFrenchOnlyOnTheSignsItsNamesChangeOn) {
  const QImage french = map("kingdom_task_map"), english = map("kingdom_task_map_en");
  ASSERT_EQ(french.size(), english.size());
  // Each word and the accents above it, on the picture's grid of 4.
  const QRect signs[] = {{444, 256, 148, 48}, {712, 52, 172, 48}, {752, 384, 236, 48}};
  int changedOnSign[3] = {0, 0, 0};
  int changedElsewhere = 0;
  for (int y = 0; y < french.height(); ++y)
    for (int x = 0; x < french.width(); ++x) {
      if (french.pixel(x, y) == english.pixel(x, y)) continue;
      const auto on = std::find_if(std::begin(signs), std::end(signs), [&](const QRect& r) { return r.contains(x, y); });
      on == std::end(signs) ? ++changedElsewhere : ++changedOnSign[on - std::begin(signs)];
    }
  EXPECT_EQ(changedElsewhere, 0);
  for (const int changed : changedOnSign) EXPECT_GT(changed, 0);
}

TEST(ArtMapGeometry, AMapOfBareGroundHasNoPaintedPlace) {
  // The check itself: a picture that is only its fill, shaded by its noise,
  // puts every anchor on background.
  const QList<QRgb> background = backgroundOf("kingdom_task_map");
  ASSERT_EQ(background.size(), 3);
  QImage bare(1672, 941, QImage::Format_RGB32);
  for (int y = 0; y < bare.height(); ++y)
    for (int x = 0; x < bare.width(); ++x) bare.setPixel(x, y, background.at((x * 7 + y * 13) % 3));
  const QRectF home = KingdomTaskMapPlacement::zoneFrame(KingdomTaskZone::home, kImage);
  EXPECT_TRUE(background.contains(bare.pixel(home.center().toPoint())));
  EXPECT_FALSE(background.contains(map("kingdom_task_map").pixel(home.center().toPoint())));
}

}  // namespace
