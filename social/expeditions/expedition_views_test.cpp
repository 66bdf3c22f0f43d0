/*
 * Drives the focus and result views with a hand-moved clock and scheduler, then checks what a user
 * or host would notice: the clock label, the ticks and clicks handed to the host, and the sprite's
 * pose. `ViewsBed` owns the time sources and counts the callbacks, and its two factories build a
 * view, size it to 1000×700 and show it. Views hold references into the bed, so each test declares
 * the bed first. The last test paints an `ExpeditionScene` straight onto an image.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>

#include "app/ui/animation_tick.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "social/expeditions/expedition_focus_view.h"
#include "social/expeditions/expedition_progress_bar.h"
#include "social/expeditions/expedition_result_view.h"

namespace {

// Each run here starts at this instant, so an elapsed time in a test is simply the seconds added
// to it.
const QDateTime kViewStart(QDate(2025, 3, 4), QTime(9, 0), QTimeZone::utc());

// Builds a run that started at `kViewStart`. Giving an issue also moves the phase from focused to
// resolved; `resolvedAt` is separate and must be passed along with it for the walk home to have a
// starting time.
ExpeditionState runningFor(qint64 minutes, std::optional<ExpeditionIssue> issue = {},
                           std::optional<QDateTime> resolvedAt = {}) {
  std::optional<Instant> at;
  if (resolvedAt) at = Instant::fromDateTime(*resolvedAt);
  return {QStringLiteral("RUN"),
          {ExpeditionTarget::Kind::linearTicket,
           QStringLiteral("i1"),
           QStringLiteral("ENG-1 · Réparer la synchro"),
           {100, 35}},
          Instant::fromDateTime(kViewStart),
          minutes,
          issue ? ExpeditionPhase::resolved : ExpeditionPhase::focused,
          issue,
          at};
}

// Member order matters: the scheduler is built on the clock and the tick reads `nowMs`, so both
// come after what they use. The callbacks capture `this`, so the bed must stay in place and
// outlive its views.
struct ViewsBed {
  ManualClock clock{kViewStart, QTimeZone("Europe/Paris")};
  ManualScheduler scheduler{clock};
  qint64 nowMs = 0;
  AnimationTick tick{[this] { return nowMs; }};
  QList<QDateTime> ticks;
  int retreats = 0;
  int returns = 0;

  std::unique_ptr<ExpeditionFocusView> focus(const ExpeditionState& expedition,
                                             std::optional<QString> sprite = std::nullopt) {
    auto view = std::make_unique<ExpeditionFocusView>(
        ExpeditionFocusView::Setup{expedition, std::move(sprite),
                                   [this](const QDateTime& now) { ticks.append(now); },
                                   [this] { ++retreats; }, false},
        tick, clock, scheduler);
    view->resize(1000, 700);
    view->show();
    return view;
  }
  // Unlike `focus`, takes no scheduler: the result view needs only the animation tick and the
  // clock.
  std::unique_ptr<ExpeditionResultView> result(const ExpeditionState& expedition,
                                               std::optional<QString> sprite, bool reduceMotion = false) {
    auto view = std::make_unique<ExpeditionResultView>(
        ExpeditionResultView::Setup{expedition, std::move(sprite), [this] { ++returns; }, reduceMotion}, tick,
        clock);
    view->resize(1000, 700);
    view->show();
    return view;
  }
};

QString clockOf(const QWidget& view) { return view.findChild<QLabel*>(QStringLiteral("clock"))->text(); }

}  // namespace

TEST(ExpeditionFocusView, TheClockTicksEverySecondAndTheFirstTickComesASecondLate) {
  ViewsBed bed;
  auto view = bed.focus(runningFor(25));
  EXPECT_EQ(clockOf(*view), QStringLiteral("25:00"));
  // One millisecond short of the first second, the host must have heard nothing; the next
  // millisecond brings exactly one tick.
  bed.scheduler.advance(std::chrono::milliseconds(999));
  EXPECT_TRUE(bed.ticks.isEmpty());
  bed.scheduler.advance(std::chrono::milliseconds(1));
  EXPECT_EQ(bed.ticks, QList<QDateTime>{kViewStart.addSecs(1)});
  EXPECT_EQ(clockOf(*view), QStringLiteral("24:59"));

  // Three seconds past the end of the 1500-second run, the label stays at 0:00 rather than going
  // negative and the laps stay at 20, yet the host still gets a tick a second: 1503 in all.
  bed.scheduler.advanceTo(kViewStart.addSecs(25 * 60 + 3));
  EXPECT_EQ(clockOf(*view), QStringLiteral("0:00"));
  EXPECT_EQ(view->findChild<ExpeditionProgressBar*>()->completedLaps(), 20);
  EXPECT_EQ(bed.ticks.size(), 25 * 60 + 3);
  // Destroying the view must stop its ticks: five more seconds leave the count unchanged.
  view.reset();
  bed.scheduler.advance(std::chrono::seconds(5));
  EXPECT_EQ(bed.ticks.size(), 25 * 60 + 3);
}

TEST(ExpeditionFocusView, TheClockStartsWhenTheViewIsFirstShown) {
  ViewsBed bed;
  ExpeditionFocusView view(
      {runningFor(25), std::nullopt, [&](const QDateTime& now) { bed.ticks.append(now); }, {}, false},
      bed.tick, bed.clock, bed.scheduler);
  // Time passes before the view is shown. No tick is sent, but those seconds still count against
  // the run: 1500 − 5 = 1495 seconds, or 24:55.
  bed.scheduler.advance(std::chrono::seconds(5));
  EXPECT_TRUE(bed.ticks.isEmpty());
  view.show();
  EXPECT_EQ(clockOf(view), QStringLiteral("24:55"));
  bed.scheduler.advance(std::chrono::seconds(1));
  // The first tick comes a second after showing, so it carries second 6 of the run, not second 1.
  EXPECT_EQ(bed.ticks, QList<QDateTime>{kViewStart.addSecs(6)});
  EXPECT_EQ(clockOf(view), QStringLiteral("24:54"));
}

TEST(ExpeditionFocusView, EveryRetreatClickIsHandedToTheHost) {
  ViewsBed bed;
  auto view = bed.focus(runningFor(180));
  // Minutes are not folded into hours: three hours read 180:00.
  EXPECT_EQ(clockOf(*view), QStringLiteral("180:00"));
  auto* retreat = view->findChild<QAbstractButton*>(QStringLiteral("retreat"));
  // The view does not swallow the second click, so a host must cope with repeated retreats.
  retreat->click();
  retreat->click();
  EXPECT_EQ(bed.retreats, 2);
}

TEST(ExpeditionFocusView, TheCharacterWalksOnlyWhenItHasASprite) {
  ViewsBed bed;
  EXPECT_FALSE(bed.focus(runningFor(25))->sprite());
  bed.clock.setNow(kViewStart.addSecs(75 + 30));  // a lap and a bit: moving along the first side
  auto view = bed.focus(runningFor(25), QStringLiteral("tovik_comic_gardien"));
  ASSERT_TRUE(view->sprite());
  EXPECT_TRUE(view->sprite()->followsTick());
  // A lap of 1500 seconds takes 75, so second 105 is 30 seconds into the second lap, a fraction of
  // 0.4. That is 0.6 of the way through the side from right to bottom, beyond the 0.32 pause, so
  // the character is moving.
  EXPECT_EQ(view->sprite()->currentPose(), ExpeditionVigil::pose(105, 1500, QSizeF(1000, 700), 84));
}

TEST(ExpeditionResultView, LongAfterTheResultTheCharacterStandsAtTheEndFacingUp) {
  ViewsBed bed;
  // Six hours is far beyond both walks, 14 seconds for a retreat and 10 for a victory, so both
  // outcomes have settled.
  bed.clock.setNow(kViewStart.addSecs(6 * 3600));
  for (const bool retreat : {false, true}) {
    const auto expedition = retreat ? runningFor(25, ExpeditionIssue::retreated, kViewStart.addSecs(60))
                                    : runningFor(25, ExpeditionIssue::defeated, kViewStart.addSecs(1500));
    auto view = bed.result(expedition, QStringLiteral("tovik_comic_gardien"));
    ASSERT_TRUE(view->sprite());
    const VigilPose pose = view->sprite()->currentPose();
    const QPointF end = (retreat ? ExpeditionVigil::retreatPath() : ExpeditionVigil::victoryPath()).last();
    EXPECT_NEAR(pose.position.x(), end.x(), 1e-9);
    EXPECT_NEAR(pose.position.y(), end.y(), 1e-9);
    EXPECT_EQ(pose.direction, PixelSpriteWalkDirection::up);
    // Once settled, the sprite no longer follows the tick.
    EXPECT_FALSE(view->sprite()->followsTick());
    EXPECT_TRUE(view->hasBackdrop());
  }
}

TEST(ExpeditionResultView, AFreshVictoryWalksHomeUnlessMotionIsReduced) {
  ViewsBed bed;
  const auto won = runningFor(25, ExpeditionIssue::defeated, kViewStart.addSecs(1500));
  // Two seconds into the ten-second walk home.
  bed.clock.setNow(kViewStart.addSecs(1502));
  auto walking = bed.result(won, QStringLiteral("tovik_comic_gardien"));
  EXPECT_TRUE(walking->sprite()->followsTick());
  EXPECT_TRUE(walking->sprite()->currentPose().walking);
  auto still = bed.result(won, QStringLiteral("tovik_comic_gardien"), true);
  EXPECT_FALSE(still->sprite()->followsTick());
  // Reduced motion shows the final pose at once, the one reached after 10 seconds, although only 2
  // have passed.
  EXPECT_EQ(still->sprite()->currentPose(), ExpeditionVigil::returnPose(10, false));
  EXPECT_FALSE(bed.result(won, std::nullopt)->sprite());

  auto* back = walking->findChild<QAbstractButton*>(QStringLiteral("return"));
  back->click();
  EXPECT_EQ(bed.returns, 1);
}

TEST(ExpeditionScene, WithoutABackdropTheSceneIsBlackAndAPictureFillsIt) {
  QImage canvas(120, 60, QImage::Format_ARGB32);
  // White at first, so that black corners prove the scene painted them.
  canvas.fill(Qt::white);
  ExpeditionScene none(std::nullopt);
  QPainter p(&canvas);
  none.paintBackdrop(p, canvas.rect());
  EXPECT_EQ(canvas.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(canvas.pixel(119, 59), qRgb(0, 0, 0));

  // The square picture must be enlarged to cover the wide canvas; opposite corners are checked
  // because a picture merely fitted inside would leave black at the sides.
  QImage picture(4, 4, QImage::Format_ARGB32);
  picture.fill(Qt::red);
  ExpeditionScene red(picture);
  red.paintBackdrop(p, canvas.rect());
  EXPECT_EQ(canvas.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(canvas.pixel(119, 59), qRgb(255, 0, 0));
  p.end();
}
