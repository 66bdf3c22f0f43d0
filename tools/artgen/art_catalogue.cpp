/*
 * Lists the pictures the program expects, each with its name, family, folders, size and cut. Names
 * that belong to game data are taken from the rule tables, so those entries follow the tables; the
 * others are spelled out here. The list is built on the first call of entries() and then shared,
 * and the overload taking a family filters it.
 */
#include "tools/artgen/art_catalogue.h"

#include "app/ui/sprite_resources.h"
#include "rules/kingdom/guild_boss.h"
#include "rules/kingdom/kingdom_cosmetics.h"
#include "rules/kingdom/world_boss.h"
#include "rules/quest/archetype_table.h"
#include "rules/quest/tovik_sprites.h"

namespace ArtCatalogue {

namespace {

QList<Entry> build() {
  const QStringList sprites = SpriteResources::spriteFolders();
  QList<Entry> out;
  // Serves the pictures in the plain "sprites" folder; buildings and expeditions have folders of
  // their own and are appended directly.
  const auto add = [&](const QString& name, Family family, int w, int h, Cut cut = Cut::still) {
    out << Entry{name, family, sprites, QStringLiteral("sprites"), QSize(w, h), cut};
  };
  for (const RPGMode mode : allCases<RPGMode>()) {
    for (const VocationRole role : allCases<VocationRole>()) {
      const QString base = TovikSprites::assetName(mode, role);
      add(base, Family::character, 48, 48);
      // 432 by 192 is nine columns and four rows of 48-pixel cells, the same cell size as the
      // still above.
      add(base + QStringLiteral("_walk_4dir"), Family::personSheet, 432, 192, Cut::personSheet);
    }
    for (int f = 0; f < 4; ++f)
      add(QStringLiteral("overlay_mount_%1_%2").arg(toString(mode)).arg(f), Family::menagerie, 64, 64);
  }
  for (int f = 0; f < 4; ++f) add(QStringLiteral("overlay_griffon_fly_%1").arg(f), Family::menagerie, 64, 64);
  for (const char* name : {"overlay_griffon_fly", "overlay_peon_raise", "overlay_peon_strike"})
    add(QLatin1String(name), Family::menagerie, 64, 64);
  for (const KingdomCosmetics::Item& item : KingdomCosmetics::catalog()) {
    add(item.spriteName, Family::cosmetic, 48, 48);
    // The walk sheet is optional, and an item without one adds just its still. 192 by 192 makes
    // four columns and four rows of 48 pixels.
    if (item.walkSheetName) add(*item.walkSheetName, Family::mountSheet, 192, 192, Cut::mountSheet);
  }
  for (const char* name :
       {"expedition_departure_post", "solo_arena_gate", "rest_campfire", "world_boss_damage",
        "world_boss_ranking", "world_boss_banner", "vigil_bot_sentinel"})
    add(QLatin1String(name), Family::marker, 48, 48);
  for (const char* name : {"deco_castle", "deco_tavern", "deco_shield", "deco_sword"})
    add(QLatin1String(name), Family::marker, 32, 32);
  for (const auto& row : ArchetypeTable::rows())
    add(QStringLiteral("archetype_") + QLatin1String(row.id), Family::archetype, 32, 32);
  // The fallback is fetched separately from rows() and needs its own entry.
  add(QStringLiteral("archetype_") + QLatin1String(ArchetypeTable::fallback().id), Family::archetype, 32, 32);
  // Both kinds of boss are gathered first because they get the same nine entries: a still and the
  // frames _idle_0 to _idle_7.
  QStringList bosses;
  for (const WorldBoss::Form& form : WorldBoss::forms()) bosses << QStringLiteral("world_boss_") + form.key;
  for (const GuildBoss::Form& form : GuildBoss::forms()) bosses << QStringLiteral("guild_boss_") + form.key;
  for (const QString& boss : bosses) {
    add(boss, Family::boss, 64, 64);
    for (int f = 0; f < 8; ++f) add(boss + QStringLiteral("_idle_%1").arg(f), Family::bossFrame, 64, 64);
  }
  add(QStringLiteral("vigil_campfire"), Family::vigil, 64, 64);
  for (const char* name : {"vigil_candle_lit", "vigil_candle_flicker", "vigil_candle_out"})
    add(QLatin1String(name), Family::vigil, 32, 32);
  // Six stems with levels 1 to 5 make 30 entries, named like "family_village_level_1_iso". Levels
  // count from 1, unlike the animation frames, which count from 0.
  for (const char* stem : {"family_village", "personal_portal", "factions_arena", "reminders_bell",
                           "tickets_forge", "deadlines_castle"})
    for (int level = 1; level <= 5; ++level)
      out << Entry{QStringLiteral("%1_level_%2_iso").arg(QLatin1String(stem)).arg(level), Family::building,
                   SpriteResources::buildingFolders(), QStringLiteral("sprites/KingdomBuildings"),
                   QSize(128, 128)};
  for (const char* name :
       {"kingdom_live_map", "kingdom_live_map_no_buildings", "kingdom_calendar_map", "kingdom_live_map_snow",
        "kingdom_live_map_ravaged", "kingdom_ticket_forge_map", "kingdom_deadlines_map",
        "kingdom_reminders_map", "kingdom_task_map", "kingdom_task_map_en", "kingdom_week_observatory_map", "kingdom_guild_hall_map",
        "kingdom_world_boss_map"})
    add(QLatin1String(name), Family::map, 1672, 941);
  // As wide as the maps above but only 330 high; "rain" gives "kingdom_weather_rain_sky_plate".
  for (const char* weather : {"overcast", "rain", "snow_fog", "storm"})
    add(QStringLiteral("kingdom_weather_%1_sky_plate").arg(QLatin1String(weather)), Family::skyPlate, 1672,
        330);
  for (const char* name :
       {"expedition_focus_battleground", "expedition_return_victory", "expedition_return_retreat"})
    out << Entry{QLatin1String(name), Family::expedition, SpriteResources::expeditionFolders(),
                 QStringLiteral("sprites/Expeditions"), QSize(480, 270)};
  return out;
}

}  // namespace

const QList<Entry>& entries() {
  // Built once, on first use, and kept until the program ends, so callers may hold on to the
  // reference.
  static const QList<Entry> all = build();
  return all;
}

// Returns copies in catalogue order, and an empty list for a family without entries.
QList<Entry> entries(Family family) {
  QList<Entry> out;
  for (const Entry& entry : entries())
    if (entry.family == family) out << entry;
  return out;
}

}  // namespace ArtCatalogue
