/*
 * Checks how upNext picks the current and the next event and how UpNext compares. Times are
 * offsets in seconds from one fixed instant, so no result depends on the clock. The first test
 * runs a table of event lists through upNext; the second builds UpNext values by hand and compares
 * them.
 */
#include "rules/kingdom/next_quest.h"

#include <gtest/gtest.h>

namespace {

const Instant now = Instant::fromUnixSeconds(1741600800);  // 2025-03-10 10:00 UTC

// Offsets are seconds from now, negative for the past; the id doubles as the title.
DayEvent event(const char* id, double startOffset, double endOffset, bool allDay = false) {
  DayEvent e;
  e.id = QString::fromUtf8(id);
  e.title = e.id;
  e.startDate = now.addingSeconds(startOffset);
  e.endDate = now.addingSeconds(endOffset);
  e.allDay = allDay;
  return e;
}

// An absent event reads as "-", so a single comparison checks both that an event is there and
// which one it is.
QString idOf(const std::optional<DayEvent>& e) { return e ? e->id : QStringLiteral("-"); }

TEST(NextQuest, PicksTheEventInProgressAndTheNextOne) {
  const struct {
    const char* label;
    QList<DayEvent> events;
    const char* current;
    std::optional<qint64> remaining;
    const char* next;
    std::optional<qint64> until;
  } cases[] = {
      {"starts now is current", {event("now", 0, 3600)}, "now", 60, "-", std::nullopt},
      {"ended now is neither", {event("past", -3600, 0)}, "-", std::nullopt, "-", std::nullopt},
      {"all-day never counts",
       {event("day", -3600, 3600, true), event("later", 7200, 9000, true)},
       "-",
       std::nullopt,
       "-",
       std::nullopt},
      {"earliest end wins",
       {event("a", -600, 1800), event("b", -300, 900), event("c", -60, 900)},
       "b",
       15,
       "-",
       std::nullopt},
      {"30 s left, 61 s to go", {event("cur", -60, 30), event("nxt", 61, 200)}, "cur", 1, "nxt", 2},
      {"exactly 120 s",
       {event("late", 300, 400), event("soon", 120, 200), event("tie", 120, 500)},
       "-",
       std::nullopt,
       "soon",
       2},
      {"nothing", {}, "-", std::nullopt, "-", std::nullopt},
  };
  // In "earliest end wins", b and c both end at 900 s, before a at 1800 s, and b comes first in
  // the list, hence b with 900 / 60 = 15 minutes. Rounding up turns 30 s into 1 minute and 61 s
  // into 2, while exactly 120 s stays 2.
  for (const auto& c : cases) {
    const UpNext up = NextQuest::upNext(c.events, now);
    EXPECT_EQ(idOf(up.current), QString::fromUtf8(c.current)) << c.label;
    EXPECT_EQ(up.minutesRemaining, c.remaining) << c.label;
    EXPECT_EQ(idOf(up.next), QString::fromUtf8(c.next)) << c.label;
    EXPECT_EQ(up.minutesUntilNext, c.until) << c.label;
  }
}

TEST(NextQuest, EqualityLooksAtIdsAndMinutesOnly) {
  DayEvent renamed = event("a", 0, 60);
  renamed.title = QStringLiteral("autre titre");
  // The fields go current, next, minutesUntilNext, minutesRemaining, so the last 1 is the time
  // left.
  const UpNext one{event("a", 0, 60), std::nullopt, std::nullopt, 1};
  EXPECT_EQ(one, (UpNext{renamed, std::nullopt, std::nullopt, 1}));
  EXPECT_NE(one, (UpNext{event("b", 0, 60), std::nullopt, std::nullopt, 1}));
  EXPECT_NE(one, (UpNext{std::nullopt, std::nullopt, std::nullopt, 1}));
  EXPECT_NE(one, (UpNext{event("a", 0, 60), std::nullopt, std::nullopt, 2}));
}

}  // namespace
