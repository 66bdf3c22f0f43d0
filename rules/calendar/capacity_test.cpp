/*
 * Pins the score and its level boundaries, the quest target for each level, and the JSON form of a
 * load. Several rows sit just below or right on a threshold: 5 and 6, 10 and 11.
 */
#include "rules/calendar/capacity.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Capacity::Level;
using Capacity::Load;

// The row with 10 overdue reminders scores 5 because of the cap; the all-negative row scores 0
// because the constructor clamps.
TEST(Capacity, ScoreAndLevel) {
  const struct {
    Load load;
    qint64 score;
    Level level;
  } cases[] = {
      {Load(0, 0, 0, 0, 0), 0, Level::steady},        {Load(5, 59, 0, 0, 0), 5, Level::steady},
      {Load(5, 60, 0, 0, 0), 6, Level::loaded},       {Load(0, 0, 0, 10, 0), 5, Level::steady},
      {Load(0, 0, 3, 0, 0), 6, Level::loaded},        {Load(1, 179, 1, 3, 2), 10, Level::loaded},
      {Load(1, 180, 1, 3, 2), 11, Level::overloaded}, {Load(-4, -60, -1, -9, -2), 0, Level::steady},
  };
  for (const auto& c : cases) {
    const Capacity::Assessment a = Capacity::assess(c.load);
    EXPECT_EQ(a.score, c.score) << c.load.eventCount << "/" << c.load.busyMinutes;
    EXPECT_EQ(a.level, c.level) << c.score;
    EXPECT_EQ(a.load, c.load);
  }
  EXPECT_EQ(Load(-1, 0, 0, 0, 0).eventCount, 0);
}

TEST(Capacity, WorldQuestTargetFallsWithTheLevel) {
  EXPECT_EQ(Capacity::worldQuestTarget(Level::steady), 3);
  EXPECT_EQ(Capacity::worldQuestTarget(Level::loaded), 2);
  EXPECT_EQ(Capacity::worldQuestTarget(Level::overloaded), 1);
  // Levels compare by their order of declaration.
  EXPECT_LT(Level::steady, Level::loaded);
  EXPECT_LT(Level::loaded, Level::overloaded);
  EXPECT_EQ(fromString<Level>(QStringLiteral("overloaded")), Level::overloaded);
  // Level names are matched with their case.
  EXPECT_FALSE(fromString<Level>(QStringLiteral("Overloaded")));
}

TEST(Capacity, LoadJsonKeepsStoredValuesAndNeedsEveryKey) {
  // Default-constructed, then assigned, so that the negative count gets past the clamping
  // constructor.
  Load stored;
  stored.eventCount = -3;  // decoding does not clamp
  stored.busyMinutes = 125;
  stored.overdueReminders = 7;
  EXPECT_EQ(fromJson<Load>(toJson(stored)), stored);
  for (const char* key :
       {"eventCount", "busyMinutes", "overdueDeadlines", "overdueReminders", "expeditionsToday"}) {
    QJsonObject object = toJson(stored).toObject();
    object.remove(QString::fromLatin1(key));
    EXPECT_THROW(fromJson<Load>(object), DecodingError) << key;
  }

  // Doubling the deadlines saturates, and so does the sum: the score stays at the maximum instead
  // of overflowing.
  Load huge;
  huge.eventCount = std::numeric_limits<qint64>::max();
  huge.overdueDeadlines = std::numeric_limits<qint64>::max();
  EXPECT_EQ(Capacity::assess(huge).score, std::numeric_limits<qint64>::max());
}

}  // namespace
