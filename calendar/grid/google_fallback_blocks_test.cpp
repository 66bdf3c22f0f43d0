/*
 * Checks the fallback blocks with meetings on one fixed Paris day: which items get a block, where
 * it lies, how tall it is, which lines it shows and which block a point hits. Meetings come from
 * gridMeeting and are then altered in the field a case is about. The expected positions and
 * heights follow from 56 points an hour.
 */
#include "calendar/grid/google_fallback_blocks.h"

#include <gtest/gtest.h>

#include "calendar/testing/grid_meeting.h"

using namespace GoogleFallbackBlocks;

namespace {

const QTimeZone paris("Europe/Paris");
// A Tuesday on which Paris does not change its clocks, so wall-clock hours and elapsed hours
// agree.
const QDate day(2025, 3, 18);
const QDateTime now(day, QTime(8, 0), paris);

QDateTime at(int h, int m, int s = 0) { return QDateTime(day, QTime(h, m, s), paris); }

Quest timed(const QString& id, const QString& rawTitle, const QDateTime& start, qint64 minutes) {
  Quest q;
  q.id = id;
  q.rawTitle = rawTitle;
  q.startDate = Instant::fromDateTime(start);
  q.durationMin = minutes;
  return q;
}

// Reduces items to their ids, so a comparison covers both which ones remain and their order.
QStringList ids(const QList<IntegrationPipelineItem>& items) {
  QStringList out;
  for (const auto& i : items) out.append(i.id);
  return out;
}

}  // namespace

TEST(GoogleFallbackBlocks, OnlyMeetingsNoTimedQuestStandsForGetABlock) {
  IntegrationPipelineItem g = gridMeeting("g", at(10, 0), at(10, 30));
  // Same times as g but another provider, so the content match that removes g can be shown not to
  // apply to it.
  IntegrationPipelineItem other =
      gridMeeting("o", at(10, 0), at(10, 30), QStringLiteral("microsoft-calendar"));
  IntegrationPipelineItem allDay = gridMeeting("d", at(0, 0), std::nullopt);
  // The label is French for "all day".
  allDay.labels = {QStringLiteral("Toute la journée")};
  IntegrationPipelineItem done = gridMeeting("x", at(11, 0), at(12, 0));
  done.status = QStringLiteral("done");
  IntegrationPipelineItem offGrid = gridMeeting("y", at(11, 0), at(12, 0));
  offGrid.placements = {QStringLiteral("calendar.sideQuests")};
  IntegrationPipelineItem linked = gridMeeting("z", at(15, 0), at(16, 0));
  // The item id (z) and the provider item id (abc) differ, so each id form can be tested on its
  // own.
  linked.providerItemId = QStringLiteral("abc");
  IntegrationPipelineItem nextDay = gridMeeting("n", at(10, 0).addDays(1), std::nullopt);
  // Differs from the meetings' title "Point hebdo" in case and outer white space, which the match
  // has to ignore.
  const QString title = QStringLiteral("  point HEBDO \n");

  // A quest 30 seconds off the meeting's start removes it, one 60 seconds off does not, so the
  // limit is below a full minute. The two quests matched by id have an empty title and start at
  // 09:00 for 5 minutes, so nothing but the id can link them to the 15:00 meeting.
  const struct {
    const char* name;
    QList<IntegrationPipelineItem> items;
    QList<Quest> quests;
    QStringList drawn;
  } cases[] = {
      {"same title and times within a minute", {g}, {timed("quest_1", title, at(10, 0, 30), 30)}, {}},
      {"a start a minute apart", {g}, {timed("quest_1", title, at(10, 1), 30)}, {"g"}},
      {"another provider matches by id only",
       {other},
       {timed("quest_1", "Point hebdo", at(10, 0), 30)},
       {"o"}},
      {"all day", {allDay}, {}, {}},
      {"done", {done}, {}, {}},
      {"not on the grid", {offGrid}, {}, {}},
      {"another day", {nextDay}, {}, {}},
      {"the store's quest by provider id",
       {linked},
       {timed("quest_integration:google-calendar:abc", "", at(9, 0), 5)},
       {}},
      {"the store's quest by item id", {linked}, {timed("integration:z", "", at(9, 0), 5)}, {}},
      {"in the pipeline's order", {linked, g}, {}, {"z", "g"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ids(fallbackTimedCalendarItems(c.items, c.quests, day, paris)), c.drawn) << c.name;
}

TEST(GoogleFallbackBlocks, PlaceSizeAndTimeOfABlock) {
  IntegrationPipelineItem open = gridMeeting("a", at(14, 20), std::nullopt);
  IntegrationPipelineItem brief = gridMeeting("b", at(10, 0), at(10, 10));
  IntegrationPipelineItem counted = gridMeeting("c", at(9, 0), std::nullopt);
  counted.durationMin = 90;
  IntegrationPipelineItem undated = gridMeeting("d", std::nullopt, std::nullopt);

  // 14:20 is 860 minutes, and 860 / 60 * 56 is about 802.67; the quotient is not exact, hence the
  // tolerance.
  EXPECT_NEAR(googleCalendarY(open, 0, paris), 802.67, 0.01);
  EXPECT_EQ(googleCalendarDuration(open), 45);
  // 45 minutes are 42 points, less 4.
  EXPECT_EQ(googleCalendarHeight(open), 38);
  EXPECT_EQ(googleCalendarTimeRange(open, paris), QStringLiteral("14:20"));
  EXPECT_EQ(linesFor(38, CalendarTitleMode::epic, false), (Lines{11, 1, false, false}));

  EXPECT_EQ(googleCalendarDuration(brief), 15);
  // 15 minutes give 14 - 4 = 10 points, which the floor raises to 32.
  EXPECT_EQ(googleCalendarHeight(brief), 32);
  // The text keeps the real end at 10:10 although the duration counts as 15 minutes.
  EXPECT_EQ(googleCalendarTimeRange(brief, paris), QStringLiteral("10:00–10:10"));

  EXPECT_EQ(googleCalendarDuration(counted), 90);
  EXPECT_EQ(googleCalendarHeight(counted), 80);
  // Counted from 8, a 09:00 start lies one hour down.
  EXPECT_EQ(googleCalendarY(counted, 8, paris), 56);

  EXPECT_EQ(googleCalendarY(undated, 0, paris), 0);
  EXPECT_EQ(googleCalendarTimeRange(undated, paris), QStringLiteral("Google Calendar"));
}

TEST(GoogleFallbackBlocks, LinesShownByHeight) {
  // The pairs 43.9 and 44, and 63.9 and 64, show that these thresholds are inclusive. The last row
  // shows that height alone does not bring the quest name: the mode must be "both" too.
  const struct {
    double height;
    CalendarTitleMode mode;
    bool source;
    Lines lines;
  } cases[] = {
      {43.9, CalendarTitleMode::both, true, {11, 1, false, false}},
      {44, CalendarTitleMode::both, true, {12, 2, false, false}},
      {54, CalendarTitleMode::epic, true, {12, 2, false, true}},
      {54, CalendarTitleMode::epic, false, {12, 2, false, false}},
      {63.9, CalendarTitleMode::both, false, {12, 2, false, false}},
      {64, CalendarTitleMode::both, false, {12, 2, true, false}},
      {64, CalendarTitleMode::real, true, {12, 2, false, true}},
  };
  for (const auto& c : cases) EXPECT_EQ(linesFor(c.height, c.mode, c.source), c.lines) << c.height;
}

TEST(GoogleFallbackBlocks, ABlockLeadsWithTheTitleModesLineAndKeepsItsLink) {
  IntegrationPipelineItem item = gridMeeting("a", at(9, 0), at(10, 30));
  item.url = QStringLiteral("https://calendar.example.com/event?eid=a");
  item.sourceLabel = QStringLiteral("Travail");
  const auto blocks = [&](CalendarTitleMode mode) {
    return blocksOfDay({item}, {}, day, 0, mode, RPGMode::heroicPapa, now, paris);
  };
  const QList<Block> real = blocks(CalendarTitleMode::real);
  // Stops the test before an empty list is indexed.
  ASSERT_EQ(real.size(), 1);
  EXPECT_EQ(real[0].title, QStringLiteral("Point hebdo"));
  EXPECT_EQ(real[0].url, QUrl(QStringLiteral("https://calendar.example.com/event?eid=a")));
  EXPECT_EQ(real[0].height, 80);
  const QList<Block> epic = blocks(CalendarTitleMode::epic);
  // The quest name is taken from the block built in the other title mode, so this also shows that
  // the mode does not change the name.
  EXPECT_EQ(epic[0].title, real[0].questName);
  EXPECT_NE(epic[0].title, real[0].title);
  // 90 minutes make the block 80 points high, above the 64 the quest name needs.
  EXPECT_TRUE(blocks(CalendarTitleMode::both)[0].lines.questName);

  // Within the column less 2 points each side; the last drawn is on top.
  Block lower = real[0];
  lower.id = QStringLiteral("lower");
  lower.y += 20;
  // The first block spans 504 to 584 and the second 524 to 604. Height 534 lies in both and goes
  // to the later one, 509 only in the first, and 448 above both; x = 1 falls in the side margin.
  const QList<Block> stacked{real[0], lower};
  EXPECT_EQ(blockAt(stacked, {50, 9 * 56 + 30}, 100)->id, QStringLiteral("lower"));
  EXPECT_EQ(blockAt(stacked, {50, 9 * 56 + 5}, 100)->id, QStringLiteral("a"));
  EXPECT_FALSE(blockAt(stacked, {1, 9 * 56 + 30}, 100));
  EXPECT_FALSE(blockAt(stacked, {50, 8 * 56}, 100));
}
