/*
 * Checks how a walk sheet is cut and cached, and how a mounted sprite steps through the resulting
 * frames. Synthetic sheets give each cell its own colour, so a single pixel tells which cell a
 * frame came from. The sprite tests run on a hand-driven clock: advancing it ticks the shared
 * animation, which moves the sprite on without real waiting. A mount, a walk sheet that can be cut
 * and motion without the reduced-motion flag are all needed before the sprite animates.
 */
#include "app/ui/mounted_pixel_sprite.h"

#include <gtest/gtest.h>

#include "app/ui/animation_tick.h"

namespace {

using Dir = PixelSpriteWalkDirection;

// A sheet whose every cell has its own colour, the leftover pixels in magenta.
QImage sheet(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::magenta);
  // Integer division drops the remainder: a width of 130 gives cells of 32, leaving columns 128
  // and 129 magenta. A side under 4 gives a cell size of 0, so nothing is painted over the fill.
  const int w = width / 4;
  const int h = height / 4;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      for (int y = row * h; y < (row + 1) * h; ++y)
        for (int x = column * w; x < (column + 1) * w; ++x) image.setPixel(x, y, qRgb(column * 60, row * 60, 100));
  return image;
}

// The order of the members matters: the clock exists before the tick that reads it, and the tick
// and frames before the mount built on them. The lambdas hold `this`, so a Bed has to stay where
// it was built.
struct Bed {
  QHash<QString, QImage> sheets;
  QStringList loads;
  MountWalkFrames frames{[this](const QString& name) -> std::optional<QImage> {
    loads.append(name);
    if (!sheets.contains(name)) return std::nullopt;
    return sheets.value(name);
  }};
  qint64 nowMs = 0;
  AnimationTick tick{[this] { return nowMs; }};
  MountedPixelSprite mount{tick, frames};

  // Moves the clock by `ms` in frames of the shared tick.
  void run(qint64 ms) {
    for (qint64 end = nowMs + ms; nowMs < end;) {
      // The last step is cut short at `end`, so the clock advances by exactly `ms` even when that
      // is no multiple of the interval.
      nowMs = std::min(end, nowMs + AnimationTick::kIntervalMs);
      tick.advance();
    }
  }
};

}  // namespace

TEST(MountWalkFrames, SheetsAreCutInFourByFourCellsOncePerDirection) {
  const struct {
    QSize sheet;
    qsizetype frames;
    QSize frame;
  } cases[] = {{{130, 96}, 4, {32, 24}}, {{192, 192}, 4, {48, 48}}, {{3, 40}, 0, {}}, {{40, 3}, 0, {}}};
  for (const auto& c : cases) {
    const QList<QImage> frames = MountWalkFrames::cut(sheet(c.sheet.width(), c.sheet.height()), Dir::right);
    ASSERT_EQ(frames.size(), c.frames) << c.sheet.width() << "x" << c.sheet.height();
    for (const QImage& frame : frames) EXPECT_EQ(frame.size(), c.frame);
  }
  // Row 2 (right), the fourth cell; the two rightmost pixel columns are never shown.
  const QList<QImage> right = MountWalkFrames::cut(sheet(130, 96), Dir::right);
  // Column 3 gives red 3 * 60 = 180 and row 2 gives green 2 * 60 = 120. Pixel 31 is the cell's
  // last column, x = 127 in the sheet.
  EXPECT_EQ(right[3].pixel(31, 0), qRgb(180, 120, 100));

  Bed bed;
  bed.sheets.insert("griffon_walk", sheet(192, 192));
  EXPECT_TRUE(bed.frames.frames(std::nullopt, Dir::down).isEmpty());
  EXPECT_EQ(bed.frames.cachedCount(), 0);
  EXPECT_EQ(bed.frames.frames(QStringLiteral("griffon_walk"), Dir::right).size(), 4);
  bed.frames.frames(QStringLiteral("griffon_walk"), Dir::right);
  bed.frames.frames(QStringLiteral("griffon_walk"), Dir::up);
  EXPECT_TRUE(bed.frames.frames(QStringLiteral("missing"), Dir::up).isEmpty());
  bed.frames.frames(QStringLiteral("missing"), Dir::up);
  // The griffon sheet loads once for each direction asked for, and the missing one only once: its
  // empty result is cached too, which makes the third entry counted below.
  EXPECT_EQ(bed.loads, (QStringList{"griffon_walk", "griffon_walk", "missing"}));
  EXPECT_EQ(bed.frames.cachedCount(), 3);
}

TEST(MountedPixelSprite, WalksFourFramesAtTheSharedPaceHoppingOnEvenOnes) {
  Bed bed;
  bed.sheets.insert("griffon_walk", sheet(192, 192));
  bed.mount.setMount(QStringLiteral("griffon"), QStringLiteral("griffon_walk"));
  bed.mount.setDirection(Dir::right);
  EXPECT_FALSE(bed.mount.followsTick());
  bed.mount.setMotion(true, false);
  ASSERT_TRUE(bed.mount.isAnimating());
  QList<int> frames;
  QList<double> hops;
  for (int i = 0; i < 6; ++i) {
    // Sampled before the clock moves, so the first entry is the frame shown as the walk starts.
    frames.append(bed.mount.frameIndex());
    hops.append(bed.mount.hop());
    bed.run(MountedPixelSprite::kFrameMs);
  }
  EXPECT_EQ(frames, (QList<int>{0, 1, 2, 3, 0, 1}));
  EXPECT_EQ(hops, (QList<double>{-1, 0, -1, 0, -1, 0}));

  // Stopping shows the still sprite at frame 0 and leaves the tick.
  bed.mount.setMotion(false, false);
  EXPECT_FALSE(bed.mount.isAnimating());
  EXPECT_EQ(bed.mount.frameIndex(), 0);
  EXPECT_EQ(bed.mount.hop(), 0);
  EXPECT_FALSE(bed.tick.isRunning());
}

TEST(MountedPixelSprite, StandsStillWhenItCannotOrMustNotAnimate) {
  const struct {
    const char* what;
    std::optional<QString> sheet;
    bool reduceMotion;
  } cases[] = {
      {"no walk sheet", std::nullopt, false},
      {"a sheet too narrow to cut", QStringLiteral("narrow"), false},
      {"a missing sheet", QStringLiteral("missing"), false},
      {"reduced motion", QStringLiteral("griffon_walk"), true},
  };
  for (const auto& c : cases) {
    Bed bed;
    bed.sheets.insert("griffon_walk", sheet(192, 192));
    bed.sheets.insert("narrow", sheet(3, 40));
    bed.mount.setMount(QStringLiteral("griffon"), c.sheet);
    bed.mount.setMotion(true, c.reduceMotion);
    // Three frame times would bring a walking mount to frame 3; four would wrap round to 0 and
    // look like standing still.
    bed.run(3 * MountedPixelSprite::kFrameMs);
    EXPECT_FALSE(bed.mount.isAnimating()) << c.what;
    EXPECT_FALSE(bed.mount.followsTick()) << c.what;
    EXPECT_EQ(bed.mount.frameIndex(), 0) << c.what;
    EXPECT_EQ(bed.mount.hop(), 0) << c.what;
  }

  // Reduced motion turned on mid-walk: frame 0 again at once.
  Bed bed;
  bed.sheets.insert("griffon_walk", sheet(192, 192));
  bed.mount.setMount(QStringLiteral("griffon"), QStringLiteral("griffon_walk"));
  bed.mount.setMotion(true, false);
  bed.run(MountedPixelSprite::kFrameMs);
  // The walk must have left frame 0 first, or the return to it below would show nothing.
  ASSERT_EQ(bed.mount.frameIndex(), 1);
  bed.mount.setMotion(true, true);
  EXPECT_EQ(bed.mount.frameIndex(), 0);
  EXPECT_FALSE(bed.mount.followsTick());
}
