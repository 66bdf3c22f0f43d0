// art-sheet-shot light|dark characters|mounts-markers|buildings|bosses|maps OUTPUT.png:
// one family of the game's pictures, each at twice its size without
// smoothing under its name, found through the one sprite lookup as the
// screens find them (a missing one is a red frame).
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <functional>

#include "app/ui/sprite_resources.h"
#include "app/ui/theme.h"
#include "kingdom/map/kingdom_map_route_table.h"
#include "rules/kingdom/guild_boss.h"
#include "rules/kingdom/kingdom_cosmetics.h"
#include "rules/kingdom/world_boss.h"
#include "rules/quest/archetype_table.h"
#include "rules/quest/tovik_sprites.h"
#include "tools/screenshots/shot_setup.h"

namespace {

// Drawn over a picture in its own pixels (the places screens put things).
using Trace = std::function<void(QPainter&)>;

struct Item {
  QString name;
  QStringList folders = SpriteResources::spriteFolders();
  QString label = {};  // the name when empty
  Trace trace = {};
};

struct Section {
  QString title;
  QList<Item> items;
  int columns = 8;
};

constexpr int kScale = 2;
constexpr int kMargin = 16;
constexpr int kGap = 10;
constexpr int kLabel = 14;
constexpr int kWidth = 1600;

QList<Section> characters() {
  QList<Section> out;
  Section stills{QStringLiteral("Characters, 48 × 48: six modes × four roles"), {}, 8};
  for (const RPGMode mode : allCases<RPGMode>())
    for (const VocationRole role : allCases<VocationRole>())
      stills.items << Item{TovikSprites::assetName(mode, role)};
  out << stills;
  const QList<RPGMode> modes{RPGMode::heroicPapa, RPGMode::darkEpic, RPGMode::mythological, RPGMode::donjon};
  Section sheets{
      QStringLiteral("Walk sheets, 432 × 192: rows down, left, right, up; column 0 standing"), {}, 2};
  for (qsizetype i = 0; i < allCases<VocationRole>().size(); ++i)
    sheets.items << Item{TovikSprites::assetName(modes.at(i), allCases<VocationRole>().at(i)) +
                         QStringLiteral("_walk_4dir")};
  out << sheets;
  Section menagerie{
      QStringLiteral("Ménagerie, 64 × 64: each mode's mount on the wing, the griffon, the peon"), {}, 10};
  for (const RPGMode mode : allCases<RPGMode>())
    for (int f = 0; f < 4; ++f)
      menagerie.items << Item{QStringLiteral("overlay_mount_%1_%2").arg(toString(mode)).arg(f)};
  for (int f = 0; f < 4; ++f) menagerie.items << Item{QStringLiteral("overlay_griffon_fly_%1").arg(f)};
  for (const char* name : {"overlay_griffon_fly", "overlay_peon_raise", "overlay_peon_strike"})
    menagerie.items << Item{QLatin1String(name)};
  out << menagerie;
  return out;
}

QList<Section> mountsAndMarkers() {
  QList<Section> out;
  Section mounts{QStringLiteral("Cosmetics, 48 × 48"), {}, 11};
  Section sheets{QStringLiteral("Mount walk sheets, 192 × 192: rows down, left, right, up"), {}, 4};
  for (const KingdomCosmetics::Item& item : KingdomCosmetics::catalog()) {
    mounts.items << Item{item.spriteName};
    if (item.walkSheetName) sheets.items << Item{*item.walkSheetName};
  }
  out << mounts << sheets;
  Section markers{QStringLiteral("Markers, 48 × 48, and decorations, 32 × 32"), {}, 11};
  for (const char* name : {"expedition_departure_post", "solo_arena_gate", "rest_campfire",
                           "world_boss_damage", "world_boss_ranking", "world_boss_banner",
                           "vigil_bot_sentinel", "deco_castle", "deco_tavern", "deco_shield", "deco_sword"})
    markers.items << Item{QLatin1String(name)};
  out << markers;
  Section archetypes{QStringLiteral("Archetypes, 32 × 32"), {}, 10};
  for (const auto& row : ArchetypeTable::rows())
    archetypes.items << Item{QStringLiteral("archetype_") + QLatin1String(row.id),
                             SpriteResources::spriteFolders(), QLatin1String(row.id)};
  archetypes.items << Item{QStringLiteral("archetype_inconnu"), SpriteResources::spriteFolders(),
                           QStringLiteral("inconnu")};
  out << archetypes;
  Section vigil{QStringLiteral("The vigil"), {}, 4};
  for (const char* name : {"vigil_campfire", "vigil_candle_lit", "vigil_candle_flicker", "vigil_candle_out"})
    vigil.items << Item{QLatin1String(name)};
  out << vigil;
  return out;
}

QList<Section> buildings() {
  Section section{QStringLiteral("Realm buildings, 128 × 128: six realms × five stages"), {}, 5};
  for (const char* stem : {"family_village", "personal_portal", "factions_arena", "reminders_bell",
                           "tickets_forge", "deadlines_castle"})
    for (int level = 1; level <= 5; ++level)
      section.items << Item{QStringLiteral("%1_level_%2_iso").arg(QLatin1String(stem)).arg(level),
                            SpriteResources::buildingFolders()};
  Section backdrops{QStringLiteral("Expedition backdrops, 480 × 270"), {}, 3};
  for (const char* name :
       {"expedition_focus_battleground", "expedition_return_victory", "expedition_return_retreat"})
    backdrops.items << Item{QLatin1String(name), SpriteResources::expeditionFolders()};
  return {section, backdrops};
}

QList<Section> bosses() {
  QList<Section> out;
  Section stills{QStringLiteral("Bosses, 64 × 64: the world's six, the guilds' eight"), {}, 7};
  QStringList names;
  for (const WorldBoss::Form& form : WorldBoss::forms()) names << QStringLiteral("world_boss_") + form.key;
  for (const GuildBoss::Form& form : GuildBoss::forms()) names << QStringLiteral("guild_boss_") + form.key;
  for (const QString& name : names) stills.items << Item{name};
  out << stills;
  for (const QString& name : {names.first(), names.at(6)}) {
    Section idle{QStringLiteral("Idle frames of ") + name, {}, 8};
    for (int f = 0; f < 8; ++f)
      idle.items << Item{name + QStringLiteral("_idle_%1").arg(f), SpriteResources::spriteFolders(),
                         QStringLiteral("idle_%1").arg(f)};
    out << idle;
  }
  return out;
}

void mark(QPainter& p, QPointF at, const QColor& colour) {
  p.setPen(QPen(Qt::black, 3));
  p.setBrush(colour);
  p.drawEllipse(at, 9, 9);
}

// The live map's walking paths, realm anchors, building squares, hotspot
// rectangles, marker anchors, ticket buildings and bridge.
void traceLiveMap(QPainter& p) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(220, 30, 60), 4));
  for (int array = 0; array <= int(KingdomMapPointArray::remindersToDeadlines); ++array)
    p.drawPolyline(QPolygonF(kingdomMapPoints(KingdomMapPointArray(array))));
  p.setPen(QPen(QColor(0, 200, 255), 4));
  for (const QRectF& square :
       {QRectF(379, 557, 562, 0), QRectF(400, 121, 432, 0), QRectF(826, 129, 416, 0),
        QRectF(836, 697, 496, 0), QRectF(1334, 477, 496, 0), QRectF(1341, 181, 448, 0)}) {
    const double side = square.width();
    p.drawRect(QRectF(square.x() - side / 2, square.y() - side / 2, side, side));
  }
  p.setPen(QPen(QColor(255, 210, 0), 4, Qt::DashLine));
  for (const QRectF& hotspot :
       {QRectF(145, 480, 475, 315), QRectF(300, 125, 250, 205), QRectF(640, 70, 410, 260),
        QRectF(640, 700, 360, 190), QRectF(1110, 430, 450, 260), QRectF(1195, 80, 355, 300),
        QRectF(1340, 680, 270, 210)})
    p.drawRect(hotspot);
  for (const KingdomRealmID realm : allCases<KingdomRealmID>()) mark(p, kingdomRealmAnchor(realm), Qt::white);
  for (const QPointF at :
       {QPointF(430, 860), QPointF(1070, 560), QPointF(150, 730), QPointF(836, 470), QPointF(836, 164),
        QPointF(600, 405), QPointF(1090, 360), QPointF(610, 790), QPointF(1150, 715)})
    mark(p, at, QColor(255, 0, 200));
  for (const QPointF at : {QPointF(1120, 649), QPointF(1271, 649), QPointF(1404, 659), QPointF(1505, 678)})
    mark(p, at, QColor(255, 140, 0));
}

// The forge's stations, its people's spots and its lanes' crossing.
void traceForge(QPainter& p) {
  for (const QPointF at : {QPointF(401, 659), QPointF(635, 358), QPointF(1070, 329), QPointF(1304, 555)})
    mark(p, at, QColor(0, 200, 255));
  for (const QPointF at : {QPointF(519, 677), QPointF(753, 440), QPointF(952, 417), QPointF(1392, 318)})
    mark(p, at, QColor(255, 0, 200));
  mark(p, QPointF(869, 546), QColor(255, 210, 0));
}

// Districts given as fractions of the map.
Trace traceDistricts(QList<QRectF> fractions) {
  return [fractions](QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 210, 0), 5, Qt::DashLine));
    for (const QRectF& f : fractions)
      p.drawRect(QRectF(f.x() * 1672, f.y() * 941, f.width() * 1672, f.height() * 941));
  };
}

QList<Section> maps() {
  Section traced{
      QStringLiteral("Traced: paths (red), squares (blue), hotspots and districts (yellow), markers (pink), "
                     "ticket buildings (orange), anchors (white)"),
      {},
      2};
  traced.items << Item{QStringLiteral("kingdom_live_map_no_buildings"),
                       SpriteResources::spriteFolders(),
                       {},
                       traceLiveMap}
               << Item{QStringLiteral("kingdom_ticket_forge_map"),
                       SpriteResources::spriteFolders(),
                       {},
                       traceForge}
               << Item{QStringLiteral("kingdom_deadlines_map"),
                       SpriteResources::spriteFolders(),
                       {},
                       traceDistricts({{0.15, 0.09, 0.27, 0.28},
                                       {0.58, 0.08, 0.23, 0.30},
                                       {0.16, 0.51, 0.25, 0.28},
                                       {0.63, 0.52, 0.25, 0.30}})}
               << Item{QStringLiteral("kingdom_reminders_map"),
                       SpriteResources::spriteFolders(),
                       {},
                       traceDistricts({{0.16, 0.10, 0.26, 0.35},
                                       {0.57, 0.10, 0.30, 0.34},
                                       {0.14, 0.56, 0.29, 0.31},
                                       {0.58, 0.55, 0.29, 0.32}})}
               << Item{QStringLiteral("kingdom_task_map"),
                       SpriteResources::spriteFolders(),
                       {},
                       traceDistricts({{0.09, 0.09, 0.27, 0.30},
                                       {0.35, 0.10, 0.23, 0.23},
                                       {0.63, 0.12, 0.26, 0.30},
                                       {0.08, 0.50, 0.27, 0.28},
                                       {0.63, 0.54, 0.29, 0.27},
                                       {0.41, 0.38, 0.20, 0.20}})};
  Section maps{QStringLiteral("Maps, 1672 × 941"), {}, 3};
  for (const char* name :
       {"kingdom_live_map", "kingdom_live_map_no_buildings", "kingdom_calendar_map", "kingdom_live_map_snow",
        "kingdom_live_map_ravaged", "kingdom_ticket_forge_map", "kingdom_deadlines_map",
        "kingdom_reminders_map", "kingdom_task_map", "kingdom_week_observatory_map", "kingdom_guild_hall_map",
        "kingdom_world_boss_map"})
    maps.items << Item{QLatin1String(name)};
  Section plates{QStringLiteral("Sky plates, 1672 × 330"), {}, 2};
  for (const char* weather : {"overcast", "rain", "snow_fog", "storm"})
    plates.items << Item{QStringLiteral("kingdom_weather_%1_sky_plate").arg(QLatin1String(weather))};
  return {traced, maps, plates};
}

// Lays the sections out top to bottom; paints when `painter` is given.
int layOut(const QList<Section>& sections, QPainter* painter, const QPalette& palette) {
  int y = kMargin;
  const QFont titleFont = Theme::body(15, true);
  const QFont labelFont = Theme::body(10);
  for (const Section& section : sections) {
    if (painter) {
      painter->setFont(titleFont);
      painter->setPen(palette.windowText().color());
      painter->drawText(QRect(kMargin, y, kWidth - 2 * kMargin, 22), Qt::AlignLeft | Qt::AlignVCenter,
                        section.title);
    }
    y += 28;
    const int cellWidth = (kWidth - 2 * kMargin) / section.columns;
    int rowHeight = 0;
    for (qsizetype i = 0; i < section.items.size(); ++i) {
      const Item& item = section.items.at(i);
      const int column = int(i % section.columns);
      if (column == 0 && i > 0) {
        y += rowHeight + kGap;
        rowHeight = 0;
      }
      const auto path = SpriteResources::find(item.name, item.folders);
      const QImage image = path ? QImage(*path) : QImage();
      QSize size = image.isNull() ? QSize(48, 48) * kScale : image.size() * kScale;
      if (size.width() > cellWidth - 4) size = size.scaled(cellWidth - 4, 10000, Qt::KeepAspectRatio);
      rowHeight = std::max(rowHeight, size.height() + kLabel + 4);
      if (!painter) continue;
      const QRect target(kMargin + column * cellWidth + (cellWidth - size.width()) / 2, y, size.width(),
                         size.height());
      if (image.isNull()) {
        painter->setPen(QPen(Qt::red, 2));
        painter->drawRect(target);
      } else {
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter->drawImage(target, image);
        if (item.trace) {
          painter->save();
          painter->setClipRect(target);
          painter->translate(target.topLeft());
          painter->scale(double(target.width()) / image.width(), double(target.height()) / image.height());
          painter->setRenderHint(QPainter::Antialiasing);
          item.trace(*painter);
          painter->restore();
        }
      }
      painter->setFont(labelFont);
      painter->setPen(palette.placeholderText().color());
      const QString label = item.label.isEmpty() ? item.name : item.label;
      painter->drawText(QRect(kMargin + column * cellWidth, target.bottom() + 2, cellWidth, kLabel),
                        Qt::AlignHCenter | Qt::AlignTop,
                        QFontMetrics(labelFont).elidedText(label, Qt::ElideMiddle, cellWidth - 4));
    }
    y += rowHeight + 2 * kGap;
  }
  return y;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (!takeLook(args, 4,
                "art-sheet-shot light|dark characters|mounts-markers|buildings|bosses|maps OUTPUT.png"))
    return 1;
  const QString family = args.at(2);
  QList<Section> sections;
  if (family == u"characters")
    sections = characters();
  else if (family == u"mounts-markers")
    sections = mountsAndMarkers();
  else if (family == u"buildings")
    sections = buildings();
  else if (family == u"bosses")
    sections = bosses();
  else if (family == u"maps")
    sections = maps();
  else
    return 1;

  const QPalette palette = QApplication::palette();
  QImage image(kWidth, layOut(sections, nullptr, palette), QImage::Format_ARGB32_Premultiplied);
  image.fill(palette.window().color());
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    layOut(sections, &painter, palette);
  }
  return image.save(args.at(3)) ? 0 : 1;
}
