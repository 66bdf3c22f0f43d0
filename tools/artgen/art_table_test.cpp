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
#include "tools/artgen/art_catalogue.h"

namespace {

using ArtCatalogue::Cut;
using ArtCatalogue::Entry;

const QList<Entry>& table() { return ArtCatalogue::entries(); }

// True at the first pixel that isn't fully transparent. A null image has no pixels to visit, so it
// counts as drawing nothing.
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
  // Integer division: pixels left over on the right or at the bottom fall in no cell. A sheet 432
  // wide in 9 columns gives cells of 48 with nothing left over.
  const int w = sheet.width() / columns;
  const int h = sheet.height() / 4;
  // Row by row, so a cell's index is row × columns + column; the tests below pick their frames by
  // that index.
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < columns; ++column) out << sheet.copy(column * w, row * h, w, h);
  return out;
}

// Every source is passed because artgen lists or writes just the pictures declared in the files
// named on its command line, not those of the files they include. Sorting by name keeps the
// arguments in the same order on each run.
QStringList artSources() {
  QStringList files;
  for (const QString& name : QDir(KELVARA_ART_SOURCES)
                                 .entryList({QStringLiteral("*.art")}, QDir::Files, QDir::Name))
    files << QDir(KELVARA_ART_SOURCES).filePath(name);
  return files;
}

// The checks are EXPECT, since ASSERT can't be used in a function that returns a value. After a
// failed run the caller still gets whatever was printed, possibly nothing.
QByteArray runArtgen(const QStringList& args) {
  QProcess artgen;
  artgen.start(KELVARA_ARTGEN, args);
  EXPECT_TRUE(artgen.waitForFinished(120000));
  EXPECT_EQ(artgen.exitCode(), 0) << artgen.readAllStandardError().constData();
  return artgen.readAllStandardOutput();
}

TEST(ArtTable, EveryNamedPictureIsCompiledInAtItsSize) {
  for (const Entry& e : table()) {
    // Puts the picture's name in each failure below. A failed ASSERT ends the whole test, so the
    // entries after it go unchecked.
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
        // The cells are all cut to one size, so the first speaks for the 36.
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
        // With 4 columns, indexes 4 and 5 are the first two cells of row 1, the one facing left:
        // the walk has to change between them.
        EXPECT_NE(frames.at(4), frames.at(5));
        break;
      }
    }
  }
}

TEST(ArtTable, BossFramesRunFromZeroToSevenWithoutGap) {
  for (const Entry& still : ArtCatalogue::entries(ArtCatalogue::Family::boss)) {
    const QString& boss = still.name;
    QList<QImage> frames;
    // Read as the animated sprite does: stop at the first missing index.
    for (int f = 0; f < 8; ++f) {
      const auto path =
          SpriteResources::find(boss + QStringLiteral("_idle_%1").arg(f), SpriteResources::spriteFolders());
      // A gap shortens the list even when later frames exist: with index 3 missing, the count is 3
      // and the check for 8 fails.
      if (!path) break;
      frames << QImage(*path);
    }
    EXPECT_EQ(frames.size(), 8) << qPrintable(boss);
    EXPECT_FALSE(SpriteResources::find(boss + QStringLiteral("_idle_8"), SpriteResources::spriteFolders()));
    // The count check above doesn't stop the test, and reading index 4 of a shorter list would be
    // out of range.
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
  // Anchored at both ends, so a line with a field added, dropped or moved fails to match. It must
  // change together with the line artgen prints for --list.
  static const QRegularExpression line(
      QStringLiteral("^\\{\"name\":\"(\\w+)\",\"folder\":\"([\\w/"
                     "]+)\",\"width\":(\\d+),\"height\":(\\d+),\"layout\":\"(\\w+)\"\\}$"));
  for (const QByteArray& raw : runArtgen(QStringList{QStringLiteral("--list")} + artSources()).split('\n')) {
    // The output ends with a newline, so the split leaves an empty last piece.
    if (raw.isEmpty()) continue;
    const auto m = line.match(QString::fromUtf8(raw));
    ASSERT_TRUE(m.hasMatch()) << raw.constData();
    // Folder, name and size make the key: a picture x of 4 by 4 in sprites becomes "sprites x
    // 4x4", the form built from the table below.
    declared << QStringLiteral("%1 %2 %3x%4").arg(m.captured(2), m.captured(1), m.captured(3), m.captured(4));
  }
  QSet<QString> expected;
  for (const Entry& e : table())
    expected << QStringLiteral("%1 %2 %3x%4").arg(e.folder, e.name).arg(e.size.width()).arg(e.size.height());
  // Both differences are taken so that a failure prints the pictures at fault. One whose size or
  // folder disagrees shows up in both.
  EXPECT_EQ(declared - expected, QSet<QString>()) << "declared, not named by the game";
  EXPECT_EQ(expected - declared, QSet<QString>()) << "named by the game, not declared";
}

// The chunk types of a PNG file, in order.
QStringList pngChunks(const QByteArray& png) {
  QStringList out;
  // Skips the 8-byte PNG signature, then goes on while a chunk's length and type still fit.
  for (qsizetype at = 8; at + 8 <= png.size();) {
    // The length is big-endian. Without the casts to quint8, a byte above 127 could be
    // sign-extended where char is signed and spoil the sum.
    const quint32 length = (quint8(png[at]) << 24) | (quint8(png[at + 1]) << 16) |
                           (quint8(png[at + 2]) << 8) | quint8(png[at + 3]);
    out << QString::fromLatin1(png.mid(at + 4, 4));
    // 12 is the length, type and checksum, 4 bytes each, around the data. IHDR holds 13 bytes, so
    // the step from 8 leads to 33.
    at += 12 + qsizetype(length);
  }
  return out;
}

TEST(ArtTable, TwoRunsWriteTheSameCompressedBytes) {
  QTemporaryDir first;
  QTemporaryDir second;
  // Side by side, as the build runs its families.
  QProcess one;
  QProcess two;
  one.start(KELVARA_ARTGEN,
            QStringList{QStringLiteral("--out"), first.path()} + artSources());
  two.start(KELVARA_ARTGEN,
            QStringList{QStringLiteral("--out"), second.path()} + artSources());
  // Both processes are started before either is waited for, so the runs can overlap.
  for (QProcess* run : {&one, &two}) {
    ASSERT_TRUE(run->waitForFinished(120000));
    ASSERT_EQ(run->exitCode(), 0) << run->readAllStandardError().constData();
  }
  int compared = 0;
  QDirIterator it(first.path(), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile a(path);
    // The path below the first folder, leading slash included, put after the second folder. A
    // picture missing from the second run fails to open just below.
    QFile b(second.path() + path.mid(first.path().size()));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << qPrintable(path);
    const QByteArray bytes = a.readAll();
    EXPECT_EQ(bytes, b.readAll()) << qPrintable(path);
    // The ending TXt catches zTXt and iTXt; tEXt has a capital E and needs its own comparison. A
    // time or text chunk could vary between runs.
    for (const QString& chunk : pngChunks(bytes))
      EXPECT_FALSE(chunk == u"tIME" || chunk.endsWith(u"TXt") || chunk == u"tEXt")
          << qPrintable(path) << " " << qPrintable(chunk);
    // Compressed: a picture stored raw would weigh on every build and on the app.
    const QImage decoded = QImage::fromData(bytes, "PNG");
    // The limit is one byte per pixel, a quarter of raw 32-bit colour: a sheet of 432 by 192 must
    // stay under 82944 bytes. Widening first keeps the product out of int.
    EXPECT_LT(bytes.size(), qsizetype(decoded.width()) * decoded.height()) << qPrintable(path);
    ++compared;
  }
  // Without this count, a run that wrote no picture would pass, as the loop would have nothing to
  // compare.
  EXPECT_EQ(compared, table().size());
}

}  // namespace

namespace {

TEST(Artgen, RefusesSourcesThatWouldWriteElsewhereOrCannotBeDrawn) {
  struct Case {
    const char* source;
    const char* error;  // a part of what artgen says, with the line
  };
  // The number after bad.art is the line at fault: the picture line is the fourth, after part,
  // rect and end, and a bad drawing command inside the part is the second.
  const QList<Case> cases{
      {"part p\nrect #ff0000 0 0 1 1\nend\npicture ../x 4 4 sprites still p\n", "bad.art:4"},
      {"part p\nrect #ff0000 0 0 1 1\nend\npicture x 4 4 ../sprites still p\n", "bad.art:4"},
      {"part p\nrect #ff0000 0 0 1 1\nend\npicture x 4 4 /tmp still p\n", "bad.art:4"},
      {"part p\nrect #ff0000 0 0 1 1\nend\npicture x 4 4 sprites sideways p\n", "unknown layout"},
      {"part p\nrect nowhere 0 0 1 1\nend\npicture x 4 4 sprites still p\n", "bad.art:2: no colour"},
      {"part p\nuse q\nend\npicture x 4 4 sprites still p\n", "bad.art:2: no part"},
      {"part p\nrect #ff0000 0 0 1 1\n", "without end"},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    // The expected messages contain this file name, so the two must change together.
    QFile source(dir.filePath(QStringLiteral("bad.art")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(c.source);
    // Closing flushes the text to disk before artgen, a separate process, reads it.
    source.close();
    QProcess artgen;
    artgen.start(KELVARA_ARTGEN,
                 {QStringLiteral("--out"), dir.filePath(QStringLiteral("out")), source.fileName()});
    ASSERT_TRUE(artgen.waitForFinished(30000));
    EXPECT_NE(artgen.exitCode(), 0) << c.source;
    EXPECT_TRUE(artgen.readAllStandardError().contains(c.error)) << c.source;
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.png"))));
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("out"))).exists(QStringLiteral("sprites/x.png")));
  }
}

}  // namespace
