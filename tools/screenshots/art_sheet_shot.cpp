// art-sheet-shot light|dark characters|mounts-markers|buildings|bosses|maps OUTPUT.png:
// one family of the game's pictures, each at twice its size without
// smoothing under its name, found through the one sprite lookup as the
// screens find them (a missing one is a red frame).
#include <QApplication>
#include <QImage>
#include <QPainter>

#include "app/ui/sprite_resources.h"
#include "app/ui/theme.h"
#include "rules/kingdom/guild_boss.h"
#include "rules/kingdom/kingdom_cosmetics.h"
#include "rules/kingdom/world_boss.h"
#include "rules/quest/archetype_table.h"
#include "rules/quest/tovik_sprites.h"
#include "tools/screenshots/shot_setup.h"

namespace {

struct Item {
  QString name;
  QStringList folders = SpriteResources::spriteFolders();
  QString label = {};  // the name when empty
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

QList<Section> maps() {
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
  return {maps, plates};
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
