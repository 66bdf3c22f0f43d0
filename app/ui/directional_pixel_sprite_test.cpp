/*
 * Tests the cutting and keeping of walk sheets, then the sprite that plays them. Most tests use a
 * bed with painted sheets, a loader that records each name it is asked for, and a clock set by
 * hand, so that reads and frames can be checked exactly. One test goes through the process-wide
 * sheets and the worker pool instead. Drawing is checked by comparing pixels of small images.
 */
#include "app/ui/directional_pixel_sprite.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QSignalSpy>

#include "app/ui/animation_tick.h"
#include "app/ui/pixel_sprite.h"
#include "platform/threads/worker_pool.h"

namespace {

using Dir = PixelSpriteWalkDirection;

// A sheet whose every cell has its own colour, the leftover pixels at the
// right and bottom in magenta.
QImage sheet(int width, int height) {
  // The colour tells the cell: red is 20 times the column, green 60 times the row. Column 3 of row
  // 2 is thus 60, 120, 100.
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::magenta);
  const int w = width / 9;
  const int h = height / 4;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 9; ++column)
      for (int y = row * h; y < (row + 1) * h; ++y)
        for (int x = column * w; x < (column + 1) * w; ++x)
          image.setPixel(x, y, qRgb(column * 20, row * 60, 100));
  return image;
}

// The loader and the clock capture `this`, so a bed must stay where it was built. A name missing
// from `sheets` is still recorded in `loads`.
struct SheetsBed {
  QHash<QString, QImage> sheets;
  QStringList loads;
  WalkSheetFrames frames{[this](const QString& name) -> std::optional<QImage> {
    loads.append(name);
    if (!sheets.contains(name)) return std::nullopt;
    return sheets.value(name);
  }};
  qint64 nowMs = 0;
  AnimationTick tick{[this] { return nowMs; }};
};

QImage painted(const std::function<void(QPainter&)>& paint) {
  QImage image(48, 48, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  paint(p);
  return image;
}

}  // namespace

TEST(WalkSheetFrames, ASheetIsCutInNineByFourCellsLeavingTheRestOut) {
  const struct {
    QSize sheet;
    qsizetype frames;
    // 500 × 200 gives cells of 55 × 50 and leaves 5 pixels over at the right. The last two sheets
    // are one pixel short, each in one dimension.
    QSize frame;
  } cases[] = {
      {{432, 192}, 9, {48, 48}}, {{500, 200}, 9, {55, 50}}, {{431, 192}, 0, {}}, {{432, 191}, 0, {}}};
  for (const auto& c : cases) {
    const QList<QImage> frames = WalkSheetFrames::cut(sheet(c.sheet.width(), c.sheet.height()), Dir::right);
    ASSERT_EQ(frames.size(), c.frames) << c.sheet.width() << "x" << c.sheet.height();
    for (const QImage& frame : frames) EXPECT_EQ(frame.size(), c.frame);
    if (frames.isEmpty()) continue;
    // Row 2 is "right"; no magenta leftover in the last column.
    EXPECT_EQ(frames.at(3).pixel(0, 0), qRgb(60, 120, 100));
    EXPECT_EQ(frames.at(8).pixel(c.frame.width() - 1, c.frame.height() - 1), qRgb(160, 120, 100));
  }
}

TEST(WalkSheetFrames, ASheetIsReadOnceForAllDirectionsEvenWhenItCannotBeCut) {
  SheetsBed bed;
  bed.sheets.insert(QStringLiteral("hero_walk_4dir"), sheet(432, 192));
  bed.sheets.insert(QStringLiteral("narrow_walk_4dir"), sheet(431, 192));
  for (const Dir d : {Dir::down, Dir::left, Dir::right, Dir::up}) {
    EXPECT_EQ(bed.frames.frames(QStringLiteral("hero"), d).size(), 9);
    EXPECT_TRUE(bed.frames.frames(QStringLiteral("narrow"), d).isEmpty());
    EXPECT_TRUE(bed.frames.frames(QStringLiteral("ghost"), d).isEmpty());
  }
  // Twelve requests make three reads, in the order of first asking. The sheet that is too narrow
  // and the one that is missing are remembered as well.
  EXPECT_EQ(bed.loads, (QStringList{"hero_walk_4dir", "narrow_walk_4dir", "ghost_walk_4dir"}));
}

TEST(WalkSheetFrames, TheSharedSheetsAreReadAheadOnThePoolOnceASpriteIsNamed) {
  const QString name = QStringLiteral("tovik_heroicPapa_bourrin");
  // The shared sheets last as long as the process, so this holds only while nothing run earlier in
  // it has asked for this name.
  ASSERT_FALSE(WalkSheetFrames::shared().holds(name));
  AnimationTick tick;
  DirectionalPixelSprite sprite(tick);
  sprite.setAssetName(name, QStringLiteral("🧙"));
  // The read was started by setAssetName(); without this wait the next check would race with the
  // pool.
  WorkerPool::waitForDone();
  EXPECT_TRUE(WalkSheetFrames::shared().holds(name));
  // The frames read ahead are the sheet's, cut as a first paint would.
  WalkSheetFrames fresh;
  for (const Dir d : {Dir::down, Dir::left, Dir::right, Dir::up}) {
    const QList<QImage>& ahead = WalkSheetFrames::shared().frames(name, d);
    ASSERT_EQ(ahead.size(), 9);
    // Images compare by content, so frames cut from two separate reads can be equal.
    EXPECT_EQ(ahead, fresh.frames(name, d));
  }

  // Sheets given their own loader are only read when asked for.
  SheetsBed bed;
  bed.frames.prepare(QStringLiteral("hero"));
  WorkerPool::waitForDone();
  EXPECT_TRUE(bed.loads.isEmpty());
}

TEST(DirectionalPixelSprite, TheFrameFollowsTheSharedClockAtAtLeastATenthOfAFrameASecond) {
  const struct {
    qint64 nowMs;
    // Rates of 0 and -4 are raised to 0.1, so 25 seconds make 2.5 steps, hence frame 2. 95 seconds
    // at 0.1 make 9 whole steps, which wraps round to frame 0.
    double rate;
    int frame;
  } cases[] = {{1234, 10, 3}, {1000, 5, 5}, {25000, 0, 2}, {25000, -4, 2}, {95000, 0.1, 0}, {0, 10, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(DirectionalPixelSprite::frameIndexAt(c.nowMs, c.rate, 9), c.frame)
        << c.nowMs << " at " << c.rate;
}

TEST(DirectionalPixelSprite, AWalkingSpriteSaysSoOnlyWhenItsFrameChanges) {
  SheetsBed bed;
  bed.sheets.insert(QStringLiteral("hero_walk_4dir"), sheet(432, 192));
  DirectionalPixelSprite sprite(bed.tick, bed.frames);
  sprite.setAssetName(QStringLiteral("hero"), QStringLiteral("🧙"));
  QSignalSpy changed(&sprite, &DirectionalPixelSprite::frameChanged);
  sprite.setMotion(true, 10, false);
  EXPECT_TRUE(sprite.followsTick());
  EXPECT_EQ(bed.tick.subscriberCount(), 1);
  // Drops whatever starting to walk announced, so that only the ticks below are counted.
  changed.clear();
  // At 10 frames a second a frame lasts 100 ms: the first three times fall in frame 0, 110 and 130
  // in frame 1, and 250 in frame 2.
  for (const qint64 ms : {20, 60, 90, 110, 130, 250}) {
    bed.nowMs = ms;
    bed.tick.advance();
  }
  EXPECT_EQ(changed.count(), 2);  // at 110 and at 250
  EXPECT_EQ(sprite.shownFrame(), 2);

  sprite.setMotion(false, 10, false);
  EXPECT_EQ(sprite.shownFrame(), 0);
  EXPECT_EQ(bed.tick.subscriberCount(), 0);
}

TEST(DirectionalPixelSprite, WithReducedMotionAWalkerStandsAndFollowsNoTick) {
  SheetsBed bed;
  bed.sheets.insert(QStringLiteral("hero_walk_4dir"), sheet(432, 192));
  // A walker would show frame 4 at this time, so the 0 below comes from standing and not from the
  // clock.
  bed.nowMs = 450;
  DirectionalPixelSprite sprite(bed.tick, bed.frames);
  sprite.setAssetName(QStringLiteral("hero"), QStringLiteral("🧙"));
  sprite.setMotion(true, 10, true);
  EXPECT_FALSE(sprite.followsTick());
  EXPECT_EQ(bed.tick.subscriberCount(), 0);
  EXPECT_EQ(sprite.shownFrame(), 0);
}

TEST(DirectionalPixelSprite, WithoutAUsableSheetTheStillSpriteOrTheEmojiIsDrawn) {
  SheetsBed bed;
  bed.sheets.insert(QStringLiteral("narrow_walk_4dir"), sheet(431, 192));
  const QRectF square(0, 0, 48, 48);
  // Covers both ways to have no frames: no name at all, and a sheet one pixel too narrow.
  for (const std::optional<QString>& name :
       {std::optional<QString>(), std::optional(QStringLiteral("narrow"))}) {
    DirectionalPixelSprite sprite(bed.tick, bed.frames);
    sprite.setAssetName(name, QStringLiteral("🧙"));
    sprite.setMotion(true, 10, false);
    EXPECT_FALSE(sprite.followsTick());
    EXPECT_EQ(painted([&](QPainter& p) { sprite.paint(p, square); }),
              painted([&](QPainter& p) { PixelSprite::paint(p, square, name, QStringLiteral("🧙")); }));
  }
  // The sprite without a name asks for nothing, and painting the other reuses the empty result
  // kept when it was told to walk.
  EXPECT_EQ(bed.loads, QStringList{"narrow_walk_4dir"});
}

TEST(DirectionalPixelSprite, TheFrameOfItsDirectionIsDrawnWithHardPixels) {
  SheetsBed bed;
  bed.sheets.insert(QStringLiteral("hero_walk_4dir"), sheet(432, 192));
  DirectionalPixelSprite sprite(bed.tick, bed.frames);
  sprite.setAssetName(QStringLiteral("hero"), QStringLiteral("🧙"));
  sprite.setDirection(Dir::up);
  const QImage image = painted([&](QPainter& p) { sprite.paint(p, QRectF(0, 0, 48, 48)); });
  // The 48 × 48 frame fills the image one to one, so the colour arrives unblended.
  EXPECT_EQ(image.pixel(24, 24), qRgb(0, 180, 100));  // row 3, standing column
}
