/*
 * Checks the reminders map's state against virtual time, with no real waiting. Each test builds a
 * bed, makes the character appear with a list, acts on the model, then moves the clock to exact
 * milliseconds and looks just before and just at the moment something should change. Most expected
 * times come from the shortest segment, 820 ms, plus the 40 ms pause: 860 ms for each leg.
 */
#include "kingdom/reminders/kingdom_reminders_map_model.h"

#include <gtest/gtest.h>

#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "rules/core/testing/paris_zone.h"

namespace {

using namespace std::chrono_literals;
using K = ReminderMapKind;
using Dir = PixelSpriteWalkDirection;

// Due at 9:00, the given number of days from the bed's own date, or undated when no number is
// given. With 0 the due time is three hours before the bed's noon, yet the tests expect the
// reminder in today's zone.
SideQuest reminder(const QString& id, std::optional<int> dueInDays) {
  SideQuest quest;
  quest.id = id;
  quest.title = id;
  if (dueInDays) quest.due = QDateTime(QDate(2025, 6, 10).addDays(*dueInDays), QTime(9, 0), kParis);
  return quest;
}

QPointF stand(K kind) { return KingdomRemindersMapModel::zone(kind).standPoint; }
QPointF completion(K kind) { return KingdomRemindersMapModel::zone(kind).completionPoint; }

bool near(QPointF a, QPointF b) { return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9; }

// The order of the members matters: the scheduler is built on the clock and the model on both,
// while the model's callbacks use the motion flag and the list of completed ids, which are
// therefore declared before it.
struct Bed {
  ManualClock clock{QDateTime(QDate(2025, 6, 10), QTime(12, 0), kParis), kParis};
  ManualScheduler scheduler{clock};
  bool motion = true;
  QList<QString> completed;
  KingdomRemindersMapModel model{clock, scheduler, [this](const SideQuest& q) { completed.append(q.id); },
                                 [this] { return motion; }};

  // Moves virtual time to `ms` after the bed's start.
  void at(qint64 ms) {
    // The time counts from the bed's noon and not from the previous call, so the times within a
    // test only go up.
    scheduler.advanceTo(QDateTime(QDate(2025, 6, 10), QTime(12, 0), kParis).addMSecs(ms));
  }
};

TEST(KingdomRemindersMapModel, AppearsOnTheFirstZoneWithReminders) {
  const struct {
    const char* name;
    QList<SideQuest> reminders;
    K kind;
  } cases[] = {
      {"none", {}, K::today},
      {"undated only", {reminder("u", {})}, K::someday},
      {"later and undated", {reminder("u", {}), reminder("s", 3)}, K::scheduled},
      {"overdue first", {reminder("t", 0), reminder("o", -2)}, K::overdue},
  };
  for (const auto& c : cases) {
    // A fresh bed for each case, so no selection or position carries over from the one before.
    Bed bed;
    bed.model.appear(c.reminders);
    EXPECT_EQ(bed.model.selectedKind(), c.kind) << c.name;
    EXPECT_TRUE(near(bed.model.tovikAnchor(), stand(c.kind))) << c.name;
    EXPECT_FALSE(bed.model.tovikWalking()) << c.name;
  }
  Bed bed;
  bed.model.appear({});
  for (const ReminderMapGroup& group : bed.model.groups()) EXPECT_TRUE(group.reminders.isEmpty());
  // Written as numbers and not through stand(), which reads the same zone table as the model and
  // would agree with it whatever it held.
  EXPECT_TRUE(near(bed.model.tovikAnchor(), QPointF(0.64, 0.49)));
  EXPECT_TRUE(near(stand(K::someday), QPointF(0.63, 0.66)));
}

TEST(KingdomRemindersMapModel, WalksThroughTheHubInTwoTimedSegments) {
  // From today's stand point: the other zone, the same zone (hub and back),
  // with and without motion, on the same schedule.
  const struct {
    const char* name;
    K target;
    bool motion;
    Dir firstDirection;
  } cases[] = {
      {"another zone", K::overdue, true, Dir::left},
      {"the open zone", K::today, true, Dir::left},
      {"without motion", K::scheduled, false, Dir::left},
  };
  for (const auto& c : cases) {
    Bed bed;
    bed.motion = c.motion;
    bed.model.appear({reminder("t", 0)});
    bed.model.select(c.target);
    EXPECT_EQ(bed.model.selectedKind(), c.target) << c.name;
    EXPECT_TRUE(bed.model.tovikWalking()) << c.name;
    // The first segment moves the anchor inside select() itself, before any time passes.
    EXPECT_TRUE(near(bed.model.tovikAnchor(), KingdomRemindersMapModel::hub())) << c.name;
    // The hub lies 0.14 to the left of today's stand point and 0.04 below it, so the horizontal
    // part decides in all three cases.
    EXPECT_EQ(bed.model.tovikDirection(), c.firstDirection) << c.name;
    // Gliding with motion, already there without.
    EXPECT_EQ(near(bed.model.shownAnchor(), KingdomRemindersMapModel::hub()), !c.motion) << c.name;
    bed.at(859);
    EXPECT_TRUE(near(bed.model.tovikAnchor(), KingdomRemindersMapModel::hub())) << c.name;
    bed.at(860);  // 0.82 s and a pause of 0.04 s
    // The legs from the hub to these stand points are about 0.146 and 0.170 long, short enough for
    // the 0.82 s minimum. Each leg therefore takes 860 ms and the whole walk 1720.
    EXPECT_TRUE(near(bed.model.tovikAnchor(), stand(c.target))) << c.name;
    bed.at(1719);
    EXPECT_TRUE(bed.model.tovikWalking()) << c.name;
    bed.at(1720);
    EXPECT_FALSE(bed.model.tovikWalking()) << c.name;
    EXPECT_TRUE(near(bed.model.shownAnchor(), stand(c.target))) << c.name;
  }
}

TEST(KingdomRemindersMapModel, AWalkToWhereItStandsStillTakesASegment) {
  Bed bed;
  bed.model.appear({reminder("t", 0)});
  bed.model.select(K::overdue);
  bed.at(2000);
  const Dir facing = bed.model.tovikDirection();
  // Start and end are the same point, so the distance is 0 and the duration rises to the minimum:
  // 2000 + 820 + 40 = 2860. A move of nothing also leaves the direction as it was.
  bed.model.walkTovik(bed.model.tovikAnchor(), false, 1.0);
  EXPECT_TRUE(bed.model.tovikWalking());
  EXPECT_EQ(bed.model.tovikDirection(), facing);
  bed.at(2859);
  EXPECT_TRUE(bed.model.tovikWalking());
  bed.at(2860);
  EXPECT_FALSE(bed.model.tovikWalking());
}

TEST(KingdomRemindersMapModel, ANewWalkStartsFromTheEndOfTheSegmentUnderWay) {
  Bed bed;
  bed.model.appear({reminder("t", 0)});
  bed.model.select(K::overdue);
  bed.at(400);
  // At 400 ms the anchor is already the hub, although the character is still drawn on its way
  // there. The route from it is a single leg, which ends at 400 + 860 = 1260. It goes 0.13 down
  // and 0.11 left, so the character faces down.
  bed.model.select(K::scheduled);  // from the hub: straight on
  EXPECT_TRUE(near(bed.model.tovikAnchor(), stand(K::scheduled)));
  EXPECT_EQ(bed.model.tovikDirection(), Dir::down);
  bed.at(1260);
  EXPECT_FALSE(bed.model.tovikWalking());
  // The second step of the first walk was due at 860, well before this time.
  bed.at(5000);  // the replaced walk never moves it again
  EXPECT_TRUE(near(bed.model.tovikAnchor(), stand(K::scheduled)));
}

TEST(KingdomRemindersMapModel, CompletingCelebratesForNineTenthsOfASecond) {
  for (bool motion : {true, false}) {
    Bed bed;
    bed.motion = motion;
    bed.model.appear({reminder("a", 0), reminder("b", 0)});
    bed.model.complete(reminder("a", 0));
    EXPECT_EQ(bed.completed, QList<QString>({"a"}));
    EXPECT_EQ(bed.model.completedReminderID(), QString("a"));
    EXPECT_TRUE(near(bed.model.tovikAnchor(), completion(K::today)));
    bed.at(899);
    EXPECT_EQ(bed.model.completedReminderID(), QString("a"));
    // The walk to the completion point ended at 860, so the character stood still for 40 ms before
    // the celebration's own step sends it back.
    bed.at(900);
    EXPECT_FALSE(bed.model.completedReminderID());
    EXPECT_TRUE(near(bed.model.tovikAnchor(), stand(K::today)));  // straight back
    EXPECT_TRUE(bed.model.tovikWalking());
    // The way back is short enough for the minimum duration even before the faster speed is
    // applied: 900 + 860 = 1760.
    bed.at(1760);
    EXPECT_FALSE(bed.model.tovikWalking());
  }
}

TEST(KingdomRemindersMapModel, TheLastReminderOfAZoneSendsItToTheNextAndStillEndsOnTime) {
  Bed bed;
  bed.model.appear({reminder("a", 0), reminder("s", 3)});
  bed.model.complete(reminder("a", 0));
  bed.at(300);
  // Today is now empty, so the model picks the scheduled zone and sets off again from today's
  // completion point. That point is about 0.22 from the hub, so the route passes through it.
  bed.model.setReminders({reminder("s", 3)});
  EXPECT_EQ(bed.model.selectedKind(), K::scheduled);
  EXPECT_TRUE(near(bed.model.tovikAnchor(), KingdomRemindersMapModel::hub()));
  bed.at(899);
  EXPECT_EQ(bed.model.completedReminderID(), QString("a"));
  bed.at(900);
  EXPECT_FALSE(bed.model.completedReminderID());
  // The first leg would have lasted until about 1173. The end of the celebration replaces that
  // walk at 900 and goes straight from the hub to the stand point of the zone now open, not back
  // to today's.
  EXPECT_TRUE(near(bed.model.tovikAnchor(), stand(K::scheduled)));
  EXPECT_TRUE(bed.model.tovikWalking());
}

TEST(KingdomRemindersMapModel, OnlyTheLastOfTwoCompletionsWalksBack) {
  Bed bed;
  bed.model.appear({reminder("a", 0), reminder("b", 0), reminder("c", 0)});
  bed.model.complete(reminder("a", 0));
  bed.at(500);
  bed.model.complete(reminder("b", 0));
  // The step of the first completion runs now, finds "b" being celebrated and does nothing. The
  // one for "b" is due at 500 + 900 = 1400.
  bed.at(900);
  EXPECT_EQ(bed.model.completedReminderID(), QString("b"));
  EXPECT_TRUE(near(bed.model.tovikAnchor(), completion(K::today)));
  bed.at(1399);
  EXPECT_EQ(bed.model.completedReminderID(), QString("b"));
  bed.at(1400);
  EXPECT_FALSE(bed.model.completedReminderID());
  EXPECT_TRUE(near(bed.model.tovikAnchor(), stand(K::today)));
  EXPECT_EQ(bed.completed, QList<QString>({"a", "b"}));
}

TEST(KingdomRemindersMapModel, LeavingStopsTheWalkNotTheCelebration) {
  Bed bed;
  bed.model.appear({reminder("a", 0), reminder("b", 0)});
  bed.model.select(K::overdue);
  bed.at(100);
  bed.model.disappear();
  bed.at(3000);
  // The leg to the hub had already moved the anchor there; the second leg, due at 860, was
  // cancelled.
  EXPECT_TRUE(near(bed.model.tovikAnchor(), KingdomRemindersMapModel::hub()));
  EXPECT_TRUE(bed.model.tovikWalking());  // a stopped walk leaves the flag alone

  bed.model.complete(reminder("a", 0));
  bed.model.disappear();
  // 900 ms after the completion at 3000, with the screen gone in between.
  bed.at(3900);
  EXPECT_FALSE(bed.model.completedReminderID());
}

TEST(KingdomRemindersMapModel, ANewListKeepsAZoneThatStillHasReminders) {
  Bed bed;
  bed.model.appear({reminder("a", 0), reminder("o", -1)});
  bed.model.select(K::today);
  bed.at(2000);
  // Only the overdue zone empties. The open zone keeps its reminder, so no new walk starts; the
  // one from the selection ended at 1720.
  bed.model.setReminders({reminder("a", 0)});
  EXPECT_EQ(bed.model.selectedKind(), K::today);
  EXPECT_FALSE(bed.model.tovikWalking());
  bed.model.setReminders({});  // all empty: the selection stays
  EXPECT_EQ(bed.model.selectedKind(), K::today);
  EXPECT_FALSE(bed.model.tovikWalking());
}

// The card put away stays away while the list changes under it, even when
// its zone empties and the character moves on; a click on a zone brings it
// back.
TEST(KingdomRemindersMapModel, ACardPutAwayComesBackOnlyForAClickOnAZone) {
  Bed bed;
  // The undated reminder comes first in the list, but the order of the zones decides, and today
  // comes before someday.
  bed.model.appear({reminder("u", {}), reminder("t", 0)});
  ASSERT_TRUE(bed.model.isPanelOpen());
  bed.model.closePanel();
  EXPECT_FALSE(bed.model.isPanelOpen());
  // The model moves to the next zone by itself here, through the path that leaves the card as it
  // is, whereas the selection below opens it.
  bed.model.setReminders({reminder("u", {})});  // today empties
  EXPECT_EQ(bed.model.selectedKind(), K::someday);
  EXPECT_TRUE(bed.model.tovikWalking());
  EXPECT_FALSE(bed.model.isPanelOpen());
  bed.model.select(K::today);
  EXPECT_TRUE(bed.model.isPanelOpen());
  EXPECT_EQ(bed.model.selectedKind(), K::today);
}

TEST(KingdomRemindersMapModel, SegmentsLastBetweenTheirBounds) {
  // The three durations cover the lower bound, the formula between the bounds (1.14 s) and the
  // upper bound: 3.8 ÷ 1.35 is about 2.81, cut to 1.45.
  EXPECT_DOUBLE_EQ(KingdomRemindersMapModel::segmentSeconds({0, 0}, {0, 0}, 1), 0.82);
  EXPECT_DOUBLE_EQ(KingdomRemindersMapModel::segmentSeconds({0, 0}, {0.3, 0}, 1), 3.8 * 0.3);
  EXPECT_DOUBLE_EQ(KingdomRemindersMapModel::segmentSeconds({0, 0}, {1, 0}, 1.35), 1.45);
  // The start is only 0.03 from the hub, under the clearance of 0.06, so the route skips the hub
  // even though it was asked for.
  EXPECT_EQ(KingdomRemindersMapModel::reminderRoute({0.5, 0.56}, {0.9, 0.9}, true).size(), 2);
}

}  // namespace
