// The pictures the screens name, expanded from the game's own tables, against
// what the build compiled in and what artgen declares.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "app/griffon_flyby_view.h"
#include "app/ui/sprite_resources.h"
#include "rules/kingdom/guild_boss.h"
#include "rules/kingdom/kingdom_cosmetics.h"
#include "rules/kingdom/world_boss.h"
#include "rules/quest/archetype_table.h"
#include "rules/quest/tovik_sprites.h"

namespace {

enum class Cut { still, personSheet, mountSheet };

struct Expected {
  QString name;
  QStringList folders;
  QString folder;  // where artgen writes it
  QSize size;
  Cut cut = Cut::still;
};

QList<Expected> table() {
  const QStringList sprites = SpriteResources::spriteFolders();
  QList<Expected> out;
  const auto add = [&](const QString& name, int w, int h, Cut cut = Cut::still) {
    out << Expected{name, sprites, QStringLiteral("sprites"), QSize(w, h), cut};
  };
  for (const RPGMode mode : allCases<RPGMode>()) {
    for (const VocationRole role : allCases<VocationRole>()) {
      const QString base = TovikSprites::assetName(mode, role);
      add(base, 48, 48);
      add(base + QStringLiteral("_walk_4dir"), 432, 192, Cut::personSheet);
    }
    for (int f = 0; f < 4; ++f) add(QStringLiteral("overlay_mount_%1_%2").arg(toString(mode)).arg(f), 64, 64);
  }
  for (int f = 0; f < 4; ++f) add(QStringLiteral("overlay_griffon_fly_%1").arg(f), 64, 64);
  for (const char* name : {"overlay_griffon_fly", "overlay_peon_raise", "overlay_peon_strike"})
    add(QLatin1String(name), 64, 64);
  for (const KingdomCosmetics::Item& item : KingdomCosmetics::catalog()) {
    add(item.spriteName, 48, 48);
    if (item.walkSheetName) add(*item.walkSheetName, 192, 192, Cut::mountSheet);
  }
  for (const char* name :
       {"expedition_departure_post", "solo_arena_gate", "rest_campfire", "world_boss_damage",
        "world_boss_ranking", "world_boss_banner", "vigil_bot_sentinel"})
    add(QLatin1String(name), 48, 48);
  for (const char* name : {"deco_castle", "deco_tavern", "deco_shield", "deco_sword"})
    add(QLatin1String(name), 32, 32);
  for (const auto& row : ArchetypeTable::rows())
    add(QStringLiteral("archetype_") + QLatin1String(row.id), 32, 32);
  add(QStringLiteral("archetype_") + QLatin1String(ArchetypeTable::fallback().id), 32, 32);
  QStringList bosses;
  for (const WorldBoss::Form& form : WorldBoss::forms()) bosses << QStringLiteral("world_boss_") + form.key;
  for (const GuildBoss::Form& form : GuildBoss::forms()) bosses << QStringLiteral("guild_boss_") + form.key;
  for (const QString& boss : bosses) {
    add(boss, 64, 64);
    for (int f = 0; f < 8; ++f) add(boss + QStringLiteral("_idle_%1").arg(f), 64, 64);
  }
  add(QStringLiteral("vigil_campfire"), 64, 64);
  for (const char* name : {"vigil_candle_lit", "vigil_candle_flicker", "vigil_candle_out"})
    add(QLatin1String(name), 32, 32);
  for (const char* stem : {"family_village", "personal_portal", "factions_arena", "reminders_bell",
                           "tickets_forge", "deadlines_castle"})
    for (int level = 1; level <= 5; ++level)
      out << Expected{QStringLiteral("%1_level_%2_iso").arg(QLatin1String(stem)).arg(level),
                      SpriteResources::buildingFolders(), QStringLiteral("sprites/KingdomBuildings"),
                      QSize(128, 128)};
  for (const char* name :
       {"kingdom_live_map", "kingdom_live_map_no_buildings", "kingdom_calendar_map", "kingdom_live_map_snow",
        "kingdom_live_map_ravaged", "kingdom_ticket_forge_map", "kingdom_deadlines_map",
        "kingdom_reminders_map", "kingdom_task_map", "kingdom_week_observatory_map", "kingdom_guild_hall_map",
        "kingdom_world_boss_map"})
    add(QLatin1String(name), 1672, 941);
  for (const char* weather : {"overcast", "rain", "snow_fog", "storm"})
    add(QStringLiteral("kingdom_weather_%1_sky_plate").arg(QLatin1String(weather)), 1672, 330);
  for (const char* name :
       {"expedition_focus_battleground", "expedition_return_victory", "expedition_return_retreat"})
    out << Expected{QLatin1String(name), SpriteResources::expeditionFolders(),
                    QStringLiteral("sprites/Expeditions"), QSize(480, 270)};
  return out;
}

bool drawsSomething(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) return true;
  return false;
}

// The cells of a sheet as the walking sprites cut them: columns × 4 rows of
// width ÷ columns by height ÷ 4.
QList<QImage> cells(const QImage& sheet, int columns) {
  QList<QImage> out;
  const int w = sheet.width() / columns;
  const int h = sheet.height() / 4;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < columns; ++column) out << sheet.copy(column * w, row * h, w, h);
  return out;
}

QStringList artSources() {
  QStringList files;
  for (const QString& name : QDir(QStringLiteral(KELVARA_ART_SOURCES))
                                 .entryList({QStringLiteral("*.art")}, QDir::Files, QDir::Name))
    files << QDir(QStringLiteral(KELVARA_ART_SOURCES)).filePath(name);
  return files;
}

QByteArray runArtgen(const QStringList& args) {
  QProcess artgen;
  artgen.start(QStringLiteral(KELVARA_ARTGEN), args);
  EXPECT_TRUE(artgen.waitForFinished(120000));
  EXPECT_EQ(artgen.exitCode(), 0) << artgen.readAllStandardError().constData();
  return artgen.readAllStandardOutput();
}

TEST(ArtTable, EveryNamedPictureIsCompiledInAtItsSize) {
  for (const Expected& e : table()) {
    SCOPED_TRACE(e.name.toStdString());
    const auto path = SpriteResources::find(e.name, e.folders);
    ASSERT_TRUE(path);
    const QImage image(*path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), e.size);
    switch (e.cut) {
      case Cut::still:
        EXPECT_TRUE(drawsSomething(image));
        break;
      case Cut::personSheet: {
        const QList<QImage> frames = cells(image, 9);
        EXPECT_EQ(frames.first().size(), QSize(48, 48));
        for (qsizetype i = 0; i < frames.size(); ++i)
          EXPECT_TRUE(drawsSomething(frames.at(i))) << "frame " << i;
        // Column 0 is the standing pose: the walk moves the legs away from it.
        EXPECT_NE(frames.at(0), frames.at(2));
        break;
      }
      case Cut::mountSheet: {
        const QList<QImage> frames = cells(image, 4);
        for (qsizetype i = 0; i < frames.size(); ++i)
          EXPECT_TRUE(drawsSomething(frames.at(i))) << "cell " << i;
        EXPECT_NE(frames.at(4), frames.at(5));
        break;
      }
    }
  }
}

TEST(ArtTable, BossFramesRunFromZeroToSevenWithoutGap) {
  QStringList bosses;
  for (const WorldBoss::Form& form : WorldBoss::forms()) bosses << QStringLiteral("world_boss_") + form.key;
  for (const GuildBoss::Form& form : GuildBoss::forms()) bosses << QStringLiteral("guild_boss_") + form.key;
  for (const QString& boss : bosses) {
    QList<QImage> frames;
    // Read as the animated sprite does: stop at the first missing index.
    for (int f = 0; f < 8; ++f) {
      const auto path =
          SpriteResources::find(boss + QStringLiteral("_idle_%1").arg(f), SpriteResources::spriteFolders());
      if (!path) break;
      frames << QImage(*path);
    }
    EXPECT_EQ(frames.size(), 8) << qPrintable(boss);
    EXPECT_FALSE(SpriteResources::find(boss + QStringLiteral("_idle_8"), SpriteResources::spriteFolders()));
    if (frames.size() == 8) {
      EXPECT_NE(frames.at(0), frames.at(4)) << qPrintable(boss) << " breathes";
    }
  }
}

TEST(ArtTable, EachModeFliesItsOwnMount) {
  for (const RPGMode mode : allCases<RPGMode>()) {
    QStringList expected;
    for (int f = 0; f < 4; ++f) expected << QStringLiteral("overlay_mount_%1_%2").arg(toString(mode)).arg(f);
    EXPECT_EQ(GriffonFlybyView::mountFrames(mode), expected);
  }
}

TEST(ArtTable, ArtgenDeclaresExactlyTheTable) {
  QSet<QString> declared;
  static const QRegularExpression line(
      QStringLiteral("^\\{\"name\":\"(\\w+)\",\"folder\":\"([\\w/"
                     "]+)\",\"width\":(\\d+),\"height\":(\\d+),\"layout\":\"(\\w+)\"\\}$"));
  for (const QByteArray& raw : runArtgen(QStringList{QStringLiteral("--list")} + artSources()).split('\n')) {
    if (raw.isEmpty()) continue;
    const auto m = line.match(QString::fromUtf8(raw));
    ASSERT_TRUE(m.hasMatch()) << raw.constData();
    declared << QStringLiteral("%1 %2 %3x%4").arg(m.captured(2), m.captured(1), m.captured(3), m.captured(4));
  }
  QSet<QString> expected;
  for (const Expected& e : table())
    expected << QStringLiteral("%1 %2 %3x%4").arg(e.folder, e.name).arg(e.size.width()).arg(e.size.height());
  EXPECT_EQ(declared - expected, QSet<QString>()) << "declared, not named by the game";
  EXPECT_EQ(expected - declared, QSet<QString>()) << "named by the game, not declared";
}

// The chunk types of a PNG file, in order.
QStringList pngChunks(const QByteArray& png) {
  QStringList out;
  for (qsizetype at = 8; at + 8 <= png.size();) {
    const quint32 length = (quint8(png[at]) << 24) | (quint8(png[at + 1]) << 16) |
                           (quint8(png[at + 2]) << 8) | quint8(png[at + 3]);
    out << QString::fromLatin1(png.mid(at + 4, 4));
    at += 12 + qsizetype(length);
  }
  return out;
}

TEST(ArtTable, TwoRunsWriteTheSameBytes) {
  QTemporaryDir first;
  QTemporaryDir second;
  runArtgen(QStringList{QStringLiteral("--out"), first.path()} + artSources());
  runArtgen(QStringList{QStringLiteral("--out"), second.path()} + artSources());
  int compared = 0;
  QDirIterator it(first.path(), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile a(path);
    QFile b(second.path() + path.mid(first.path().size()));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << qPrintable(path);
    const QByteArray bytes = a.readAll();
    EXPECT_EQ(bytes, b.readAll()) << qPrintable(path);
    for (const QString& chunk : pngChunks(bytes))
      EXPECT_FALSE(chunk == u"tIME" || chunk.endsWith(u"TXt") || chunk == u"tEXt")
          << qPrintable(path) << " " << qPrintable(chunk);
    ++compared;
  }
  EXPECT_EQ(compared, table().size());
}

}  // namespace
