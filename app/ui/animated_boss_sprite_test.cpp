/*
 * Tests the boss sprite with generated frames, a clock moved by hand and a forced motion setting.
 * A fixture frame is one flat grey that encodes its index, so painting a sprite and reading one
 * pixel tells which frame it shows. The tests set the time, advance the tick, then check the
 * frame, the repaints or the subscribers. The last test covers the arena background instead.
 */
#include "app/ui/animated_boss_sprite.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "app/ui/animation_tick.h"
#include "app/ui/world_boss_arena_map_background.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

// A folder of fixture frames, each a 4 × 4 picture of its own grey (index ×
// 20), and the lookup that finds them there while counting the asks.
struct Frames {
  Frames() {
    // Setting the lookup also empties the process-wide frame cache, which lets each test reuse the
    // name "boss" with other files.
    AnimatedBossSprite::setLookupForTesting([this](const QString& name) -> std::optional<QString> {
      ++asks[name];
      const QString path = dir.filePath(name + QStringLiteral(".png"));
      if (!QFile::exists(path)) return std::nullopt;
      return path;
    });
    // Forces motion on, so the results do not depend on the desktop's setting.
    DesktopMotion::overrideForTesting(true);
  }
  // The lookup refers to this object, so it is replaced here, while dir and asks still exist. The
  // motion override is process-wide as well and would leak into later tests.
  ~Frames() {
    AnimatedBossSprite::setLookupForTesting({});
    DesktopMotion::overrideForTesting(std::nullopt);
  }
  void write(const QString& asset, int index) {
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(QColor(index * 20, index * 20, index * 20));
    image.save(dir.filePath(QStringLiteral("%1_idle_%2.png").arg(asset).arg(index)));
  }
  // The file exists, so the lookup finds it, but it cannot be decoded: this is the skipped frame,
  // unlike a missing index, which ends the search.
  void writeBroken(const QString& asset, int index) {
    QFile file(dir.filePath(QStringLiteral("%1_idle_%2.png").arg(asset).arg(index)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
  }
  // The grey of the frame a sprite shows (the fixtures are one grey each).
  static int grey(const AnimatedBossSprite& sprite) {
    QImage canvas(4, 4, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    sprite.paint(p, QRectF(0, 0, 4, 4));
    p.end();
    // Undoes the scaling in write(): frame 2 was filled with grey 40 and reads back as 2.
    return canvas.pixelColor(1, 1).red() / 20;
  }

  QTemporaryDir dir;
  QHash<QString, int> asks;
  qint64 nowMs = 0;
  // The tick reads nowMs through this callback, so time stands still unless a test changes it.
  AnimationTick tick{[this] { return nowMs; }};
};

// The frames a sprite shows over `ticks` tick times, one tick each 120 ms.
QList<int> loop(Frames& f, AnimatedBossSprite& sprite, int ticks) {
  QList<int> shown;
  for (int i = 0; i < ticks; ++i) {
    // Sampled before the clock moves, so the first entry is the frame shown at the start.
    shown.append(Frames::grey(sprite));
    f.nowMs += AnimatedBossSprite::kFrameMs;
    f.tick.advance();
  }
  return shown;
}

}  // namespace

TEST(AnimatedBossSprite, FramesStopAtTheFirstMissingIndexAndSkipUndecodableOnes) {
  const struct {
    const char* name;
    QList<int> files;
    int broken;  // -1: none
    QList<int> loops;
    bool animating;
  } cases[] = {
      {"a gap ends the frames", {0, 1, 3}, -1, {0, 1, 0, 1}, true},
      {"an undecodable frame is skipped", {0, 2}, 1, {0, 2, 0, 2}, true},
      {"one frame stands still", {0}, -1, {0, 0, 0, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Frames f;
    for (int i : c.files) f.write(QStringLiteral("boss"), i);
    if (c.broken >= 0) f.writeBroken(QStringLiteral("boss"), c.broken);
    AnimatedBossSprite sprite(QStringLiteral("boss"), QStringLiteral("🐉"), &f.tick, {});
    // With files 0, 1 and 3, index 2 is missing and two frames load, giving 0, 1, 0, 1. With file
    // 1 broken, the list holds files 0 and 2, so the greys read 0, 2, 0, 2.
    EXPECT_EQ(loop(f, sprite, 4), c.loops);
    EXPECT_EQ(sprite.isAnimating(), c.animating);
    EXPECT_EQ(f.tick.subscriberCount(), c.animating ? 1 : 0);
  }
}

TEST(AnimatedBossSprite, EightFramesLoopInNinetySixHundredthsOfTickTimeRepaintingOnlyOnSteps) {
  Frames f;
  for (int i = 0; i < 8; ++i) f.write(QStringLiteral("boss"), i);
  f.nowMs = 1000;  // between two boundaries: the first step comes at 1080
  int repaints = 0;
  AnimatedBossSprite sprite(QStringLiteral("boss"), QStringLiteral("🐉"), &f.tick, [&] { ++repaints; });
  EXPECT_EQ(sprite.shownFrame(), 0);
  // These ticks, from 1000 to 1064, all fall in step 8, which runs from 960 to 1079, so nothing
  // may change.
  for (qint64 t = 1000; t < 1080; t += 16) {
    f.nowMs = t;
    f.tick.advance();
  }
  EXPECT_EQ(sprite.shownFrame(), 0);
  EXPECT_EQ(repaints, 0);
  f.nowMs = 1080;
  f.tick.advance();
  EXPECT_EQ(sprite.shownFrame(), 1);
  // 1919 is the last millisecond of step 15, seven after the starting step 8, so frame 7 still
  // shows.
  f.nowMs = 1080 + 7 * 120 - 1;
  f.tick.advance();
  EXPECT_EQ(sprite.shownFrame(), 7);
  f.nowMs = 1080 + 7 * 120;  // 0.96 s after the first step: the loop starts over
  f.tick.advance();
  EXPECT_EQ(sprite.shownFrame(), 0);
  // One for each change of picture: 0 to 1, 1 to 7 in a single jump, and 7 to 0.
  EXPECT_EQ(repaints, 3);
}

TEST(AnimatedBossSprite, SpritesOfOneNameShareOneLoadAndStepTogether) {
  Frames f;
  for (int i = 0; i < 3; ++i) f.write(QStringLiteral("boss"), i);
  AnimatedBossSprite first(QStringLiteral("boss"), QStringLiteral("🐉"), &f.tick, {});
  f.nowMs = 130;
  AnimatedBossSprite second(QStringLiteral("boss"), QStringLiteral("🐉"), &f.tick, {});
  // Asked once for two sprites, so the second took the cached frames. Index 3 is the missing one
  // that ended the search, and it is not asked for again either.
  EXPECT_EQ(f.asks.value(QStringLiteral("boss_idle_0")), 1);
  EXPECT_EQ(f.asks.value(QStringLiteral("boss_idle_3")), 1);
  f.nowMs = 240;  // one boundary for both, each counted from its own start
  f.tick.advance();
  // 240 is step 2. The first sprite began in step 0 and the second, made at 130, in step 1.
  EXPECT_EQ(first.shownFrame(), 2);
  EXPECT_EQ(second.shownFrame(), 1);
  EXPECT_EQ(f.tick.subscriberCount(), 2);
}

TEST(AnimatedBossSprite, ReducedMotionShowsTheFirstFrameAndFollowsNoTick) {
  Frames f;
  for (int i = 0; i < 4; ++i) f.write(QStringLiteral("boss"), i);
  // Must follow the fixture, which forces motion on, and precede the sprite, which reads the
  // setting as it is made.
  DesktopMotion::overrideForTesting(false);
  AnimatedBossSprite sprite(QStringLiteral("boss"), QStringLiteral("🐉"), &f.tick, {});
  EXPECT_EQ(loop(f, sprite, 3), (QList<int>{0, 0, 0}));
  EXPECT_EQ(f.tick.subscriberCount(), 0);
}

TEST(AnimatedBossSprite, WithoutFramesTheEmojiStandsInAndANewBossCountsFromZero) {
  Frames f;
  AnimatedBossSprite sprite(QStringLiteral("nobody"), QStringLiteral("🐉"), &f.tick, {});
  EXPECT_EQ(sprite.frameCount(), 0);
  EXPECT_EQ(f.tick.subscriberCount(), 0);
  QImage canvas(40, 40, QImage::Format_ARGB32);
  canvas.fill(Qt::transparent);
  QPainter p(&canvas);
  sprite.paint(p, QRectF(0, 0, 40, 40));  // the emoji: something is drawn
  p.end();
  bool drawn = false;
  // One pixel that is not transparent is enough, as the shape of the emoji depends on the font.
  for (int y = 0; y < 40 && !drawn; ++y)
    for (int x = 0; x < 40 && !drawn; ++x) drawn = qAlpha(canvas.pixel(x, y)) > 0;
  EXPECT_TRUE(drawn);

  // "boss" has not been asked for yet in this test. Frames written now for "nobody" would go
  // unseen, as its empty list is already cached.
  for (int i = 0; i < 2; ++i) f.write(QStringLiteral("boss"), i);
  sprite.setAsset(QStringLiteral("boss"), QStringLiteral("🐉"));
  EXPECT_EQ(sprite.frameCount(), 2);
  EXPECT_EQ(loop(f, sprite, 3), (QList<int>{0, 1, 0}));
}

TEST(WorldBossArenaMapBackground, FillsWithTheMapWithoutSmoothingElseBlack) {
  QImage canvas(40, 20, QImage::Format_ARGB32);
  // White beforehand, so black at two opposite corners shows that the fill covers the rectangle.
  canvas.fill(Qt::white);
  QPainter p(&canvas);
  WorldBossArenaMapBackground::paint(p, QRectF(0, 0, 40, 20), std::nullopt);
  p.end();
  EXPECT_EQ(canvas.pixelColor(0, 0), QColor(Qt::black));
  EXPECT_EQ(canvas.pixelColor(39, 19), QColor(Qt::black));

  // A 2 × 1 map of two colours on a 40 × 10 frame: two sharp halves.
  QImage map(2, 1, QImage::Format_ARGB32);
  map.setPixelColor(0, 0, Qt::red);
  map.setPixelColor(1, 0, Qt::blue);
  QImage wide(40, 10, QImage::Format_ARGB32);
  QPainter q(&wide);
  WorldBossArenaMapBackground::paint(q, QRectF(0, 0, 40, 10), map);
  q.end();
  // Each map pixel becomes 20 columns wide, red on 0 to 19 and blue on 20 to 39. Smoothing would
  // mix the colours at the seam, so the two columns beside it are checked.
  EXPECT_EQ(wide.pixelColor(19, 5), QColor(Qt::red));
  EXPECT_EQ(wide.pixelColor(20, 5), QColor(Qt::blue));

  // Asserted first, because the next line dereferences the optional.
  ASSERT_TRUE(WorldBossArenaMapBackground::image().has_value());  // the app's own art
  EXPECT_EQ(WorldBossArenaMapBackground::image()->size(), QSize(1672, 941));
}
