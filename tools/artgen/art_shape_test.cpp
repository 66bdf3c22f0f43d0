// The shapes of the pictures the user meets first: every mount its own
// silhouette, whole inside its cells, and every realm's first building a small
// version of what it grows into rather than a flat stand-in.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <optional>

#include "app/ui/sprite_resources.h"
#include "kingdom/map/kingdom_building_asset_resolver.h"
#include "rules/kingdom/kingdom_cosmetics.h"

namespace {

QImage shapeImage(const QString& name, const QStringList& folders) {
  const auto path = SpriteResources::find(name, folders);
  if (!path) return {};
  return QImage(*path).convertToFormat(QImage::Format_ARGB32);
}

bool drawnAt(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)) > 0; }

// The first drawn pixel on the cell's outermost ring, or nothing: a shape
// reaching the edge has its outline, or more, cut off.
std::optional<QPoint> touchedEdge(const QImage& cell) {
  for (int y = 0; y < cell.height(); ++y)
    for (int x = 0; x < cell.width(); ++x) {
      const bool edge = x == 0 || y == 0 || x == cell.width() - 1 || y == cell.height() - 1;
      if (edge && drawnAt(cell, x, y)) return QPoint(x, y);
    }
  return std::nullopt;
}

// How much two silhouettes differ: the pixels drawn in one only, over the
// pixels drawn in either.
double silhouetteDistance(const QImage& a, const QImage& b) {
  int either = 0;
  int one = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const bool pa = drawnAt(a, x, y);
      const bool pb = drawnAt(b, x, y);
      either += pa || pb;
      one += pa != pb;
    }
  return either == 0 ? 0 : double(one) / either;
}

TEST(ArtShapes, EachMountHasItsOwnSilhouetteDrawnWholeInItsCells) {
  const QStringList folders = SpriteResources::spriteFolders();
  QList<std::pair<QString, QImage>> stills;
  for (const KingdomCosmetics::Item& mount : KingdomCosmetics::catalog(KingdomCosmetics::Kind::mount)) {
    SCOPED_TRACE(mount.spriteName.toStdString());
    const QImage still = shapeImage(mount.spriteName, folders);
    ASSERT_FALSE(still.isNull());
    if (const auto at = touchedEdge(still)) ADD_FAILURE() << "still cut at " << at->x() << "," << at->y();
    ASSERT_TRUE(mount.walkSheetName);
    const QImage sheet = shapeImage(*mount.walkSheetName, folders);
    ASSERT_FALSE(sheet.isNull());
    // Four rows (down, left, right, up) of four cells, as the mounted sprite cuts them.
    const int w = sheet.width() / 4;
    const int h = sheet.height() / 4;
    for (int row = 0; row < 4; ++row)
      for (int column = 0; column < 4; ++column)
        if (const auto at = touchedEdge(sheet.copy(column * w, row * h, w, h)))
          ADD_FAILURE() << "row " << row << " cell " << column << " cut at " << at->x() << "," << at->y();
    stills.append({mount.spriteName, still});
  }
  ASSERT_EQ(stills.size(), 8);
  // A recoloured copy of another mount's body differs by its colours alone;
  // the closest two builds differ by about a fifth of their pixels.
  for (qsizetype i = 0; i < stills.size(); ++i)
    for (qsizetype j = i + 1; j < stills.size(); ++j)
      EXPECT_GT(silhouetteDistance(stills.at(i).second, stills.at(j).second), 0.15)
          << qPrintable(stills.at(i).first) << " and " << qPrintable(stills.at(j).first) << " share a body";
}

// Each building picture's own ground, drawn alone: the same picture lines of
// the buildings' source with the ground part in place of the building, so the
// ground comes out with the same palette and the same seeded noise. Keyed by
// picture name.
QHash<QString, QImage> bareGrounds(const QStringList& names) {
  QHash<QString, QImage> out;
  QFile source(QDir(KELVARA_ART_SOURCES).filePath(QStringLiteral("buildings.art")));
  if (!source.open(QIODevice::ReadOnly)) return out;
  QTemporaryDir dir;
  QFile grounds(dir.filePath(QStringLiteral("grounds.art")));
  if (!grounds.open(QIODevice::WriteOnly)) return out;
  grounds.write("include " + source.fileName().toUtf8() + '\n');
  for (const QByteArray& line : source.readAll().split('\n')) {
    QList<QByteArray> words = line.simplified().split(' ');
    if (words.size() < 7 || words.at(0) != "picture" || !names.contains(QString::fromUtf8(words.at(1))))
      continue;
    words[6] = "ground";
    grounds.write(words.join(' ') + '\n');
  }
  grounds.close();
  QProcess artgen;
  artgen.start(KELVARA_ARTGEN, {QStringLiteral("--out"), dir.path(), grounds.fileName()});
  if (!artgen.waitForFinished(60000) || artgen.exitCode() != 0) return out;
  for (const QString& name : names) {
    const QImage ground(dir.filePath(QStringLiteral("sprites/KingdomBuildings/%1.png").arg(name)));
    if (!ground.isNull()) out.insert(name, ground.convertToFormat(QImage::Format_ARGB32));
  }
  return out;
}

// What a building picture draws over its bare ground.
QHash<QPoint, QRgb> built(const QImage& picture, const QImage& ground) {
  QHash<QPoint, QRgb> out;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (drawnAt(picture, x, y) && picture.pixel(x, y) != ground.pixel(x, y))
        out.insert(QPoint(x, y), picture.pixel(x, y));
  return out;
}

TEST(ArtShapes, EachFirstStageBuildingIsASmallVersionOfItsSecond) {
  QStringList names;
  for (const KingdomRealmID realm : allCases<KingdomRealmID>())
    names << KingdomBuildingAssetResolver::assetName(realm, 1)
          << KingdomBuildingAssetResolver::assetName(realm, 2);
  const QHash<QString, QImage> grounds = bareGrounds(names);
  ASSERT_EQ(grounds.size(), names.size());
  KingdomBuildingAssetResolver resolver;
  for (const KingdomRealmID realm : allCases<KingdomRealmID>()) {
    const QString first = KingdomBuildingAssetResolver::assetName(realm, 1);
    const QString second = KingdomBuildingAssetResolver::assetName(realm, 2);
    SCOPED_TRACE(first.toStdString());
    const QImage one = resolver.loadImage(first).convertToFormat(QImage::Format_ARGB32);
    const QImage two = resolver.loadImage(second).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(one.isNull());
    ASSERT_FALSE(two.isNull());
    const QHash<QPoint, QRgb> small = built(one, grounds.value(first));
    const QHash<QPoint, QRgb> grown = built(two, grounds.value(second));
    ASSERT_FALSE(small.isEmpty());
    // A building shows walls and a roof lit on one face and shaded on the
    // other, a door, a window or its trade's tools; a stand-in of two or
    // three flat shapes shows eight colours at most.
    QSet<QRgb> smallColours;
    for (const QRgb c : small) smallColours.insert(c);
    EXPECT_GE(smallColours.size(), 10);
    // Where the next stage stands, in the next stage's colours and light.
    QSet<QRgb> grownColours;
    for (const QRgb c : grown) grownColours.insert(c);
    int inside = 0;
    int shared = 0;
    for (auto it = small.cbegin(); it != small.cend(); ++it) {
      inside += grown.contains(it.key());
      shared += grownColours.contains(it.value());
    }
    EXPECT_GE(double(inside) / small.size(), 0.75);
    EXPECT_GE(double(shared) / small.size(), 0.7);
  }
}

}  // namespace
