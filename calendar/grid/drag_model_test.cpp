/*
 * Checks the drag arithmetic on fixed pages of March 2025 in Paris time, with columns 100 points
 * wide. Two tests feed pointer positions through a gesture, and one of them passes the resulting
 * drag on to the resolver; the other tests build their translations directly, so thresholds and
 * anchors play no part there. The expected numbers rest on an hour being 56 points tall, which
 * makes a 15-minute step 14 points. The glide is tested with explicit times, so nothing waits on a
 * clock.
 */
#include "calendar/grid/drag_model.h"

#include <gtest/gtest.h>

using namespace GridDrag;
using Mode = DragState::Mode;

namespace {

const QTimeZone paris("Europe/Paris");
constexpr double colW = 100;

QDateTime at(int mo, int d, int h, int mi = 0) { return QDateTime(QDate(2025, mo, d), QTime(h, mi), paris); }

// Each quest gets the same id, so a test that needs two different quests must change one of them.
// The day index is not derived from the start: a caller that depends on the column has to pass the
// matching one.
Placed placedAt(const QDateTime& start, qint64 minutes, qsizetype dayIdx = 0) {
  Quest q;
  q.id = QStringLiteral("quest_a");
  q.startDate = Instant::fromDateTime(start);
  q.durationMin = minutes;
  return {q, dayIdx, 0, 1};
}

// Builds the state directly, without a gesture: dx and dy are exactly the translation the code
// under test sees, with no threshold or anchor taken off.
DragState dragOf(const Placed& p, Mode mode, double dx, double dy) { return {p.key(), mode, QSizeF(dx, dy)}; }

// QDateTime equality compares instants, so the conversion does not decide whether an expectation
// holds; a start that is an hour off after a clock change still fails.
QDateTime local(Instant instant) { return instant.toDateTime().toTimeZone(paris); }

// Monday 17 to Sunday 23 March 2025, and the week that ends on the spring
// clock change (Sunday 30 March).
const WeekCtx week = WeekGrid::pageFor(CalViewMode::week, QDate(2025, 3, 17));
const WeekCtx dstWeek = WeekGrid::pageFor(CalViewMode::week, QDate(2025, 3, 24));
// A page with a single column, where sideways travel has no other day to reach.
const WeekCtx oneDay = WeekGrid::pageFor(CalViewMode::day, QDate(2025, 3, 18));

}  // namespace

TEST(GridDrag, VerticalTravelSnapsToQuarterHoursHalvesAwayFromZero) {
  // 6.9 points are just under half of a 14-point step and give nothing, 7 are exactly half and
  // give one. Likewise 20 points are 1.43 steps and round to 15 minutes, while 21 are 1.5 steps
  // and round to 30.
  const struct {
    double dy;
    qint64 minutes;
  } cases[] = {{0, 0}, {6.9, 0}, {7, 15}, {-7, -15}, {20, 15}, {21, 30}, {-40, -45}, {56, 60}};
  for (const auto& c : cases) EXPECT_EQ(snappedMinutes(c.dy), c.minutes) << c.dy;
}

TEST(GridDrag, AMoveCountsFromWhereItWasRecognised) {
  const Placed p = placedAt(at(3, 18, 10), 60, 1);
  // Pointer positions after a press at (50, 50), and where the quest would go.
  const struct {
    QPointF pointer;
    QDateTime start;
  } path[] = {
      {{50, 56}, at(3, 18, 10)},      // 6 points: recognised, nothing moved yet
      {{50, 63}, at(3, 18, 10, 15)},  // 7 further down
      {{50, 62}, at(3, 18, 10)},      // 6 further: no step
      {{50, 49}, at(3, 18, 9, 45)},   // 7 above the anchor
      {{99, 56}, at(3, 18, 10)},      // under half a column sideways
      {{99, -56}, at(3, 18, 8)},      // two hours up
  };
  Gesture g(p.key(), Mode::move, {50, 50});
  // 5.9 points are short of the 6-point threshold, so no anchor is set here. The first position in
  // the path then sets it at 6 points down, and the later positions count from there: the order of
  // the path matters. The last one, at y -56, is 112 points above the anchor, hence two hours.
  EXPECT_FALSE(g.moved({50, 55.9}));
  for (const auto& step : path) {
    const auto drag = g.moved(step.pointer);
    ASSERT_TRUE(drag);
    EXPECT_EQ(local(resolveDrag(week, p, *drag, colW, paris).start), step.start) << step.pointer.y();
  }
  // Half a column sideways on a week page is a day.
  EXPECT_EQ(local(resolveDrag(week, p, *g.released({100, 56}), colW, paris).start), at(3, 19, 10));
}

TEST(GridDrag, APressThatNeverTravelsItsThresholdStaysAClick) {
  Gesture move(QStringLiteral("k"), Mode::move, {0, 0});
  // The distance is the straight line: 3 across and 4.9 down make about 5.75 points, under the
  // threshold of 6, although the two add up to 7.9.
  EXPECT_FALSE(move.moved({3, 4.9}));
  EXPECT_FALSE(move.released({0, 1}));

  // The strip answers after 4 points and keeps them: no anchor for a resize.
  Gesture resize(QStringLiteral("k"), Mode::resize, {0, 0});
  EXPECT_FALSE(resize.moved({0, 3.9}));
  const auto drag = resize.moved({0, 4});
  ASSERT_TRUE(drag);
  EXPECT_EQ(*drag, (DragState{QStringLiteral("k"), Mode::resize, QSizeF(0, 4)}));
}

TEST(GridDrag, MovesStayOnThePageAndKeepTheWallClock) {
  // The day is settled after the time shift. Monday 00:30 less an hour is Sunday 23:30 of the week
  // before, which returns to Monday at 23:30. Midnight right after the last day is still accepted
  // as it is, whereas 00:30 on that day is brought back to Sunday 00:30. In the clock-change rows
  // a shift of 24 hours would miss by an hour: Saturday 09:00 would become Sunday 10:00. 02:30
  // does not exist on 30 March, and the expected start is 03:00.
  const struct {
    const char* name;
    const WeekCtx& page;
    QDateTime from;
    double dx, dy;
    QDateTime to;
  } cases[] = {
      {"Monday 00:30 up an hour", week, at(3, 17, 0, 30), 0, -56, at(3, 17, 23, 30)},
      {"Sunday 23:30 down an hour", week, at(3, 23, 23, 30), 0, 56, at(3, 23, 0, 30)},
      {"left of the first column", week, at(3, 17, 10), -colW, 0, at(3, 17, 10)},
      {"right of the last column", week, at(3, 23, 10), 2 * colW, 14, at(3, 23, 10, 15)},
      {"exactly the next page's first minute", week, at(3, 23, 23, 30), 0, 28, at(3, 24, 0)},
      {"two days left", week, at(3, 20, 16, 45), -1.5 * colW, 0, at(3, 18, 16, 45)},
      {"one-day page ignores sideways travel", oneDay, at(3, 18, 10), 3 * colW, 28, at(3, 18, 10, 30)},
      {"across the clock change", dstWeek, at(3, 29, 9), colW, 0, at(3, 30, 9)},
      {"into the skipped hour", dstWeek, at(3, 29, 2, 30), colW, 0, at(3, 30, 3)},
      {"back over the clock change", dstWeek, at(3, 30, 18), -colW, 0, at(3, 29, 18)},
  };
  for (const auto& c : cases) {
    // The day index stays 0 even for a Sunday start, so the expected day has to follow from the
    // quest's start and not from the block's column.
    const Placed p = placedAt(c.from, 45);
    const Target t = resolveDrag(c.page, p, dragOf(p, Mode::move, c.dx, c.dy), colW, paris);
    EXPECT_EQ(local(t.start), c.to) << c.name;
    EXPECT_EQ(t.dur, 45) << c.name;
  }
}

TEST(GridDrag, ResizesKeepTheStartAndNeverGoUnderAQuarterHour) {
  // The minimum applies after snapping: 30 minutes less 45 would be -15 and becomes 15. The last
  // row adds 40 steps, 600 minutes, to a quest starting at 23:00, so a duration may run past
  // midnight. The sideways travel of 300 points, three columns, must have no effect.
  const struct {
    qint64 minutes;
    double dy;
    qint64 dur;
  } cases[] = {{30, -40, 15}, {30, 20, 45}, {15, -200, 15}, {60, 6, 60}, {90, 14 * 40, 690}};
  for (const auto& c : cases) {
    const Placed p = placedAt(at(3, 19, 23), c.minutes);
    const Target t = resolveDrag(week, p, dragOf(p, Mode::resize, 300, c.dy), colW, paris);
    EXPECT_EQ(t, (Target{p.quest.startDate, c.dur})) << c.minutes << " " << c.dy;
  }
}

TEST(GridDrag, AReleaseWhereTheQuestAlreadyIsAsksForNothing) {
  const Placed p = placedAt(at(3, 19, 9), 30, 2);
  // Both directions stay just below their rounding point: 49 of 100 points sideways and 6.9 of 14
  // down.
  EXPECT_FALSE(releasedTarget(week, p, dragOf(p, Mode::move, 49, 6.9), colW, paris));
  EXPECT_FALSE(releasedTarget(week, p, dragOf(p, Mode::resize, 0, -6.9), colW, paris));
  // A 15-minute quest cannot be shortened, so pulling it up changes nothing.
  const Placed shortest = placedAt(at(3, 19, 9), 15, 2);
  EXPECT_FALSE(releasedTarget(week, shortest, dragOf(shortest, Mode::resize, 0, -30), colW, paris));
  EXPECT_EQ(releasedTarget(week, p, dragOf(p, Mode::move, 0, 7), colW, paris),
            (Target{Instant::fromDateTime(at(3, 19, 9, 15)), 30}));
}

TEST(GridDrag, TheGhostSpansTheTargetDayColumnAtTheSnappedTime) {
  const Placed other = placedAt(at(3, 17, 8), 60, 0);
  Placed p = placedAt(at(3, 19, 9), 90, 2);
  // Gives the dragged quest an id of its own. It is second in the list, so taking the first block
  // instead of matching the key would return the wrong quest.
  p.quest.id = QStringLiteral("quest_b");
  p.column = 1;
  p.columns = 2;
  const QList<Placed> placed{other, p};

  // One and a half columns right, a quarter hour down; two secondary zones.
  const auto g = ghost(week, placed, dragOf(p, Mode::move, 150, 14), colW, 0, 2, paris);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->quest.id, QStringLiteral("quest_b"));
  EXPECT_EQ(g->column, 4);
  EXPECT_EQ(g->frame, QRectF(46 + 80 + 400 + 3, 9.25 * 56, 94, 1.5 * 56 - 2));
  EXPECT_EQ(g->label, QStringLiteral("09:15"));

  // The first hour of the grid shifts it up; short quests keep 20 points.
  const Placed brief = placedAt(at(3, 17, 8), 15, 0);
  // With the grid starting at 7, 08:00 lies one hour down, at 56. A quarter hour would be 14 - 2 =
  // 12 points tall and is raised to 20.
  EXPECT_EQ(ghost(week, {brief}, dragOf(brief, Mode::move, 0, 0), colW, 7, 0, paris)->frame,
            QRectF(49, 56, 94, 20));

  // A target just off the page stays in the block's own column.
  const Placed late = placedAt(at(3, 23, 23, 30), 30, 6);
  // 28 points are 30 minutes, so the target is midnight of the day after the page. The label shows
  // that time even though the column remains Sunday's.
  const auto off = ghost(week, {late}, dragOf(late, Mode::move, 0, 28), colW, 0, 0, paris);
  ASSERT_TRUE(off);
  EXPECT_EQ(off->column, 6);
  EXPECT_EQ(off->label, QStringLiteral("00:00"));

  EXPECT_FALSE(ghost(week, placed, dragOf(p, Mode::resize, 0, 30), colW, 0, 0, paris));
  EXPECT_FALSE(ghost(week, placed, std::nullopt, colW, 0, 0, paris));
  // A key that matches no block gives no ghost either, so a drag may outlast its quest in the
  // list.
  EXPECT_FALSE(ghost(week, placed, DragState{QStringLiteral("gone#1"), Mode::move, {}}, colW, 0, 0, paris));
}

TEST(GridDrag, TheDraggedBlockFollowsThePointerUnsnapped) {
  const Placed p = placedAt(at(3, 18, 10), 30, 1);
  const QRectF block(1, 560, 98, 26);
  EXPECT_EQ(liveBlockRect(p, block, dragOf(p, Mode::move, 12.5, -3)), QRectF(13.5, 557, 98, 26));
  // Resizing ignores the 40 points sideways and adds 5 to the height of 26. In the next case 26 -
  // 20 = 6 is raised to 20 while the top edge stays put.
  EXPECT_EQ(liveBlockRect(p, block, dragOf(p, Mode::resize, 40, 5)), QRectF(1, 560, 98, 31));
  EXPECT_EQ(liveBlockRect(p, block, dragOf(p, Mode::resize, 0, -20)), QRectF(1, 560, 98, 20));
  EXPECT_EQ(liveBlockRect(p, block, DragState{QStringLiteral("other#0"), Mode::move, QSizeF(9, 9)}), block);
  EXPECT_EQ(liveBlockRect(p, block, std::nullopt), block);

  EXPECT_EQ(handleRect(block), QRectF(1, 578, 98, 8));
  EXPECT_EQ(gripRect(block), QRectF(41, 582, 18, 3));
}

TEST(GridDrag, APressHoldsTheBlockUnderItByItsBodyOrItsBottomStrip) {
  // Wednesday 09:00-10:00 alone in its column; one secondary zone.
  const Placed p = placedAt(at(3, 19, 9), 60, 2);
  // The hour from 09:00 is 56 points tall but its block only 54, so a point 1 below the bottom is
  // still in the hour and holds nothing. The strip includes its upper edge: exactly 8 points above
  // the bottom resizes, 8.5 moves. The last two points fall in the secondary-zone column and right
  // of Sunday.
  const double left = 46 + 40 + 2 * colW;  // the column's left edge
  const double top = 9 * 56.0, bottom = top + 54;
  const struct {
    QPointF point;
    std::optional<Mode> mode;
  } cases[] = {
      {{left + 50, top + 10}, Mode::move},     {{left + 50, bottom - 8.5}, Mode::move},
      {{left + 50, bottom - 8}, Mode::resize}, {{left + 2, bottom - 1}, Mode::resize},
      {{left + 50, bottom + 1}, std::nullopt}, {{left - 50, top + 10}, std::nullopt},
      {{46 + 20, top + 10}, std::nullopt},     {{46 + 40 + 7 * colW + 5, top}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto hold = holdAt(week, {p}, c.point, colW, 1, paris);
    EXPECT_EQ(hold ? std::optional<Mode>(hold->mode) : std::nullopt, c.mode)
        << c.point.x() << "," << c.point.y();
    if (hold) {
      EXPECT_EQ(hold->placed.key(), p.key());
    }
  }
}

TEST(GridDrag, TheGhostGlidesFromWhereItIsToEachNewTarget) {
  Glide glide;
  EXPECT_FALSE(glide.target());
  glide.aim({10, 100}, 0);  // the first target: at once
  EXPECT_EQ(glide.at(0), QPointF(10, 100));
  EXPECT_FALSE(glide.moving(0));

  // One 15-minute step down. The new aim must not displace the ghost at the moment it is given, so
  // the position at 1000 is still the old corner.
  glide.aim({10, 114}, 1000);
  EXPECT_EQ(glide.at(1000), QPointF(10, 100));
  EXPECT_TRUE(glide.moving(1060));
  const QPointF midway = glide.at(1060);
  EXPECT_GT(midway.y(), 100);
  EXPECT_LT(midway.y(), 114);
  EXPECT_EQ(midway.x(), 10);
  // The spring settles within a second, on the target exactly.
  EXPECT_EQ(glide.at(2000), QPointF(10, 114));
  EXPECT_FALSE(glide.moving(2000));

  // Another column while gliding: from where the ghost is then.
  glide.aim({10, 128}, 1060);
  // Times go back to 1060 and 1100 after the position at 2000 was read. That works because reading
  // a position is const and leaves the glide unchanged. The second aim comes while the first is
  // still under way, so the ghost has moved on in y but not yet in x.
  glide.aim({110, 128}, 1100);
  const QPointF turned = glide.at(1100);
  EXPECT_GT(turned.y(), midway.y());
  EXPECT_EQ(turned.x(), 10);
  EXPECT_EQ(glide.at(3000), QPointF(110, 128));

  glide.reset();
  EXPECT_FALSE(glide.target());
}
