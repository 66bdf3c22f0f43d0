#include "calendar/grid/month_grid_model.h"

#include <gtest/gtest.h>

#include "data/quest_store.h"

namespace {

using namespace MonthGrid;

const QTimeZone paris("Europe/Paris");
// Row 0 is the week of Monday 3 March 2025.
const QDate ref(2025, 3, 3);

QDateTime at(int y, int mo, int d, int h = 0, int mi = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi), paris);
}

Quest quest(const QString& id, const QDateTime& start) {
  Quest q;
  q.id = "quest_" + id;
  q.name = id;
  q.startDate = Instant::fromDateTime(start);
  return q;
}

// The quest store's entry for the all-day event behind a quest.
void putAllDay(EventTable& raw, const Quest& q, const QDateTime& end) {
  DayEvent e;
  e.id = q.id.mid(6);
  e.startDate = q.startDate;
  e.endDate = Instant::fromDateTime(end);
  e.allDay = true;
  raw.insert(QuestStore::occurrenceKey(e.id, e.startDate), e);
}

QStringList names(const QList<Quest>& quests) {
  QStringList out;
  for (const Quest& q : quests) out << q.name;
  return out;
}

}  // namespace

TEST(MonthGridDays, RowsAreMondayWeeksCountedFromTheReferenceMonday) {
  EXPECT_EQ(days(ref, 0).first(), ref);
  EXPECT_EQ(days(ref, 0).last(), QDate(2025, 3, 9));
  EXPECT_EQ(days(ref, -1).first(), QDate(2025, 2, 24));
  struct Case {
    QDate day;
    int row;
  } cases[] = {
      {QDate(2025, 3, 3), 0},   {QDate(2025, 3, 9), 0},      // Sunday ends the week
      {QDate(2025, 3, 10), 1},  {QDate(2025, 3, 2), -1},     // the Sunday before
      {QDate(2025, 2, 1), -5},  {QDate(2028, 2, 28), 156},   // the last row
      {QDate(2028, 3, 6), 157}, {QDate(2022, 2, 27), -158},  // rows that do not exist
      {QDate(2025, 3, 31), 4},  {QDate(2025, 10, 27), 34},   // across the clock change
  };
  for (const Case& c : cases) EXPECT_EQ(weekIdx(ref, c.day), c.row) << qPrintable(c.day.toString());
  EXPECT_TRUE(rowExists(156));
  EXPECT_FALSE(rowExists(157));
  EXPECT_FALSE(rowExists(-157));
}

TEST(MonthGridDays, CaptionsAreMondayFirstWhateverTheLocale) {
  EXPECT_EQ(headers(QLocale(QLocale::French, QLocale::France)),
            (QStringList{"LUN", "MAR", "MER", "JEU", "VEN", "SAM", "DIM"}));
  // The United States start their weeks on Sunday; the grid does not.
  EXPECT_EQ(headers(QLocale(QLocale::English, QLocale::UnitedStates)),
            (QStringList{"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"}));
}

TEST(MonthGridDays, BadgeNamesTheMonthOnItsFirstDay) {
  const QLocale fr(QLocale::French, QLocale::France);
  EXPECT_EQ(badgeText(QDate(2025, 1, 1), fr), "1 janv.");
  EXPECT_EQ(badgeText(QDate(2025, 1, 17), fr), "17");
  EXPECT_EQ(badgeText(QDate(2025, 5, 1), QLocale(QLocale::English, QLocale::UnitedStates)), "1 May");
}

TEST(MonthGridCells, DaysListTheirQuestsByStartThenListOrder) {
  const QList<Quest> quests{
      quest("late", at(2025, 3, 5, 18)),
      quest("early", at(2025, 3, 5, 8)),
      quest("tie-first", at(2025, 3, 5, 12)),
      quest("midnight", at(2025, 3, 5, 23, 30)),  // runs into Thursday: Wednesday only
      quest("tie-second", at(2025, 3, 5, 12)),
      quest("allday", at(2025, 3, 5)),  // all-day quests follow the timed ones
      quest("outside", at(2025, 3, 20, 9)),
  };
  const auto byDay = questsByDay(QDate(2025, 3, 3), QDate(2025, 3, 9), quests, {}, paris);
  EXPECT_EQ(names(byDay.value(QDate(2025, 3, 5))),
            (QStringList{"allday", "early", "tie-first", "tie-second", "late", "midnight"}));
  EXPECT_EQ(byDay.size(), 1);
  // Split where the ties fall, as the store's timed and all-day lists are,
  // the day reads as from the joined list.
  const auto split = questsByDay(QDate(2025, 3, 3), QDate(2025, 3, 9),
                                 QList<QList<Quest>>{quests.mid(0, 3), quests.mid(3)}, {}, paris);
  EXPECT_EQ(names(split.value(QDate(2025, 3, 5))), names(byDay.value(QDate(2025, 3, 5))));
  EXPECT_EQ(split.size(), 1);
}

TEST(MonthGridCells, AllDayEventsCoverTheirDaysWithAnExclusiveEnd) {
  EventTable raw;
  const Quest span = quest("span", at(2025, 3, 3));        // Monday to Thursday, exclusive
  const Quest single = quest("single", at(2025, 3, 7));    // one day
  const Quest before = quest("before", at(2025, 2, 26));   // started before the range
  const Quest unknown = quest("unknown", at(2025, 3, 4));  // no loaded event: its start day
  const Quest timed = quest("timed", at(2025, 3, 4, 9));
  putAllDay(raw, span, at(2025, 3, 6));
  putAllDay(raw, single, at(2025, 3, 8));
  putAllDay(raw, before, at(2025, 3, 5));
  const auto byDay =
      questsByDay(QDate(2025, 3, 3), QDate(2025, 3, 9), {timed, span, single, before, unknown}, raw, paris);
  struct Case {
    QDate day;
    QStringList names;
  } cases[] = {
      {QDate(2025, 3, 3), {"before", "span"}}, {QDate(2025, 3, 4), {"before", "span", "unknown", "timed"}},
      {QDate(2025, 3, 5), {"span"}},           {QDate(2025, 3, 6), {}},
      {QDate(2025, 3, 7), {"single"}},         {QDate(2025, 3, 8), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(names(byDay.value(c.day)), c.names) << qPrintable(c.day.toString());
}

TEST(MonthGridCells, ThreeLinesThenACountOfTheRest) {
  struct Case {
    int count;
    qsizetype shown;
    QString more;
  } cases[] = {{0, 0, ""}, {1, 1, ""}, {3, 3, ""}, {4, 3, "+1"}, {5, 3, "+2"}};
  for (const Case& c : cases) {
    QList<Quest> list;
    for (int i = 0; i < c.count; ++i) list << quest(QString::number(i), at(2025, 3, 5, 8 + i));
    const CellLines lines = cellLines(list);
    EXPECT_EQ(lines.shown.size(), c.shown) << c.count;
    EXPECT_EQ(names(lines.shown), names(list.mid(0, 3)));
    EXPECT_EQ(moreLabel(lines.more), c.more) << c.count;
  }
}

TEST(MonthGridCells, OutlinesTraceTheBordersOfMonths) {
  // March 2025 runs from Saturday the 1st to Monday the 31st.
  const std::optional<QDate> march = QDate(2025, 3, 1);
  struct Case {
    QDate day;
    Edges boundary;
    Edges focus;
  } cases[] = {
      {QDate(2025, 3, 1), {true, false, true, false}, {true, false, true, false}},
      {QDate(2025, 3, 3), {true, false, false, false}, {true, false, false, false}},
      {QDate(2025, 3, 8), {false, false, false, false}, {false, false, false, false}},
      {QDate(2025, 3, 25), {false, false, false, false}, {false, true, false, false}},
      {QDate(2025, 3, 31), {false, false, false, false}, {false, true, false, true}},
      {QDate(2025, 4, 1), {true, false, true, false}, {}},  // another month: no outline
      {QDate(2025, 2, 28), {false, false, false, false}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(boundaryEdges(c.day), c.boundary) << qPrintable(c.day.toString());
    EXPECT_EQ(focusEdges(c.day, march), c.focus) << qPrintable(c.day.toString());
  }
  EXPECT_EQ(focusEdges(QDate(2025, 3, 1), std::nullopt), Edges{});
}

TEST(MonthGridGeometry, PointsFallOnTheirDays) {
  const double width = 700;  // 100 points a column
  struct Case {
    QPointF point;
    std::optional<QDate> day;
  } cases[] = {
      {{0, rowTop(0)}, QDate(2025, 3, 3)},
      {{699.9, rowTop(0) + 99.9}, QDate(2025, 3, 9)},
      {{250, rowTop(1) + 50}, QDate(2025, 3, 12)},
      {{50, rowTop(-1)}, QDate(2025, 2, 24)},
      {{50, 0}, ref.addDays(-156 * 7)},
      {{50, contentHeight - 1}, ref.addDays(156 * 7)},
      {{50, contentHeight}, std::nullopt},
      {{-1, rowTop(0)}, std::nullopt},
      {{700, rowTop(0)}, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dayAt(ref, c.point, width), c.day) << c.point.x() << "," << c.point.y();
  // Round trip through a cell's own rectangle, with uneven columns.
  const QRectF cell = *cellRectOf(ref, QDate(2025, 3, 14), 1000);
  EXPECT_EQ(dayAt(ref, cell.center(), 1000), QDate(2025, 3, 14));
  EXPECT_EQ(cell.height(), 100);
  EXPECT_FALSE(cellRectOf(ref, QDate(2030, 1, 1), 1000));
}

TEST(MonthGridGeometry, ScrollingStopsAtTheEndsOfTheRows) {
  const double viewport = 550;
  struct Case {
    int row;
    std::optional<double> offset;
  } cases[] = {
      {0, rowTop(0)},
      {-156, 0.0},
      {156, contentHeight - viewport},  // cannot reach the top
      {153, contentHeight - viewport},
      {157, std::nullopt},
      {-157, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(scrollFor(c.row, viewport), c.offset) << c.row;
  EXPECT_EQ(topRow(rowTop(3)), 3);
  EXPECT_EQ(topRow(rowTop(3) + 99.5), 3);  // a row still partly showing stays the top one
  EXPECT_EQ(topRow(contentHeight - viewport), 151);
  EXPECT_EQ(visibleRows(rowTop(0), viewport), std::make_pair(0, 5));
  EXPECT_EQ(visibleRows(rowTop(0) + 50, viewport), std::make_pair(0, 5));
  EXPECT_EQ(visibleRows(rowTop(0) + 60, viewport), std::make_pair(0, 6));
  EXPECT_EQ(visibleRows(contentHeight - viewport, viewport), std::make_pair(151, 156));
}

TEST(MonthGridFocus, FirstShowPutsTheWeekOfTheFirstAtTheTopAndReportsNothing) {
  State s = State::created(QDate(2025, 3, 19));
  EXPECT_EQ(s.refMonday, QDate(2025, 3, 17));
  EXPECT_FALSE(s.currentMonthStart);
  EXPECT_FALSE(s.topWeekIdx);
  const int row = s.shown(QDate(2025, 3, 19));
  EXPECT_EQ(row, -3);  // the week of Saturday 1 March, not the anchor's week
  EXPECT_EQ(s.currentMonthStart, QDate(2025, 3, 1));
  // The scroll settles there; the row below starts on the 3rd: no change.
  EXPECT_FALSE(s.topRowReported(row));
  EXPECT_EQ(s.topWeekIdx, row);
}

TEST(MonthGridFocus, ScrollingLightsTheMonthOfTheSecondRowOnce) {
  State s = State::created(QDate(2025, 3, 19));
  s.topRowReported(s.shown(QDate(2025, 3, 19)));
  // Top rows from the week of 3 March downwards; April begins on a Tuesday.
  struct Step {
    int row;
    std::optional<QDate> reported;
  } steps[] = {
      {-2, std::nullopt},      // the row below starts 10 March
      {1, std::nullopt},       // 31 March: its Monday keeps March lit
      {2, QDate(2025, 4, 1)},  // 7 April
      {2, std::nullopt},       // the same top again
      {3, std::nullopt},       // still April
      {0, QDate(2025, 3, 1)},  // back up: 24 March
  };
  for (const Step& step : steps) EXPECT_EQ(s.topRowReported(step.row), step.reported) << step.row;
}

TEST(MonthGridFocus, TheScreensAnchorScrollsOnlyToAnotherMonth) {
  State s = State::created(QDate(2025, 3, 19));
  EXPECT_FALSE(s.anchorMoved(QDate(2025, 6, 1)));  // not shown yet: nothing
  EXPECT_FALSE(s.currentMonthStart);
  s.shown(QDate(2025, 3, 19));
  struct Case {
    QDate anchor;
    std::optional<int> row;
    QDate focused;
  } cases[] = {
      {QDate(2025, 3, 31), std::nullopt, QDate(2025, 3, 1)},
      {QDate(2025, 4, 30), 2, QDate(2025, 4, 1)},  // the week of Tuesday 1 April
      {QDate(2025, 4, 1), std::nullopt, QDate(2025, 4, 1)},
      {QDate(2028, 6, 15), 167, QDate(2028, 6, 1)},  // no such row: the scroll stays
      {QDate(2025, 3, 1), -3, QDate(2025, 3, 1)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(s.anchorMoved(c.anchor), c.row) << qPrintable(c.anchor.toString());
    EXPECT_EQ(s.currentMonthStart, c.focused);
  }
  // The screen answering a report with its anchor does not scroll back.
  s.topRowReported(-3);
  ASSERT_EQ(s.topRowReported(2), QDate(2025, 4, 1));
  EXPECT_FALSE(s.anchorMoved(QDate(2025, 4, 1)));
}
