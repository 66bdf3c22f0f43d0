/*
 * Checks the scenes' positions and frames through static functions fed with plain numbers, the
 * parchment's size against font metrics, and the stage by rendering it into an image. The stage
 * tests advance the bed's scheduler to reach a moment of a scene instead of waiting for it.
 */
#include "app/overlay_stage_view.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "app/griffon_flyby_view.h"
#include "app/overlay_parchment.h"
#include "app/peon_scene_view.h"
#include "app/testing/theater_test_bed.h"
#include "app/ui/animation_tick.h"

namespace {

using namespace std::chrono_literals;

const QSizeF kScreen(1920, 1080);

// The rig starts at x −464 and travels 1920 + 374.4 + 320 = 2614.4 points in 9 s: 843.2 at half
// time, 2150.4 at the end, where later times hold it. Its level height is 0.22 × 1080 = 237.6.
TEST(GriffonFlybyView, CrossesFromOffTheLeftToOffTheRightBobbingAt22PerCentDown) {
  // t = 0 and 0.425 s: the bob is level, then 9 points down (a quarter of 1.7 s).
  const struct {
    double elapsed;
    double t;
    QPointF origin;
  } cases[] = {
      {0, 0, {-464, 237.6}},
      {-1, 0, {-464, 237.6}},  // a clock set back holds it at the start
      {4.5, 0.425, {-464 + 0.5 * (1920 + 374.4 + 320), 246.6}},
      {9, 0, {1920 + 374.4 + 320 - 464, 237.6}},
      {9.2, 0, {1920 + 374.4 + 320 - 464, 237.6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.elapsed);
    const QPointF at = GriffonFlybyView::rigOrigin(GriffonFlybyView::progress(c.elapsed), c.t, kScreen);
    EXPECT_NEAR(at.x(), c.origin.x(), 1e-9);
    EXPECT_NEAR(at.y(), c.origin.y(), 1e-9);
  }
  // At the end the whole rig is past the right edge.
  const auto end = GriffonFlybyView::layout(GriffonFlybyView::rigOrigin(1, 0, kScreen), {320, 80}, true);
  // The banner trails the mount, so once its left edge is out the rest is too.
  EXPECT_GT(end.banner.left(), kScreen.width());
}

// The frame is the number of whole 0.22 s steps in t, modulo the count: 0.88 holds four steps and
// wraps to 0 with four frames, while 0.5 holds two and gives 2 with three frames.
TEST(GriffonFlybyView, ShowsANewFrameEvery22Hundredths) {
  const struct {
    double t;
    qsizetype count;
    int frame;
  } cases[] = {{0, 4, 0}, {0.21, 4, 0}, {0.22, 4, 1}, {0.66, 4, 3}, {0.88, 4, 0}, {0.5, 1, 0}, {0.5, 3, 2}};
  for (const auto& c : cases) EXPECT_EQ(GriffonFlybyView::frameIndex(c.t, c.count), c.frame) << c.t;
}

// Banner and rope are centred on the mount's middle, y = 200 + 72 = 272: the banner spans 242 to
// 302 and the rope starts at 270.5. Along x, the banner ends at 350 and the rope, 34 long, meets
// the mount at 384.
TEST(GriffonFlybyView, LinesUpBannerRopeAndMountWithTheRiderBehindUpLeft) {
  const auto at = GriffonFlybyView::layout({100, 200}, {250, 60}, true);
  EXPECT_EQ(at.banner, QRectF(100, 242, 250, 60));
  EXPECT_EQ(at.rope, QRectF(350, 270.5, 34, 3));
  EXPECT_EQ(at.mount, QRectF(384, 200, 144, 144));
  ASSERT_TRUE(at.rider);
  EXPECT_EQ(at.rider->size(), QSizeF(0.44 * 144, 0.44 * 144));
  EXPECT_EQ(at.rider->center(), at.mount.center() + QPointF(-0.07 * 144, -0.24 * 144));
  EXPECT_FALSE(GriffonFlybyView::layout({100, 200}, {250, 60}, false).rider);
}

// One numbered griffon is not enough for an animation, so it gives the unnumbered name, which is
// also returned when no image exists; the list is thus not empty in that case either.
TEST(GriffonFlybyView, TakesTheModesFramesElseSeveralGriffonsElseTheSingleGriffon) {
  const struct {
    const char* name;
    QStringList images;
    QStringList frames;
  } cases[] = {
      {"mode's frames, gaps skipped",
       {"overlay_mount_comic_0", "overlay_mount_comic_2", "overlay_griffon_fly_0", "overlay_griffon_fly_1"},
       {"overlay_mount_comic_0", "overlay_mount_comic_2"}},
      {"another mode's frames only", {"overlay_mount_donjon_0"}, {"overlay_griffon_fly"}},
      {"two numbered griffons",
       {"overlay_griffon_fly_1", "overlay_griffon_fly_3"},
       {"overlay_griffon_fly_1", "overlay_griffon_fly_3"}},
      {"one numbered griffon", {"overlay_griffon_fly_2"}, {"overlay_griffon_fly"}},
      {"no image", {}, {"overlay_griffon_fly"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GriffonFlybyView::mountFrames(RPGMode::comic,
                                            [&](const QString& name) { return c.images.contains(name); }),
              c.frames);
  }
}

TEST(PeonSceneView, RisesFromBelowTheEdgeHammersAndSinksBackBeforeTheEnd) {
  // Hidden is y = 1208 and shown 875.2. y grows downwards, so an overshoot on the way up is a
  // value below shown.
  const double hidden = 1080 + 128;
  const double shown = 1080 - 1.6 * 128;
  const struct {
    double elapsed;
    double y;
    double tolerance;
  } cases[] = {
      {0, hidden, 1e-9}, {3, shown, 0.5}, {6.4, shown, 0.5}, {6.85, hidden, 0.01}, {7.2, hidden, 1e-9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.elapsed);
    const QPointF at = PeonSceneView::centre(c.elapsed, kScreen);
    EXPECT_DOUBLE_EQ(at.x(), 0.82 * 1920);
    EXPECT_NEAR(at.y(), c.y, c.tolerance);
  }
  // The spring overshoots on the way up; the way down only sinks.
  EXPECT_LT(PeonSceneView::centre(0.4, kScreen).y(), shown);
  EXPECT_GT(PeonSceneView::centre(6.6, kScreen).y(), shown);
  EXPECT_LT(PeonSceneView::centre(6.6, kScreen).y(), PeonSceneView::centre(6.7, kScreen).y());

  // Hidden, the whole figure is under the edge; on stage, all of it is above.
  const QSizeF bubble(200, 45);
  EXPECT_GT(PeonSceneView::layout(PeonSceneView::centre(0, kScreen), bubble).bubble.top(), 1080);
  EXPECT_LT(PeonSceneView::layout(PeonSceneView::centre(3, kScreen), bubble).sprite.bottom(), 1080);

  // Steps of 0.35 s alternate, beginning without a strike; 1.06 lies just inside the fourth step,
  // which strikes.
  const struct {
    double t;
    bool striking;
  } frames[] = {{0, false}, {0.34, false}, {0.35, true}, {0.7, false}, {1.06, true}};
  for (const auto& f : frames) EXPECT_EQ(PeonSceneView::striking(f.t), f.striking) << f.t;
}

// The height is compared exactly, which fixes the number of lines. The unbroken word has no
// boundary to wrap at, so it reaches three lines only because breaking inside a word is allowed.
TEST(OverlayParchment, KeepsToItsWidthAndThreeLinesWhateverTheMessage) {
  const QString endless = QStringLiteral("Réunion budgétaire interminable ").repeated(40);
  const struct {
    const char* name;
    OverlayParchment::Style style;
    QString text;
    int lines;
  } cases[] = {
      {"short banner", OverlayParchment::banner(), QStringLiteral("Revue"), 1},
      {"endless banner", OverlayParchment::banner(), endless, 3},
      {"endless bubble", OverlayParchment::bubble(), endless, 3},
      {"one unbroken word", OverlayParchment::bubble(), QStringLiteral("A").repeated(400), 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QSizeF size = OverlayParchment(c.text, c.style).size();
    EXPECT_LE(size.width(), c.style.maxWidth);
    EXPECT_EQ(size.height(),
              std::ceil(QFontMetricsF(c.style.font).lineSpacing() * c.lines) + 2 * c.style.verticalPadding);
  }
}

// The stage over a 640 × 360 screen, painted into an image.
struct StageBed : TheaterTestBed {
  StageBed() { stage.resize(640, 360); }
  QImage paint() {
    QImage image(stage.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; blank needs alpha 0 wherever nothing was painted.
    image.fill(Qt::transparent);
    // Empty flags leave out the default window background and children, so only the stage's own
    // painting is rendered.
    stage.render(&image, {}, {}, QWidget::RenderFlags());
    return image;
  }
  // The order matters: the tick's lambda reads tickMs and the stage uses the tick, so the stage is
  // built last and destroyed first.
  qint64 tickMs = 0;
  AnimationTick tick{[this] { return tickMs; }};
  OverlayStageView stage{theater, tick};
};

bool blank(const QImage& image, const QRect& area) {
  // QRect's bottom and right are the last row and column inside it, hence the inclusive bounds.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qAlpha(image.pixel(x, y)) != 0) return false;
  return true;
}

TEST(OverlayStageView, PaintsTheSceneOnlyWhileItPlaysAndFollowsTheTickOnlyThen) {
  StageBed bed;
  EXPECT_FALSE(bed.tick.isRunning());
  ASSERT_TRUE(bed.theater.play(OverlayScene::griffonFlyby(QStringLiteral("Revue"))));
  EXPECT_TRUE(bed.tick.isRunning());
  bed.scheduler.advance(4500ms);
  // The level height is 0.22 × 360 = 79.2; with the 144-point mount and a 9-point bob the mount
  // reaches down to 232.2 at most, above row 300.
  const QImage mid = bed.paint();
  EXPECT_FALSE(blank(mid, mid.rect()));
  // The rig flies 22 % down: nothing below it.
  EXPECT_TRUE(blank(mid, QRect(0, 300, 640, 60)));
  // This makes 9.2 s in all, past the 9 s flight, so the scene is over and the theater accepts
  // another.
  bed.scheduler.advance(4700ms);
  EXPECT_FALSE(bed.tick.isRunning());
  const QImage after = bed.paint();
  EXPECT_TRUE(blank(after, after.rect()));

  ASSERT_TRUE(bed.theater.play(OverlayScene::peon(QStringLiteral("Zug zug"))));
  bed.scheduler.advance(3000ms);
  const QImage peon = bed.paint();
  // The peon stands at x = 0.82 × 640 = 524.8, so the right part is painted and the left 300
  // columns stay empty.
  EXPECT_FALSE(blank(peon, QRect(400, 0, 240, 360)));
  EXPECT_TRUE(blank(peon, QRect(0, 0, 300, 360)));
}

TEST(OverlayStageView, WithoutACharacterTheMountFliesAlone) {
  const auto paintMidFlight = [](std::optional<CharacterSnapshot> rider) {
    StageBed bed;
    bed.character.setPayload(rider);
    bed.theater.play(OverlayScene::griffonFlyby(QStringLiteral("Revue")));
    bed.scheduler.advance(4500ms);
    return bed.paint();
  };
  CharacterSnapshot unknownVocation = InMemoryCharacterSource::newcomer();
  unknownVocation.vocation = QStringLiteral("no-such-vocation");
  unknownVocation.avatar = QStringLiteral("🧝");
  const QImage alone = paintMidFlight(std::nullopt);
  EXPECT_NE(paintMidFlight(unknownVocation), alone);
  // Two separate runs without a rider paint the same pixels, so the difference found above comes
  // from the rider and not from the run.
  EXPECT_EQ(paintMidFlight(std::nullopt), alone);
}

}  // namespace
