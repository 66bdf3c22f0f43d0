/*
 * Checks the overlay in two ways: its static functions are called alone with a stop, an index and
 * a count, and whole overlays are driven through their buttons or through time. MovingOverlay
 * supplies that time by hand, so a fade can be read at an exact millisecond instead of waited for.
 * The animated tests follow one sequence: set a stop, appear, change stop, disappear. They read
 * the state between steps, and the tick's subscriber count shows whether the overlay still asks
 * for frames.
 */
#include "kingdom/map/tour/kingdom_tour_overlay.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

#include "app/ui/animation_tick.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

TEST(KingdomTourOverlay, TheMainButtonCallsToActionAtBothEndsAndGoesOnWithAnArrowBetween) {
  const QList<KingdomTourWaypoint> stops = KingdomTourCamera::waypoints();
  const qint64 count = stops.size();
  using Label = KingdomTourOverlay::NextLabel;
  EXPECT_EQ(KingdomTourOverlay::nextLabel(stops[0], 0, count), (Label{QStringLiteral("Commencer la visite"), false}));
  EXPECT_EQ(KingdomTourOverlay::nextLabel(stops[1], 1, count), (Label{QStringLiteral("Suivant"), true}));
  EXPECT_EQ(KingdomTourOverlay::nextLabel(stops[12], 12, count), (Label{QStringLiteral("Explorer mon Royaume"), false}));
  // Stop 5 is passed with the last index, 12 of 13, so the position alone must remove the arrow.
  EXPECT_EQ(KingdomTourOverlay::nextLabel(stops[5], count - 1, count), (Label{QStringLiteral("Suivant"), false}))
      << "a last stop without a call to action";
}

TEST(KingdomTourOverlay, ProgressReadsFromOneAndTheRailHasOneLargeCapsule) {
  EXPECT_EQ(KingdomTourOverlay::progressText(0, 13), QStringLiteral("1 / 13"));
  EXPECT_EQ(KingdomTourOverlay::progressText(12, 13), QStringLiteral("13 / 13"));
  const QList<QSizeF> rail = KingdomTourOverlay::rail(4, 13);
  ASSERT_EQ(rail.size(), 13);
  // Counting the large size, besides looking at index 4, rules out a second large capsule.
  EXPECT_EQ(rail.count(QSizeF(5, 16)), 1);
  EXPECT_EQ(rail[4], QSizeF(5, 16));
  EXPECT_TRUE(KingdomTourOverlay::rail(0, 0).isEmpty());
}

TEST(KingdomTourOverlay, ItsButtonsCallTheMapAndLongTextsStayInTheCard) {
  int next = 0;
  int skip = 0;
  KingdomTourOverlay overlay([&] { ++next; }, [&] { ++skip; });
  overlay.resize(1200, 800);
  KingdomTourWaypoint stop = KingdomTourCamera::waypoints()[3];
  // The text is lengthened before setStop, so the card is laid out for the long version.
  stop.detail = stop.detail.repeated(4);
  overlay.setStop(stop, 3, 13);
  overlay.nextButton()->click();
  overlay.skipButton()->click();
  EXPECT_EQ(next, 1);
  EXPECT_EQ(skip, 1);
  EXPECT_EQ(overlay.nextButton()->objectName(), QStringLiteral("kingdom-tour-next"));
  const QRectF card = overlay.cardRect();
  EXPECT_EQ(card.width(), 340);
  EXPECT_GT(card.height(), 200) << "the long detail wraps onto more lines";
  EXPECT_TRUE(card.contains(QRectF(overlay.nextButton()->geometry())));
}

// An overlay on a clock the test sets. Members are destroyed in reverse order, so the overlay goes
// before the tick it points to, and the tick before the time it reads.
struct MovingOverlay {
  qint64 nowMs = 0;
  AnimationTick tick{[this] { return nowMs; }};
  KingdomTourOverlay overlay{{}, {}};
  MovingOverlay() {
    // Lets motion run whatever the desktop says. The override is global, so the destructor lifts
    // it for the tests that follow.
    DesktopMotion::overrideForTesting(true);
    overlay.setTick(&tick);
    overlay.resize(1200, 800);
  }
  ~MovingOverlay() { DesktopMotion::overrideForTesting(std::nullopt); }
  // Sets an absolute time, not a step: at(300) after at(150) moves on by 150 ms.
  void at(qint64 ms) {
    nowMs = ms;
    tick.advance();
  }
  void stop(qint64 index) { overlay.setStop(KingdomTourCamera::waypoints()[index], index, 13); }
};

TEST(KingdomTourOverlay, FadesInCrossFadesItsCardsSlidesItsRailAndFadesOutOnTheTick) {
  MovingOverlay f;
  f.stop(0);
  f.overlay.appear();
  EXPECT_TRUE(f.overlay.isVisible());
  // The clock still stands at 0, so the fade has begun without covering any ground. It lasts 300
  // ms, hence one half at 150.
  EXPECT_EQ(f.overlay.opacity(), 0);
  f.at(150);
  EXPECT_NEAR(f.overlay.opacity(), 0.5, 1e-9);
  f.at(300);
  EXPECT_EQ(f.overlay.opacity(), 1);
  EXPECT_EQ(f.overlay.cardOpacity(), 1) << "the first card comes with the overlay";
  EXPECT_FALSE(f.overlay.isMoving());
  // Once still, the overlay must have left the tick, or it would be woken on every frame for
  // nothing.
  EXPECT_EQ(f.tick.subscriberCount(), 0);

  // Stop 0 to stop 1: the new card fades in over 0.35 s, the capsules trade
  // their sizes over 0.25 s.
  f.stop(1);
  f.at(300 + 125);
  // Halfway through 250 ms both capsules meet at 11, the middle between the large height of 16 and
  // a small one of 6.
  EXPECT_NEAR(f.overlay.shownRail()[0].height(), 11, 1e-9);
  EXPECT_NEAR(f.overlay.shownRail()[1].height(), 11, 1e-9);
  f.at(300 + 175);
  EXPECT_NEAR(f.overlay.cardOpacity(), 0.5, 1e-9);
  f.at(300 + 250);
  EXPECT_EQ(f.overlay.shownRail(), KingdomTourOverlay::rail(1, 13));
  EXPECT_TRUE(f.overlay.isMoving()) << "the card still fades";
  f.at(300 + 350);
  EXPECT_EQ(f.overlay.cardOpacity(), 1);
  EXPECT_FALSE(f.overlay.isMoving());

  // Leaving, it lets clicks through and hides once faded.
  f.overlay.disappear(true);
  EXPECT_TRUE(f.overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
  // The fade out began at 650, so 700 is only 50 ms into it, while 1000 is past its end at 950.
  f.at(700);
  EXPECT_TRUE(f.overlay.isVisible());
  f.at(1000);
  EXPECT_FALSE(f.overlay.isVisible());
  EXPECT_EQ(f.tick.subscriberCount(), 0);

  // Back again: the first card does not cross-fade from the old tour's last.
  f.stop(0);
  f.overlay.appear();
  EXPECT_FALSE(f.overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
  // No time has passed since the stop was set, so a full card here means that no cross-fade was
  // started.
  EXPECT_EQ(f.overlay.cardOpacity(), 1);
}

TEST(KingdomTourOverlay, UnderReducedMotionEverythingLandsAtOnce) {
  MovingOverlay f;
  f.overlay.setReduceMotion(true);
  f.stop(0);
  f.overlay.appear();
  f.stop(1);
  // The clock is never advanced in this test, so these values were reached inside the calls
  // themselves.
  EXPECT_EQ(f.overlay.opacity(), 1);
  EXPECT_EQ(f.overlay.cardOpacity(), 1);
  EXPECT_EQ(f.overlay.shownRail(), KingdomTourOverlay::rail(1, 13));
  EXPECT_FALSE(f.overlay.isMoving());
  f.overlay.disappear(true);
  EXPECT_FALSE(f.overlay.isVisible());
  EXPECT_EQ(f.tick.subscriberCount(), 0);
}

}  // namespace
