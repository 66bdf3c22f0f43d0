/*
 * Feeds small hand-built quests, events and zones to the WeekGrid functions and compares what
 * comes back with numbers worked out beforehand. The cases follow the path of a page: choosing its
 * days, placing quests in lanes, turning lanes into rectangles, folding what has no room, then the
 * all-day row, the now line and the secondary clocks. Later steps take the output of earlier ones,
 * as when placedQuests feeds initialHour, blockAt and fitLanes. The shared fixtures are constants,
 * so the tests can run in any order. Three counted labels are also checked in two languages.
 */
#include "calendar/grid/week_grid_model.h"

#include <gtest/gtest.h>

#include "calendar/board/quest_board_model.h"
#include "calendar/card/chronicle_search_model.h"
#include "data/quest_store.h"
#include "rules/core/loc.h"

namespace {

// Both the fixtures and the model calls take this zone, so the results do not depend on the time
// zone of the machine that runs the tests.
const QTimeZone paris("Europe/Paris");

// A wall-clock time in Paris. It cannot say which of two equal readings is meant when clocks go
// back, so a test that needs the second one builds it from UTC.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi), paris);
}

// The id doubles as the name so that results can be listed by id. The start is stored as an
// instant, so the model has to convert it back with the zone it is given.
Quest quest(const QString& id, const QDateTime& start, qint64 minutes) {
  Quest q;
  q.id = id;
  q.name = id;
  q.startDate = Instant::fromDateTime(start);
  q.durationMin = minutes;
  return q;
}

// The week of Monday 3 March 2025.
const WeekCtx week = WeekGrid::pageFor(CalViewMode::week, QDate(2025, 3, 5));

}  // namespace

// The assertion on the size is fatal because last() needs a list that is not empty; the other
// checks can fail and let the test go on.
TEST(WeekGridPages, WeeksStartOnMondayAndDayPagesHoldTheAnchor) {
  EXPECT_EQ(week.weekStart, QDate(2025, 3, 3));
  ASSERT_EQ(week.days.size(), 7);
  EXPECT_EQ(week.days.last(), QDate(2025, 3, 9));
  // A Sunday belongs to the week that began six days before.
  EXPECT_EQ(WeekGrid::pageFor(CalViewMode::week, QDate(2025, 3, 9)).weekStart, QDate(2025, 3, 3));
  EXPECT_EQ(WeekGrid::pageFor(CalViewMode::day, QDate(2025, 3, 9)).days, QList<QDate>{QDate(2025, 3, 9)});
}

// The day case tells calendar days from 24-hour steps: only 23 hours separate 10:00 on 29 March
// from 10:00 on 30 March in Paris, so adding 24 hours would land on 11:00. The month cases clamp
// 31 to 28, or to 29 in the leap year 2024.
TEST(WeekGridPages, ShiftMovesByThePageOfTheMode) {
  struct Case {
    CalViewMode mode;
    QDateTime from;
    int step;
    QDateTime to;
  } cases[] = {
      {CalViewMode::month, at(2025, 1, 31, 10), 1, at(2025, 2, 28, 10)},
      {CalViewMode::month, at(2024, 1, 31, 10), 1, at(2024, 2, 29, 10)},
      {CalViewMode::month, at(2025, 3, 31, 10), -1, at(2025, 2, 28, 10)},
      {CalViewMode::day, at(2025, 3, 29, 10), 1, at(2025, 3, 30, 10)},  // across the clock change
      {CalViewMode::week, at(2025, 3, 5, 9), -1, at(2025, 2, 26, 9)},
      {CalViewMode::agenda, at(2025, 3, 5, 9), 1, at(2025, 3, 12, 9)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WeekGrid::shifted(c.from, c.mode, c.step, paris), c.to) << qPrintable(c.from.toString());
  // The last minute of March in Paris still belongs to March.
  EXPECT_EQ(WeekGrid::monthKey(at(2025, 3, 31, 23, 59), paris), at(2025, 3, 1));
}

// The hour is the start's clock hour less one, minutes ignored: 9:15 gives 8. A start at 0:30
// would give -1 and is held at 0. In the last case the 1:00 quest lies on the Monday after the
// page, so 11:00 decides and gives 10.
TEST(WeekGridPages, InitialHourIsOneBeforeTheEarliestQuestOfThePage) {
  struct Case {
    QList<Quest> quests;
    int hour;
  } cases[] = {
      {{}, 7},
      {{quest("a", at(2025, 3, 4, 14), 30), quest("b", at(2025, 3, 6, 8, 15), 30)}, 7},
      {{quest("a", at(2025, 3, 4, 0, 30), 30)}, 0},
      {{quest("a", at(2025, 3, 4, 9, 15), 30)}, 8},
      {{quest("other week", at(2025, 3, 10, 1), 30), quest("a", at(2025, 3, 4, 11), 30)}, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WeekGrid::initialHour(week, c.quests, paris), c.hour);
    // The overload for placed quests must agree with the one for raw quests, as a caller that has
    // already laid out the page may use either.
    EXPECT_EQ(WeekGrid::initialHour(week, WeekGrid::placedQuests(week, c.quests, paris), paris), c.hour);
  }
}

// x, y and z share the moments from 9:45 to 10:00, so they need three lanes. "lone" starts after
// that cluster has ended at 10:30, so it gets a cluster of its own, lane 0 of 1.
TEST(WeekGridPlacement, QuestsGoToTheirStartDayInLanes) {
  const QList<Quest> quests{
      quest("late", at(2025, 3, 4, 23, 30), 90),  // runs past midnight: Tuesday only
      quest("eve", at(2025, 3, 2, 22), 240),      // Sunday before the page: absent
      quest("x", at(2025, 3, 5, 9), 60),         quest("y", at(2025, 3, 5, 9, 30), 60),
      quest("z", at(2025, 3, 5, 9, 45), 30),     quest("lone", at(2025, 3, 5, 14), 60),
  };
  const QList<Placed> placed = WeekGrid::placedQuests(week, quests, paris);
  // Each entry reads id, day index, then lane/lane count of the cluster. Comparing the whole list
  // checks the order and the absent quests at once.
  QStringList got;
  for (const Placed& p : placed)
    got << QStringLiteral("%1 d%2 %3/%4").arg(p.quest.id).arg(p.dayIdx).arg(p.column).arg(p.columns);
  EXPECT_EQ(got, (QStringList{"late d1 0/1", "x d2 0/3", "y d2 1/3", "z d2 2/3", "lone d2 0/1"}));
  // The lone quest is as narrow as the others: the day has three lanes.
  EXPECT_EQ(WeekGrid::laneCount(placed, 2), 3);
  // Monday has no quest, and the count is still 1, so a width can be divided by it.
  EXPECT_EQ(WeekGrid::laneCount(placed, 0), 1);
}

// The days differ in length: 30 March has 23 hours and 26 October 25. A fixed 24-hour span from
// midnight would pull in "next" in spring (0:15 on Monday is 23.25 hours on) and lose "late" in
// autumn (23:30 is 24.5 hours on).
TEST(WeekGridPlacement, DaysOfAClockChangeKeepTheirQuestsAndHours) {
  // Each week ends on the Sunday its clock changes: a quest after the
  // change starts as many hours after midnight as its clock reads, not as
  // have passed ("again" at the second 02:30, 01:30 UTC).
  struct Case {
    QDate anchor;
    QList<Quest> quests;
    QStringList placed;
    int hour;
  } cases[] = {
      {QDate(2025, 3, 26),
       {quest("after the gap", at(2025, 3, 30, 3, 30), 60), quest("late", at(2025, 3, 30, 23, 30), 20),
        quest("next", at(2025, 3, 31, 0, 15), 30)},
       {"after the gap d6", "late d6"},
       2},
      {QDate(2025, 10, 22),
       {quest("again", QDateTime(QDate(2025, 10, 26), QTime(1, 30), QTimeZone::utc()), 20),
        quest("late", at(2025, 10, 26, 23, 30), 20), quest("next", at(2025, 10, 27, 0, 15), 30)},
       {"again d6", "late d6"},
       1},
  };
  for (const Case& c : cases) {
    const WeekCtx page = WeekGrid::pageFor(CalViewMode::week, c.anchor);
    QStringList got;
    for (const Placed& p : WeekGrid::placedQuests(page, c.quests, paris))
      got << QStringLiteral("%1 d%2").arg(p.quest.id).arg(p.dayIdx);
    EXPECT_EQ(got, c.placed) << qPrintable(c.anchor.toString());
    // Here too the clock reading counts. "after the gap" begins 2.5 hours after midnight but reads
    // 3:30, so the page opens at 2; "again" begins 3.5 hours after midnight but reads 2:30, so it
    // opens at 1.
    EXPECT_EQ(WeekGrid::initialHour(page, c.quests, paris), c.hour) << qPrintable(c.anchor.toString());
    EXPECT_EQ(WeekGrid::initialHour(page, WeekGrid::placedQuests(page, c.quests, paris), paris), c.hour)
        << qPrintable(c.anchor.toString());
  }
}

// The number counts from 1 January 2001 in UTC: 4 March 2025 is 8828 days later, and 9:00 in Paris
// is 8:00 UTC, so 8828 * 86400 + 28800 = 762768000. Adding 1.7 seconds raises it by 1 only, since
// the fraction is dropped.
TEST(WeekGridPlacement, KeysTellOccurrencesApart) {
  Placed a{quest("quest_e", at(2025, 3, 4, 9), 30), 1, 0, 1};
  Placed b = a;
  b.quest.startDate = b.quest.startDate.addingSeconds(1.7);
  EXPECT_EQ(a.key(), "quest_e#762768000");
  EXPECT_EQ(b.key(), "quest_e#762768001");
}

// The top is the hour times 56, and the height is the duration in points less 2: 60 minutes give
// 54, and 45 give 40, which is under 42 and so compact. With n lanes each is (colW + 1) / n - 3
// wide and neighbours lie 3 points apart: two lanes in 200 points are 97.5 wide, the second from 1
// + 97.5 + 3 = 101.5.
TEST(WeekGridBlocks, BlockGeometry) {
  struct Case {
    int hour, minute;
    qint64 minutes;
    double colW;
    qint64 lanes, column;
    QRectF rect;
    bool compact;
  } cases[] = {
      {9, 0, 60, 200, 1, 0, {1, 504, 198, 54}, false},
      {9, 30, 15, 200, 1, 0, {1, 532, 198, 20}, true},  // 12 raised to 20
      {9, 0, 45, 200, 1, 0, {1, 504, 198, 40}, true},
      {9, 0, 0, 200, 1, 0, {1, 504, 198, 20}, true},  // zero duration still shows
      {10, 0, 60, 200, 2, 1, {101.5, 560, 97.5, 54}, false},
      // Five lanes in 100 points: the 24-point floor would run past the
      // column, so the lanes share it.
      {10, 0, 60, 100, 5, 4, {81.8, 560, 17.2, 54}, false},
      {10, 0, 60, 200, 5, 4, {161.8, 560, 37.2, 54}, false},
  };
  for (const Case& c : cases) {
    const Placed p{quest("q", at(2025, 3, 4, c.hour, c.minute), c.minutes), 1, c.column, c.lanes};
    const QRectF r = WeekGrid::blockRect(p, c.colW, c.lanes, paris);
    EXPECT_NEAR(r.x(), c.rect.x(), 1e-9);
    EXPECT_NEAR(r.y(), c.rect.y(), 1e-9);
    EXPECT_NEAR(r.width(), c.rect.width(), 1e-9);
    EXPECT_NEAR(r.height(), c.rect.height(), 1e-9);
    // For a QRectF, right() is x plus width, so this holds the real edge inside the column. The
    // tolerance absorbs rounding in the divided widths.
    EXPECT_LE(r.right(), c.colW + 1e-9);
    EXPECT_EQ(WeekGrid::isCompact(r), c.compact);
  }
}

// The two quests overlap, so the column splits into lanes from 1 to 98.5 and from 101.5 to 199. At
// x 150 the point meets "short", whose block starts at 513.3, and at x 50 "long", which ends at
// 614. The last point, at 12:00, is below both.
TEST(WeekGridBlocks, TheBlockDrawnLastTakesThePoint) {
  const QList<Quest> quests{quest("long", at(2025, 3, 4, 9), 120), quest("short", at(2025, 3, 4, 9, 10), 5)};
  const QList<Placed> placed = WeekGrid::placedQuests(week, quests, paris);
  const auto hit = [&](double x, double y) {
    const auto p = WeekGrid::blockAt(placed, 1, {x, y}, 200, paris);
    return p ? p->quest.id : QString();
  };
  EXPECT_EQ(hit(150, 9 * 56 + 12), "short");
  EXPECT_EQ(hit(50, 9 * 56 + 12), "long");
  EXPECT_EQ(hit(50, 12 * 56), "");
}

// n lanes need 35 * n - 1 points: 32 for each lane, 3 between neighbours and 1 at each edge. So
// the count is (colW + 1) / 35 rounded down, at least 1. A week column at 1440 is 199.1 wide and
// holds 5; with three zone columns it shrinks to 182 and still holds 5.
TEST(WeekGridOverflow, LanesThatFitFollowTheColumnWidth) {
  struct Case {
    double colW;
    qint64 lanes;
  } cases[] = {
      {20, 1},  // narrower than one legible lane: still one
      {68, 1},  // two lanes of 32 points and their 5 points of margins need 69
      {69, 2},
      {WeekGrid::columnWidth(600, 7, 0), 2},  // the smallest window: week, then day
      {WeekGrid::columnWidth(600, 1, 0), 15},
      {WeekGrid::columnWidth(1440, 7, 0), 5},
      {WeekGrid::columnWidth(1440, 7, 3), 5},
      {WeekGrid::columnWidth(1440, 1, 0), 39},
  };
  for (const Case& c : cases) EXPECT_EQ(WeekGrid::lanesThatFit(c.colW), c.lanes) << c.colW;
}

// When quests must fold, the column's last lane is given up to the "+N" block. A week column at
// 1440 holds 5 lanes, so 4 of the forty quests are shown and 36 fold; a day page holds 39, so 38
// are shown and 2 fold. The afternoon quest overlaps nothing and keeps its place.
TEST(WeekGridOverflow, ACrowdedHourShowsTheLanesThatFitAndOnePlusBlock) {
  // Forty quests at 09:00 on Wednesday, and one alone in the afternoon.
  QList<Quest> quests;
  for (int i = 0; i < 40; ++i) quests.append(quest(QStringLiteral("q%1").arg(i), at(2025, 3, 5, 9), 60));
  quests.append(quest("lone", at(2025, 3, 5, 14), 60));
  const WeekCtx day = WeekGrid::pageFor(CalViewMode::day, QDate(2025, 3, 5));
  struct Case {
    const char* label;
    WeekCtx page;
    double colW;
    qsizetype shownAtNine;
    qsizetype more;
  } cases[] = {
      {"week at 1440", week, WeekGrid::columnWidth(1440, 7, 0), 4, 36},
      {"day at 1440", day, WeekGrid::columnWidth(1440, 1, 0), 38, 2},
      {"day at 600", day, WeekGrid::columnWidth(600, 1, 0), 14, 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const qsizetype dayIdx = c.page.days.indexOf(QDate(2025, 3, 5));
    const qint64 room = WeekGrid::lanesThatFit(c.colW);
    const auto fitted = WeekGrid::fitLanes(WeekGrid::placedQuests(c.page, quests, paris), c.colW);
    // Fatal, because last() below needs a shown quest; the extra one is "lone".
    ASSERT_EQ(fitted.shown.size(), c.shownAtNine + 1);
    EXPECT_EQ(fitted.shown.last().quest.id, "lone");
    // Every lane the column holds is used and drawn at its legible width.
    EXPECT_EQ(WeekGrid::laneCount(fitted.shown, dayIdx), room);
    for (const Placed& p : fitted.shown) {
      // No shown quest may use the last lane, or it would lie under the "+N" block.
      EXPECT_LT(p.column, room - 1);
      EXPECT_GE(WeekGrid::blockRect(p, c.colW, room, paris).width(), WeekGrid::legibleLane);
    }
    ASSERT_EQ(fitted.overflow.size(), 1);
    const WeekGrid::OverflowBlock& more = fitted.overflow.first();
    EXPECT_EQ(more.quests.size(), c.more);
    EXPECT_EQ(more.dayIdx, dayIdx);
    EXPECT_EQ(more.lane, room - 1);
    EXPECT_EQ(more.start, Instant::fromDateTime(at(2025, 3, 5, 9)));
    EXPECT_EQ(more.minutes, 60);
    // The "+N" block takes the last lane, whole, and the points inside it.
    const QRectF rect = WeekGrid::overflowRect(more, c.colW, paris);
    EXPECT_NEAR(rect.right(), c.colW - 1, 1e-9);
    EXPECT_GE(rect.width(), WeekGrid::legibleLane);
    EXPECT_EQ(rect.top(), 9 * 56);
    EXPECT_TRUE(WeekGrid::overflowAt(fitted.overflow, dayIdx, rect.center(), c.colW, paris));
    // Lanes are 3 points apart, so 5 points left of the block is already inside the neighbouring
    // lane.
    EXPECT_FALSE(
        WeekGrid::overflowAt(fitted.overflow, dayIdx, {rect.left() - 5, rect.center().y()}, c.colW, paris));
    // The two hit tests must not both claim a point: a click on the "+N" block finds no quest of
    // its own there.
    EXPECT_FALSE(WeekGrid::blockAt(fitted.shown, dayIdx, rect.center(), c.colW, paris));
  }
}

// The same placed list is fitted at two widths, so folding depends on the column and not on the
// placement.
TEST(WeekGridOverflow, OverlapsThatFitFoldOnlyInANarrowerColumn) {
  const QList<Quest> quests{quest("a", at(2025, 3, 5, 9), 60), quest("b", at(2025, 3, 5, 9, 15), 60),
                            quest("c", at(2025, 3, 5, 9, 30), 60)};
  const QList<Placed> placed = WeekGrid::placedQuests(week, quests, paris);
  // Wide enough for three lanes: drawn as laid, nothing folded.
  const auto wide = WeekGrid::fitLanes(placed, WeekGrid::columnWidth(1440, 7, 0));
  EXPECT_TRUE(wide.overflow.isEmpty());
  ASSERT_EQ(wide.shown.size(), 3);
  // The column has room for five lanes but the count stays 3: fitting lowers lane counts and does
  // not raise them.
  EXPECT_EQ(wide.shown.at(2).columns, 3);
  // Two lanes in the smallest window's week: the first quest, then "+2"
  // from 09:15 to 10:30.
  const auto narrow = WeekGrid::fitLanes(placed, WeekGrid::columnWidth(600, 7, 0));
  ASSERT_EQ(narrow.shown.size(), 1);
  EXPECT_EQ(narrow.shown.first().quest.id, "a");
  // The count drops from 3 to 2 so that the quest is drawn at the width of the lanes that remain,
  // one of them for the overflow block.
  EXPECT_EQ(narrow.shown.first().columns, 2);
  ASSERT_EQ(narrow.overflow.size(), 1);
  EXPECT_EQ(narrow.overflow.first().quests.size(), 2);
  EXPECT_EQ(narrow.overflow.first().start, Instant::fromDateTime(at(2025, 3, 5, 9, 15)));
  // From the earliest start among the folded quests, 9:15, to their latest end, 10:30, though each
  // lasts only 60 minutes.
  EXPECT_EQ(narrow.overflow.first().minutes, 75);
}

// A point's hour is y / 56: 1330 gives 23.75 and so 23:30, while 27.9 lies just short of the half
// hour at 28 and gives 0:00. A y above the grid is held at midnight, and one just short of its
// bottom stays in the day's last slot.
TEST(WeekGridSlots, AClickSnapsDownToTheHalfHour) {
  struct Case {
    double y;
    QTime time;
  } cases[] = {{1330, QTime(23, 30)},      {28, QTime(0, 30)},      {27.9, QTime(0, 0)},
               {56 * 9 + 27, QTime(9, 0)}, {1343.9, QTime(23, 30)}, {-5, QTime(0, 0)}};
  // The expected time is midnight plus seconds, which equals the clock reading because 4 March has
  // no clock change in Paris.
  for (const Case& c : cases)
    EXPECT_EQ(WeekGrid::slotAt(QDate(2025, 3, 4), c.y, paris),
              at(2025, 3, 4).addSecs(QTime(0, 0).secsTo(c.time)))
        << c.y;
}

// A quest finds its event by its id without the "quest_" prefix, together with its own start. The
// trip ends on Thursday at 0:00, so it covers Monday to Wednesday only. Without a known event
// "quest_gone" stays on its start day.
TEST(WeekGridAllDay, EventsSpanTheirDaysWithAnExclusiveEnd) {
  Quest span = quest("quest_trip", at(2025, 3, 3), 0);
  Quest single = quest("quest_gone", at(2025, 3, 6), 0);  // raw event missing
  Quest bare = quest("holiday", at(2025, 3, 7), 0);       // no prefix: used as is
  DayEvent trip;
  trip.id = "trip";
  trip.startDate = Instant::fromDateTime(at(2025, 3, 3));
  trip.endDate = Instant::fromDateTime(at(2025, 3, 6));  // Thursday 00:00, exclusive
  DayEvent holiday;
  holiday.id = "holiday";
  holiday.startDate = Instant::fromDateTime(at(2025, 3, 7));
  holiday.endDate = holiday.startDate;  // an end equal to its start still covers the day
  // A repeating all-day event: the store keeps each occurrence apart.
  Quest weekly = quest("quest_gym", at(2025, 3, 4), 0);
  Quest nextWeekly = quest("quest_gym", at(2025, 3, 8), 0);
  DayEvent gym;
  gym.id = "gym";
  gym.startDate = Instant::fromDateTime(at(2025, 3, 4));
  gym.endDate = Instant::fromDateTime(at(2025, 3, 5));
  DayEvent nextGym = gym;
  nextGym.startDate = Instant::fromDateTime(at(2025, 3, 8));
  nextGym.endDate = Instant::fromDateTime(at(2025, 3, 9));
  // The table must be keyed just as the store keys it, or the look-ups miss and quests shrink to
  // their start day. Keyed by id alone, the two gym events would collide and one would be lost.
  const auto key = [](const DayEvent& e) { return QuestStore::occurrenceKey(e.id, e.startDate); };
  const auto lists = WeekGrid::allDayLists(
      week, {span, single, bare, weekly, nextWeekly},
      {{key(trip), trip}, {key(holiday), holiday}, {key(gym), gym}, {key(nextGym), nextGym}}, paris);
  QStringList got;
  for (const auto& day : lists) {
    QStringList ids;
    for (const Quest& q : day) ids << q.id;
    got << ids.join(',');
  }
  EXPECT_EQ(got, (QStringList{"quest_trip", "quest_trip,quest_gym", "quest_trip", "quest_gone", "holiday",
                              "quest_gym", ""}));
  EXPECT_TRUE(WeekGrid::hasAllDay(lists));
  EXPECT_FALSE(WeekGrid::hasAllDay(WeekGrid::allDayLists(week, {}, {}, paris)));
}

// No language is set here, so the French forms are what the default language has to give.
TEST(WeekGridAllDay, CountLabels) {
  EXPECT_EQ(WeekGrid::allDayCountLabel(0), "");
  EXPECT_EQ(WeekGrid::allDayCountLabel(1), "1 événement");
  EXPECT_EQ(WeekGrid::allDayCountLabel(4), "4 événements");
}

// French keeps 0 and 1 singular, English only 1.
TEST(WeekGridAllDay, CountedLabelsTakeTheNumbersFormInEachLanguage) {
  // Zero is a special case for the all-day label, which is then empty in both languages, whereas
  // the other two still print "0".
  const struct {
    const char* language;
    qint64 count;
    const char* allDay;
    const char* board;
    const char* found;
  } cases[] = {
      {"fr", 0, "", "0 quête", "0 quête trouvée"},
      {"fr", 1, "1 événement", "1 quête", "1 quête trouvée"},
      {"fr", 2, "2 événements", "2 quêtes", "2 quêtes trouvées"},
      {"en", 0, "", "0 quests", "0 quests found"},
      {"en", 1, "1 event", "1 quest", "1 quest found"},
      {"en", 2, "2 events", "2 quests", "2 quests found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.count));
    // Declared inside the loop so that each case has its own language; the labels must be asked
    // for while the scope is alive.
    Loc::LanguageScope scope(QString::fromLatin1(c.language));
    EXPECT_EQ(WeekGrid::allDayCountLabel(c.count), QString::fromUtf8(c.allDay));
    EXPECT_EQ(QuestBoard::countText(int(c.count)), QString::fromUtf8(c.board));
    EXPECT_EQ(ChronicleSearchText::countLabel(c.count), QString::fromUtf8(c.found));
  }
}

// The scale is room / advance, held at the least value: 64 / 80 gives 0.8, 30 / 80 would give
// 0.375 and is raised to 0.75. A width of zero counts as fitting, so nothing is divided by it.
TEST(WeekGridAllDay, ACountShrinksToThreeQuartersBeforeItIsCut) {
  struct Case {
    double advance, room, scale;
  } cases[] = {{60, 80, 1}, {80, 80, 1}, {80, 64, 0.8}, {80, 60, 0.75}, {80, 30, 0.75}, {0, 0, 1}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(WeekGrid::shrinkToFit(c.advance, c.room, 0.75), c.scale)
        << c.advance << " in " << c.room;
}

// The sizes tried are whole points. NEW YORK has 8 characters with its space, so it measures 36 at
// size 9 and 32 at size 8; LOS ANGELES, with 11, measures 38.5 at size 7 and 33 at size 6. An
// empty set takes the largest size.
TEST(WeekGridZones, CaptionsSideBySideShareTheSizeTheLongestFitsAt) {
  // Half a point a letter per point of size, in a 34-point room.
  const auto width = [](const QString& text, int size) { return double(text.size()) * size * 0.5; };
  struct Case {
    QStringList texts;
    int size;
  } cases[] = {
      {{"TOKYO"}, 10},              // 25 points at 10: fits
      {{"TOKYO", "NEW YORK"}, 8},   // NEW YORK fits at 8 only, and TOKYO with it
      {{"LOS ANGELES", "UTC"}, 6},  // only at the least
      {{}, 10},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WeekGrid::sharedFitSize(c.texts, 10, 6, 34, width), c.size) << c.texts.join(',').toStdString();
}

// Sunday 9 March is the page's last day and Monday 10 March the first one past it. The offset is
// the clock hour times 56, so 13:30 lies at 756.
TEST(WeekGridNow, TheNowLineShowsOnlyOnThePageWithToday) {
  EXPECT_EQ(WeekGrid::nowOffset(week, at(2025, 3, 9, 13, 30), paris), 13.5 * 56);
  EXPECT_EQ(WeekGrid::nowOffset(week, at(2025, 3, 10, 13, 30), paris), std::nullopt);
  EXPECT_EQ(WeekGrid::columnWidth(1440, 7, 0), (1440 - 46) / 7.0);
  EXPECT_EQ(WeekGrid::columnWidth(1440, 1, 3), 1440 - 46 - 120);
}

// Only an empty event title makes the modes that prefer it fall back on the quest name.
TEST(WeekGridTitles, TitleModes) {
  Quest q = quest("q", at(2025, 3, 4), 0);
  q.name = "La Chasse";
  q.rawTitle = "Dentiste";
  EXPECT_EQ(WeekGrid::primaryTitle(q, CalendarTitleMode::epic), "La Chasse");
  EXPECT_EQ(WeekGrid::primaryTitle(q, CalendarTitleMode::both), "Dentiste");
  q.rawTitle.clear();
  EXPECT_EQ(WeekGrid::primaryTitle(q, CalendarTitleMode::real), "La Chasse");
}

// The limit of three is applied before unknown zones are dropped, so the second entry uses up a
// place and London does not follow.
TEST(WeekGridZones, ResolvedZonesKeepTheFirstThreeThatNameAZone) {
  // Only the first zone takes the given label; the others get an empty one.
  const auto list = [](QStringList ids, QString firstLabel = {}) {
    TTZoneList l;
    for (const QString& id : ids) l.zones.append({id, l.zones.isEmpty() ? firstLabel : QString()});
    return l;
  };
  EXPECT_TRUE(WeekGrid::resolvedZones(false, list({"UTC", "Asia/Tokyo", "Europe/London"})).isEmpty());
  const auto five = WeekGrid::resolvedZones(
      true, list({"America/New_York", "Mars/Olympus", "Asia/Tokyo", "Europe/London", "UTC"}));
  ASSERT_EQ(five.size(), 2);
  EXPECT_EQ(five.at(0).zone.id(), "America/New_York");
  EXPECT_EQ(five.at(1).zone.id(), "Asia/Tokyo");
  // A label of spaces counts as none: the name is then taken from the identifier's last part, with
  // the underscore read as a space.
  const auto spaces = WeekGrid::resolvedZones(true, list({"America/Los_Angeles"}, "   "));
  ASSERT_EQ(spaces.size(), 1);
  EXPECT_EQ(spaces.at(0).label, "Los Angeles");
}

namespace {

const SecondaryZone newYork{QTimeZone("America/New_York"), "New York"};
const SecondaryZone tokyo{QTimeZone("Asia/Tokyo"), "Tokyo"};

}  // namespace

// Each zone column takes 40 points from the width shared by the days: with two, the gutter starts
// at 80, the days at 80 + 46 = 126 and the banner's cells at 130.
TEST(WeekGridZones, ZoneColumnsComeBeforeTheGutterAndNarrowTheDays) {
  struct Case {
    qsizetype zones;
    double colW, gutterLeft, daysLeft, bannerDaysLeft;
  } cases[] = {
      {0, (1440 - 46) / 7.0, 0, 46, 50},
      {2, (1440 - 46 - 80) / 7.0, 80, 126, 130},
      {3, (1440 - 46 - 120) / 7.0, 120, 166, 170},
  };
  for (const Case& c : cases) {
    const WeekGrid::Columns cols = WeekGrid::columns(1440, 7, c.zones);
    EXPECT_DOUBLE_EQ(cols.colW, c.colW) << c.zones;
    EXPECT_DOUBLE_EQ(cols.gutterLeft(), c.gutterLeft) << c.zones;
    EXPECT_DOUBLE_EQ(cols.daysLeft(), c.daysLeft) << c.zones;
    EXPECT_DOUBLE_EQ(cols.bannerDaysLeft(), c.bannerDaysLeft) << c.zones;
    EXPECT_DOUBLE_EQ(cols.zoneLeft(1), 40) << c.zones;
  }
  const WeekGrid::Columns two = WeekGrid::columns(1440, 7, 2);
  EXPECT_EQ(two.dayAt(two.dayLeft(3) + 1, two.daysLeft()), 3);
  EXPECT_EQ(two.dayAt(two.daysLeft() - 1, two.daysLeft()), std::nullopt);  // the gutter
  // A column's right edge does not belong to it, so the x where the last day ends finds no day.
  EXPECT_EQ(two.dayAt(1440, two.daysLeft()), std::nullopt);
}

// Midnight in Paris on 3 March is 23:00 UTC, which is 18:00 in New York. On 24 March New York has
// already changed and Paris has not, so the gap is five hours and the label reads 19:00.
TEST(WeekGridZones, LabelsReadEachZonesClockOnTheMondayOfTheAnchorsWeek) {
  // Paris is UTC+1 until 30 March 2025; New York is UTC-5 until 9 March,
  // UTC-4 after; a week holding either change reads its Monday's offsets.
  struct Case {
    QDateTime anchor;
    QDate refDay;
    QString at0, at9, at24;
  } cases[] = {
      {at(2025, 3, 5, 15), QDate(2025, 3, 3), "18:00", "3:00", "18:00"},
      {at(2025, 3, 9, 15), QDate(2025, 3, 3), "18:00", "3:00", "18:00"},
      {at(2025, 3, 30, 15), QDate(2025, 3, 24), "19:00", "4:00", "19:00"},
  };
  for (const Case& c : cases) {
    const QDate refDay = WeekGrid::zoneReferenceDay(c.anchor, paris);
    EXPECT_EQ(refDay, c.refDay);
    const QStringList labels = WeekGrid::secondaryLabels(newYork.zone, refDay, paris);
    // There are 25 labels, not 24, because the closing rule at hour 24 has one too.
    ASSERT_EQ(labels.size(), 25);
    EXPECT_EQ(labels.at(0), c.at0);
    EXPECT_EQ(labels.at(9), c.at9);
    EXPECT_EQ(labels.at(24), c.at24);
  }
}

// On this day New York's 9:00 to 18:00 is 15:00 to 24:00 in Paris, which leaves 15:00 to 18:00.
// Tokyo's is 1:00 to 10:00, which leaves 9:00 to 10:00. The two leftovers do not meet, so with
// both zones there is no band.
TEST(WeekGridZones, ShadeCoversTheHoursEveryoneWorks) {
  using Work = TimeTravel::WorkHours;
  struct Case {
    QList<SecondaryZone> zones;
    Work work;
    QList<WeekGrid::Band> bands;
  } cases[] = {
      {{newYork}, {9, 18}, {{15 * 56, 3 * 56}}},  // New York's 9:00 to 12:00
      {{tokyo}, {9, 18}, {{9 * 56, 56}}},         // Tokyo's 17:00 to 18:00
      {{newYork, tokyo}, {9, 18}, {}},
      {{newYork}, {18, 9}, {}},  // start after end
      {{}, {9, 18}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WeekGrid::overlapShade(QDate(2025, 3, 5), c.zones, c.work, paris), c.bands) << c.zones.size();
}

// The minute is y / 56 * 60, held between 0 and 1440 and then rounded down: 29 gives 31.07 and so
// 30. Minute 1440 is a valid result, the end of the day.
TEST(WeekGridZones, ThePointedMinuteRoundsDownToFive) {
  struct Case {
    double y;
    bool scrubber;
    qsizetype zones;
    std::optional<int> minute;
  } cases[] = {
      {100, true, 1, 105},  // 107.1 minutes
      {28, true, 1, 30},
      {29, true, 1, 30},
      {0, true, 1, 0},
      {-3, true, 1, 0},
      {1359, true, 1, 1440},  // the inset below the last rule
      {100, false, 1, std::nullopt},
      {100, true, 0, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(WeekGrid::hoverMinute(c.y, c.scrubber, c.zones), c.minute) << c.y;
  EXPECT_DOUBLE_EQ(WeekGrid::minuteOffset(105), 98);
}

// Only the clock is shown, not the day: 1:45 on Monday in Paris is 19:45 on Sunday in New York.
TEST(WeekGridZones, ScrubberReadsTheLocalAndEachZonesClock) {
  const QDate monday(2025, 3, 3);
  EXPECT_EQ(WeekGrid::scrubberReading(540, monday, {newYork, tokyo}, paris),
            (WeekGrid::ScrubberReading{"9:00", {"3:00", "17:00"}}));
  EXPECT_EQ(WeekGrid::scrubberReading(105, monday, {newYork}, paris),
            (WeekGrid::ScrubberReading{"1:45", {"19:45"}}));
  EXPECT_EQ(WeekGrid::scrubberReading(1440, monday, {}, paris).local, "0:00");
}
