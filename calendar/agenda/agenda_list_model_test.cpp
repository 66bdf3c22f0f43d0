/*
 * Checks the agenda model's window, paging, grouping, anchoring and geometry with sources that
 * stand in for the quest store, on dates in the Paris time zone. One source answers inside the
 * call and logs what it was asked; the other suspends each request until the test answers it, so
 * pages can arrive in an order the test picks. The tests compare groups reduced to their days or
 * row ids. Each source is declared before the model that uses it, because the fetch functions keep
 * a pointer or references to their surroundings and must not outlive them.
 */
#include "calendar/agenda/agenda_list_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <coroutine>
#include <deque>

#include "rules/core/loc.h"

namespace {

// The 90-day window around the origin, 19 January to 18 April, crosses the change to summer time
// on 30 March 2025, so day arithmetic done in fixed 24-hour steps would go off by an hour here.
const QTimeZone paris("Europe/Paris");
const QDate origin(2025, 3, 5);

// The hour is wall-clock time in Paris, so 9 means 09:00 before and after the clocks change.
QDateTime at(const QDate& day, int hour, int minute = 0) {
  return QDateTime(day, QTime(hour, minute), paris);
}

// The id doubles as the quest's name, and the start is stored both in the quest and as the
// occurrence's own date.
AgendaItem item(const QString& id, const QDateTime& start, bool allDay = false,
                std::optional<QString> location = std::nullopt) {
  Quest q;
  q.id = id;
  q.name = id;
  q.startDate = Instant::fromDateTime(start);
  return {id, q, start, allDay, std::move(location)};
}

// Start and due date are set independently, so a test can leave out either one and exercise the
// fallback from one to the other.
IntegrationPipelineItem pipelineItem(const QString& id, std::optional<QDateTime> startsAt,
                                     std::optional<QDateTime> dueAt = std::nullopt) {
  IntegrationPipelineItem i;
  i.id = id;
  i.title = id;
  i.startsAt = std::move(startsAt);
  i.dueAt = std::move(dueAt);
  return i;
}

// A calendar with one quest at 09:00 on each of the given days, answering
// like the store's agenda query and remembering what it was asked.
struct Source {
  // To be listed in ascending order: the answer follows this order, and the model expects its
  // pages in date order.
  QList<QDate> busy;
  QList<QPair<QDate, qint64>> calls;

  AgendaListModel::Fetch fetch() {
    // There is no suspension in this coroutine, and QCoro tasks start at once, so the call is
    // logged and the rows are ready before the caller goes on. That lets tests check the model
    // right after reload() or a growth.
    return [this](const QDate& from, qint64 days) -> QCoro::Task<QList<AgendaItem>> {
      calls.append({from, days});
      QList<AgendaItem> out;
      // The range is half open: 90 days from 19 January take in 18 April but not 19 April. A count
      // below one is read as one day.
      for (const QDate& d : busy)
        if (d >= from && d < from.addDays(std::max<qint64>(days, 1)))
          out.append(item(QStringLiteral("quest_") + d.toString(Qt::ISODate), at(d, 9)));
      co_return out;
    };
  }
};

// A source whose pages come only when the test lets them, in any order.
struct HeldSource {
  struct Request {
    QDate from;
    qint64 days = 0;
    std::coroutine_handle<> waiting;
    QList<AgendaItem> answer;
  };
  // A deque, because push_back leaves references to its elements valid. Each waiting coroutine
  // holds a reference to its own request while later ones are added; a vector could move them on
  // growth.
  std::deque<Request> requests;

  // Suspends without condition and leaves the handle in the request. The coroutine then stays
  // parked until answer() resumes it.
  struct Gate {
    Request& request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) { request.waiting = handle; }
    void await_resume() const noexcept {}
  };

  AgendaListModel::Fetch fetch() {
    return [this](const QDate& from, qint64 days) -> QCoro::Task<QList<AgendaItem>> {
      // Both arguments are copied into the request before the suspension, so the reference to the
      // caller's date is not used once the caller has moved on.
      requests.push_back({from, days, {}, {}});
      Request& request = requests.back();
      co_await Gate{request};
      co_return request.answer;
    };
  }
  // Answers the n-th request (in the order asked) with these rows.
  void answer(std::size_t n, QList<AgendaItem> rows) {
    // The rows must be in place before the resume, since the coroutine reads them as soon as it
    // continues. A request can be answered once: afterwards its handle no longer stands at a
    // suspension point. An index that was not asked for throws.
    requests.at(n).answer = std::move(rows);
    requests.at(n).waiting.resume();
  }
};

QList<QDate> daysOf(const QList<AgendaListModel::DayGroup>& groups) {
  QList<QDate> out;
  for (const auto& g : groups) out.append(g.day);
  return out;
}

// Flattens the groups in order, so one comparison covers both the order of the days and the order
// within each day.
QStringList idsOf(const QList<AgendaListModel::DayGroup>& groups) {
  QStringList out;
  for (const auto& g : groups)
    for (const auto& i : g.items) out.append(i.id());
  return out;
}

}  // namespace

TEST(AgendaListModel, StartsOnTheAnchorsDayWithNinetyDaysAndNothingLoaded) {
  Source source;
  // An anchor one minute before midnight still gives 5 March as the origin: its time of day is
  // dropped. 45 days back is 19 January; 45 ahead is 19 April, which is the exclusive end.
  AgendaListModel model(source.fetch(), {}, at(origin, 23, 59), paris);
  EXPECT_EQ(model.originDay(), origin);
  EXPECT_EQ(model.windowStart(), QDate(2025, 1, 19));
  EXPECT_EQ(model.windowEnd(), QDate(2025, 4, 19));
  EXPECT_TRUE(model.items().isEmpty());
  EXPECT_FALSE(model.ready());
  EXPECT_FALSE(model.focusBox().day.has_value());
  model.reload();
  // Both sides are read in a single request: 45 + 45 = 90 days from the window's start.
  EXPECT_EQ(source.calls, (QList<QPair<QDate, qint64>>{{QDate(2025, 1, 19), 90}}));
}

TEST(AgendaListModel, GrowsEachSideBySlicesUpToFourHundredFiveDays) {
  Source source;
  // Each busy day but the origin lies in a different slice: -60 in the first one back (-90 to
  // -46), -200 in a later one (-225 to -181), 50 in the first one ahead (45 to 89) and 400 in the
  // last one (360 to 404).
  source.busy = {origin.addDays(-200), origin.addDays(-60), origin, origin.addDays(50), origin.addDays(400)};
  AgendaListModel model(source.fetch(), {}, at(origin, 12), paris);
  model.reload();
  ASSERT_EQ(daysOf(model.groups()), (QList<QDate>{origin}));

  // Ahead: one 45-day slice after the window each time, never the window again.
  model.growAhead();
  EXPECT_EQ(source.calls.last(), (QPair<QDate, qint64>{origin.addDays(45), 45}));
  EXPECT_EQ(model.daysAhead(), 90);
  while (model.daysAhead() < 360) model.growAhead();
  // The side holds 360 here, still under the limit of 365, so one more slice is allowed and takes
  // it to 405. The next call finds 405 and must neither widen the window nor ask the source.
  model.growAhead();
  EXPECT_EQ(model.daysAhead(), 405);
  const auto callsAtLimit = source.calls.size();
  model.growAhead();
  EXPECT_EQ(model.daysAhead(), 405);
  EXPECT_EQ(source.calls.size(), callsAtLimit);

  // Back: the slice before the window; the day kept is the first group's before growing.
  EXPECT_EQ(model.growBack(), origin);
  EXPECT_EQ(source.calls.last(), (QPair<QDate, qint64>{origin.addDays(-90), 45}));
  // The first growth brought in the quest at -60, so that day now leads the groups and is the one
  // to keep. The second slice itself, -135 to -91, is empty.
  EXPECT_EQ(model.growBack(), origin.addDays(-60));
  while (model.daysBack() < 360) model.growBack();
  EXPECT_TRUE(model.growBack().has_value());
  EXPECT_EQ(model.daysBack(), 405);
  // A refused growth gives no day even though groups exist.
  EXPECT_FALSE(model.growBack().has_value());
  EXPECT_EQ(model.daysBack(), 405);

  // Slices arrive in date order, so the items stay sorted.
  EXPECT_EQ(daysOf(model.groups()), (QList<QDate>{origin.addDays(-200), origin.addDays(-60), origin,
                                                  origin.addDays(50), origin.addDays(400)}));
}

TEST(AgendaListModel, GrowingBackWithoutGroupsStillGrowsAndKeepsNoDay) {
  Source source;
  AgendaListModel model(source.fetch(), {}, at(origin, 12), paris);
  // An empty result does not mean a refusal: the window grew to 90 days back, but no group was
  // there to keep in place. Callers that need to know whether it grew must compare daysBack().
  EXPECT_FALSE(model.growBack().has_value());
  EXPECT_EQ(model.daysBack(), 90);
}

TEST(AgendaListModel, GroupsQuestsThenPipelineItemsInsideTheWindow) {
  const QDate start(2025, 1, 19);  // the window's first day
  const QDate end(2025, 4, 19);    // the day after its last
  // Each item tests one edge. A start one second before the window excludes an item even though
  // its due date is inside, because the start takes precedence. The first instant of the window is
  // in and the one of its end day is out. An undated item counts as far future and drops out.
  const QList<IntegrationPipelineItem> pipeline = {
      pipelineItem("before-start-due-inside", at(start, 0).addSecs(-1), at(origin, 10)),
      pipelineItem("at-start", at(start, 0)),
      pipelineItem("at-end", at(end, 0)),
      pipelineItem("undated", std::nullopt),
      pipelineItem("due-only", std::nullopt, at(origin, 8)),
      pipelineItem("same-day", at(origin, 7)),
  };
  Source source;
  source.busy = {origin, QDate(2025, 2, 1)};
  AgendaListModel model(source.fetch(), pipeline, at(origin, 12), paris);
  model.reload();
  const auto groups = model.groups();
  // 19 January holds a pipeline item and no quest, and still gets its group, sorted in before the
  // quest days.
  EXPECT_EQ(daysOf(groups), (QList<QDate>{start, QDate(2025, 2, 1), origin}));
  // Within a day the quest comes first, then the items in their given order,
  // whatever their times.
  EXPECT_EQ(idsOf(groups), (QStringList{"pipeline:at-start", "quest:quest_2025-02-01",
                                        "quest:quest_2025-03-05", "pipeline:due-only", "pipeline:same-day"}));
}

TEST(AgendaListModel, GroupsByTheLocalDayOfTheScreensZone) {
  // 23:30 UTC on 30 March is already 31 March in Paris (summer time).
  const QDateTime lateUtc(QDate(2025, 3, 30), QTime(23, 30), QTimeZone::utc());
  AgendaListModel model(
      [&](const QDate&, qint64) -> QCoro::Task<QList<AgendaItem>> { co_return {item("late", lateUtc)}; }, {},
      at(origin, 12), paris);
  model.reload();
  // 23:30 UTC is 01:30 in Paris on the 31st; grouping by the UTC date would give the 30th.
  EXPECT_EQ(daysOf(model.groups()), (QList<QDate>{QDate(2025, 3, 31)}));
}

TEST(AgendaListModel, TopDayIsTheHeaderNearestTheTopEdge) {
  const QDate a(2025, 3, 1), b(2025, 3, 2), c(2025, 3, 3);
  struct Case {
    const char* name;
    QList<AgendaListModel::HeaderOffset> offsets;
    std::optional<QDate> top;
  };
  // In the repeated-day case, day a keeps 50 and its later 0 is ignored. No header is then within
  // 8 points, so the nearest one below wins: b at 20, ahead of a at 50.
  const Case cases[] = {
      {"the lowest header that reached the top", {{a, -120}, {b, -3}, {c, 240}}, b},
      {"within 8 points below counts as reached", {{a, 8}, {b, 30}}, a},
      {"else the first header below", {{a, 12}, {b, 300}}, a},
      {"order does not matter", {{c, 240}, {b, -3}, {a, -120}}, b},
      {"a repeated day keeps its first offset", {{a, 50}, {b, 20}, {a, 0}}, b},
      {"no header, no day", {}, std::nullopt},
  };
  for (const Case& t : cases) EXPECT_EQ(AgendaListModel::topDay(t.offsets), t.top) << t.name;
}

TEST(AgendaListModel, ScrollTargetIsTheFirstGroupFromTheDatesInstant) {
  // The groups carry no items, since the target depends on their days alone.
  const QList<AgendaListModel::DayGroup> groups = {{QDate(2025, 3, 3), {}}, {QDate(2025, 3, 6), {}}};
  struct Case {
    const char* name;
    QDateTime date;
    std::optional<QDate> target;
  };
  // A day stands for its midnight, so 09:00 on 3 March is already past that group and leads to 6
  // March. To land on a day itself, callers must pass its first instant.
  const Case cases[] = {
      {"a group's own midnight", at(QDate(2025, 3, 3), 0), QDate(2025, 3, 3)},
      {"later that day: the next group", at(QDate(2025, 3, 3), 9), QDate(2025, 3, 6)},
      {"between two groups: the later", at(QDate(2025, 3, 4), 0), QDate(2025, 3, 6)},
      {"after the last: the last", at(QDate(2025, 4, 1), 0), QDate(2025, 3, 6)},
  };
  for (const Case& t : cases)
    EXPECT_EQ(AgendaListModel::scrollTarget(t.date, groups, paris), t.target) << t.name;
  EXPECT_FALSE(AgendaListModel::scrollTarget(at(origin, 0), {}, paris).has_value());
}

TEST(AgendaListModel, ReportsTheTopDayOncePerDay) {
  Source source;
  AgendaListModel model(source.fetch(), {}, at(origin, 12), paris);
  const QDate next = origin.addDays(1);
  // Nothing was reported before, so even the origin day counts as news.
  EXPECT_EQ(model.reportTopDay({{origin, 0}, {next, 200}}), origin);
  EXPECT_FALSE(model.reportTopDay({{origin, 0}, {next, 120}}).has_value());  // still the same day
  EXPECT_FALSE(model.reportTopDay({}).has_value());
  // The next day's header is 5 points below the edge, inside the slack of 8, so it takes over
  // before it touches the top.
  EXPECT_EQ(model.reportTopDay({{origin, -30}, {next, 5}}), next);
  EXPECT_EQ(model.focusBox().day, next);
}

TEST(AgendaListModel, RecentresOnANewAnchorUnlessItIsTheReportedDay) {
  Source source;
  AgendaListModel model(source.fetch(), {}, at(origin, 12), paris);
  model.reload();
  // Widens one side to 90 days, so that the later check for 45 proves a reset.
  model.growAhead();
  model.setReady(true);
  // Reports a day other than the origin, which shows that recenter() compares with the last
  // reported day and not with the origin.
  ASSERT_TRUE(model.reportTopDay({{origin.addDays(3), 0}}).has_value());

  // The day the list already shows at its top: nothing moves, nothing loads.
  const auto calls = source.calls.size();
  EXPECT_FALSE(model.recenter(at(origin.addDays(3), 18)));
  EXPECT_EQ(source.calls.size(), calls);
  EXPECT_TRUE(model.ready());

  const QDate day(2025, 6, 1);
  EXPECT_TRUE(model.recenter(at(day, 15)));
  EXPECT_EQ(model.originDay(), day);
  EXPECT_EQ(model.daysBack(), 45);
  EXPECT_EQ(model.daysAhead(), 45);
  // recenter() stores the new day as reported, so the owner that asked for it is not told about it
  // again when the list lands there.
  EXPECT_EQ(model.focusBox().day, day);
  EXPECT_FALSE(model.ready());
  EXPECT_EQ(source.calls.last(), (QPair<QDate, qint64>{day.addDays(-45), 90}));
  // The new day is already the reported one: reaching it at the top says nothing.
  EXPECT_FALSE(model.reportTopDay({{day, 0}}).has_value());
}

TEST(AgendaFocus, PublishesOnlyAChangeOfDay) {
  AgendaFocus focus;
  QSignalSpy changed(&focus, &AgendaFocus::dayChanged);
  focus.setDay(origin);
  focus.setDay(origin);
  focus.setDay(origin.addDays(1));
  // Three calls, two signals: going from no day to the first day counts as a change, the repeat
  // does not.
  EXPECT_EQ(changed.size(), 2);
  EXPECT_EQ(focus.day(), origin.addDays(1));
}

TEST(AgendaListModel, PinnedHeadersAndHitsFollowTheScrollOffset) {
  // Two days: one row with a place, then two single-line rows.
  const QList<AgendaListModel::DayGroup> groups = {
      {QDate(2025, 3, 5), {{item("a", at(QDate(2025, 3, 5), 9), false, QStringLiteral("Gare"))}}},
      {QDate(2025, 3, 6), {{item("b", at(QDate(2025, 3, 6), 9))}, {item("c", at(QDate(2025, 3, 6), 10))}}},
  };
  // The place gives the first quest a second line, so its row is 48 high and its section 33 + 48 =
  // 81. The whole content is 81 + 33 + 2 × 35 + 20 = 204.
  const auto layout = AgendaListModel::layout(groups, paris);
  ASSERT_EQ(layout.sections.size(), 2);
  const double first = AgendaListModel::headerHeight + AgendaListModel::twoLineRowHeight;  // 81
  EXPECT_EQ(layout.sections[1].top, first);
  EXPECT_EQ(layout.contentHeight, first + AgendaListModel::headerHeight + 2 * AgendaListModel::rowHeight +
                                      AgendaListModel::bottomPadding);

  struct Case {
    const char* name;
    double scroll;
    QList<double> offsets;
  };
  // At scroll 60 the first section ends at 81 - 60 = 21, too little for a header of 33, so it sits
  // at 21 - 33 = -12 with the next one right below at 21. At scroll 90 that section is gone and
  // the second header is pinned at 0.
  const Case cases[] = {
      {"at rest", 0, {0, 81}},
      {"the first header stays pinned", 20, {0, 61}},
      {"pushed up by the next one", 60, {-12, 21}},
      {"the first day scrolled away", 90, {0}},
  };
  for (const Case& t : cases) {
    QList<double> got;
    for (const auto& h : AgendaListModel::headerOffsets(layout, t.scroll, 400)) got.append(h.offset);
    EXPECT_EQ(got, t.offsets) << t.name;
  }

  using Hit = std::optional<AgendaListModel::Hit>;
  auto hit = [&](double scroll, double y) { return AgendaListModel::hitAt(layout, scroll, 400, y); };
  // Hit has no equality operator, so its two fields are compared as a pair.
  auto row = [](const Hit& h) { return h ? std::optional(std::pair(h->section, h->row)) : std::nullopt; };
  EXPECT_EQ(row(hit(0, 40)), std::pair(qsizetype(0), std::optional<qsizetype>(0)));
  // At scroll 20 the pinned header covers the top of the first row.
  EXPECT_EQ(row(hit(20, 10)), std::pair(qsizetype(0), std::optional<qsizetype>()));
  EXPECT_EQ(row(hit(20, 40)), std::pair(qsizetype(0), std::optional<qsizetype>(0)));
  // The second section starts at 81, its header ends at 114 and its first row at 149, so a point
  // at 150 is in the second row.
  EXPECT_EQ(row(hit(0, 81 + 33 + 35 + 1)), std::pair(qsizetype(1), std::optional<qsizetype>(1)));
  EXPECT_FALSE(hit(0, 300).has_value());  // below the last row
  // A viewport of 50 ends before the second section's top at 81.
  EXPECT_EQ(AgendaListModel::visibleSections(layout, 0, 50), QList<qsizetype>{0});
}

TEST(AgendaListModel, RowAndHeaderTexts) {
  const QLocale fr(QLocale::French, QLocale::France);
  const QDate today(2025, 3, 5);
  EXPECT_EQ(AgendaListModel::dayTitle(today, today, fr), "Aujourd'hui");
  EXPECT_EQ(AgendaListModel::dayTitle(today.addDays(1), today, fr), "Demain");
  EXPECT_EQ(AgendaListModel::dayTitle(today.addDays(-1), today, fr), "Hier");
  EXPECT_EQ(AgendaListModel::dayTitle(QDate(2025, 3, 7), today, fr), "Vendredi 7 mars");
  // The weekday and month come from the locale passed in, and the day number stays before the
  // month in English too.
  EXPECT_EQ(AgendaListModel::dayTitle(QDate(2025, 8, 15), today, QLocale(QLocale::English)),
            "Friday 15 August");
  {
    // The words for near days and all-day rows follow the application language, not the locale
    // argument. The scope ends with the block, and the checks after it expect French again.
    const Loc::LanguageScope english(QStringLiteral("en"));
    EXPECT_EQ(AgendaListModel::dayTitle(today.addDays(1), today, QLocale(QLocale::English)), "Tomorrow");
    EXPECT_EQ(AgendaListModel::timeText(item("a", at(today, 0), true), paris), "all day");
  }

  EXPECT_EQ(AgendaListModel::timeText(item("a", at(today, 0), true), paris), "jour");
  // 08:05 UTC is 09:05 in Paris in winter; the time is converted to the screen's zone before it is
  // formatted.
  EXPECT_EQ(AgendaListModel::timeText(item("a", QDateTime(today, QTime(8, 5), QTimeZone::utc())), paris),
            "09:05");

  IntegrationPipelineItem allDay = pipelineItem("x", at(today, 0));
  // The start is midnight, so without the label this row would read 00:00.
  allDay.labels = {QStringLiteral("Toute la journée")};
  EXPECT_EQ(AgendaListModel::timeText(allDay, paris), "jour");
  EXPECT_EQ(AgendaListModel::timeText(pipelineItem("x", std::nullopt, at(today, 14, 30)), paris), "14:30");
  EXPECT_EQ(AgendaListModel::timeText(pipelineItem("x", std::nullopt), paris), "cloud");
  IntegrationPipelineItem labelled = pipelineItem("x", std::nullopt);
  EXPECT_EQ(AgendaListModel::sourceText(labelled), "Google Calendar");
  labelled.sourceLabel = QStringLiteral("Perso");
  EXPECT_EQ(AgendaListModel::sourceText(labelled), "Perso");
}

// Pages come whenever the store has read them: each in its place by date,
// and one asked for before the last whole-window read is dropped.
TEST(AgendaListModel, TakesPagesAsTheyComeAndDropsThoseOlderThanTheLastReload) {
  HeldSource source;
  AgendaListModel model(source.fetch(), {}, at(origin, 12), paris);
  QSignalSpy changed(&model, &AgendaListModel::itemsChanged);
  model.reload();     // 0: the window
  model.growAhead();  // 1: the 45 days after it
  model.growBack();   // 2: the 45 days before it
  EXPECT_TRUE(model.awaitingWindow());
  // Slices asked for after the window may come before it, and their rows show at once, while the
  // window is still awaited.
  source.answer(1, {item("ahead", at(origin.addDays(50), 9))});
  source.answer(2, {item("back", at(origin.addDays(-80), 9))});
  EXPECT_EQ(idsOf(model.groups()), (QStringList{"quest:back", "quest:ahead"}));
  source.answer(0, {item("window", at(origin, 9))});
  EXPECT_FALSE(model.awaitingWindow());
  // The window's page replaces only the pages asked for before it.
  const QStringList all{"quest:back", "quest:window", "quest:ahead"};
  EXPECT_EQ(idsOf(model.groups()), all);

  model.growAhead();  // 3
  model.reload();     // 4
  model.growAhead();  // 5
  // Request 3 was asked for before reload 4, so its page is dropped even though the reload's own
  // page has not come yet. The old rows stay until it does.
  source.answer(3, {item("stale", at(origin.addDays(100), 9))});
  EXPECT_EQ(idsOf(model.groups()), all);
  source.answer(5, {item("fresh", at(origin.addDays(140), 9))});
  // The reloaded window runs from -90 to 134 and brings neither "back" nor "ahead", so both
  // vanish. "fresh" belongs to request 5, asked for after the reload, and survives.
  source.answer(4, {item("window", at(origin, 9)), item("second", at(origin.addDays(95), 9))});
  EXPECT_EQ(idsOf(model.groups()), (QStringList{"quest:window", "quest:second", "quest:fresh"}));
  EXPECT_EQ(changed.size(), 5);  // every page taken, the stale one aside
}

// An event running over the boundary of two pages comes in both; it is one
// row, in the page its start falls in. The first page keeps what began
// before the window.
TEST(AgendaListModel, AnEventOverTwoPagesIsOneRow) {
  const QDate boundary = origin.addDays(45);
  // Starts at 22:00 on 18 April, the window's last day, so it belongs to the first page although
  // the source returns it for both.
  const AgendaItem night = item("night", at(boundary.addDays(-1), 22));
  // Starts the evening before the window opens. No earlier page could hold it, so the first page
  // must keep it.
  const AgendaItem before = item("before", at(QDate(2025, 1, 18), 20));
  AgendaListModel model(
      [&](const QDate& from, qint64) -> QCoro::Task<QList<AgendaItem>> {
        if (from == boundary) co_return {night, item("after", at(boundary, 9))};
        co_return {before, night};
      },
      {}, at(origin, 12), paris);
  model.reload();
  model.growAhead();
  QStringList ids;
  // Reads items() rather than the groups, to check the joined pages themselves.
  for (const AgendaItem& i : model.items()) ids.append(i.id);
  EXPECT_EQ(ids, (QStringList{"before", "night", "after"}));
}
