/*
 * Feeds made-up wheel events to a catcher and compares the page steps that come out. The gesture
 * cases call handle directly, without the event filter, and each gets its own catcher so that no
 * movement carries over. The other test covers the installed flag.
 */
#include "calendar/grid/horizontal_swipe_catcher.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWheelEvent>

namespace {

struct Step {
  int dx;
  int dy;
  Qt::ScrollPhase phase;
  bool pixels;
  qint64 ms;
};

// Feeds the events and returns the page steps that reached the screen.
QList<int> swipe(const QList<Step>& steps) {
  QList<int> turned;
  HorizontalSwipeCatcher catcher([&](int s) { turned.append(s); });
  for (const Step& s : steps) {
    const QPoint d(s.dx, s.dy);
    // Fills either the pixel or the angle delta, never both, as handle picks by whether pixels are
    // present. The factor 8 cancels its division, so dx and dy mean the same amounts either way.
    QWheelEvent event(QPointF(10, 10), QPointF(10, 10), s.pixels ? d : QPoint(), s.pixels ? QPoint() : d * 8,
                      Qt::NoButton, Qt::NoModifier, s.phase, false);
    // The split by pauses reads this time, so the cases need no real waiting.
    event.setTimestamp(ulong(s.ms));
    catcher.handle(event);
  }
  // Steps arrive through zero timers; without this turn of the event loop the list would stay
  // empty. The catcher must still be alive here.
  QCoreApplication::processEvents();
  return turned;
}

constexpr auto B = Qt::ScrollBegin;
constexpr auto U = Qt::ScrollUpdate;
constexpr auto E = Qt::ScrollEnd;
constexpr auto M = Qt::ScrollMomentum;
constexpr auto N = Qt::NoScrollPhase;

}  // namespace

TEST(HorizontalSwipeCatcher, OnePageTurnPerGesture) {
  struct Case {
    const char* what;
    QList<Step> steps;
    QList<int> expected;
  };
  // The threshold is 50: two moves of -25 do not pass it, one more unit does. In the back and
  // forth case the sums run 40, -20, -60, so the third move turns the page and the fourth adds
  // nothing. In the last case each side of the 460 ms pause passes 50 by its second event, giving
  // two turns.
  const QList<Case> cases = {
      {"exactly the threshold turns nothing",
       {{0, 0, B, true, 0}, {-25, 0, U, true, 1}, {-25, 0, U, true, 2}},
       {}},
      {"one unit more turns one page",
       {{0, 0, B, true, 0}, {-25, 0, U, true, 1}, {-25, 0, U, true, 2}, {-1, 0, U, true, 3}},
       {1}},
      {"a long swipe turns one page, a second gesture the next",
       {{0, 0, B, true, 0},
        {-200, 0, U, true, 1},
        {-200, 0, U, true, 2},
        {0, 0, E, true, 3},
        {0, 0, B, true, 4},
        {-80, 0, U, true, 5}},
       {1, 1}},
      {"a rightward swipe goes back", {{0, 0, B, true, 0}, {60, 5, U, true, 1}}, {-1}},
      {"mostly vertical movement never counts",
       {{0, 0, B, true, 0}, {-40, 40, U, true, 1}, {-40, 50, U, true, 2}},
       {}},
      {"back and forth uses the running sum",
       {{0, 0, B, true, 0},
        {40, 0, U, true, 1},
        {-60, 0, U, true, 2},
        {-40, 0, U, true, 3},
        {-11, 0, U, true, 4}},
       {1}},
      {"momentum never turns a page", {{-300, 0, M, true, 0}, {-300, 0, M, true, 1}}, {}},
      {"a plain wheel never turns a page", {{-120, 0, N, false, 0}, {-120, 0, N, false, 10}}, {}},
      {"a touchpad without phases is split by pauses",
       {{-30, 0, N, true, 0},
        {-30, 0, N, true, 20},
        {-30, 0, N, true, 40},
        {-30, 0, N, true, 500},
        {-30, 0, N, true, 520}},
       {1, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(swipe(c.steps), c.expected) << c.what;
}

TEST(HorizontalSwipeCatcher, InstallingTwiceKeepsOneWatch) {
  HorizontalSwipeCatcher catcher([](int) {});
  catcher.install();
  catcher.install();
  EXPECT_TRUE(catcher.installed());
  // One remove is enough after two installs.
  catcher.remove();
  EXPECT_FALSE(catcher.installed());
}
