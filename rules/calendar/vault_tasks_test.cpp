#include "rules/calendar/vault_tasks.h"
#include "rules/core/testing/paris_zone.h"

#include <gtest/gtest.h>

namespace {

QDateTime day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0), kParis); }

VaultTask task(const char* text, bool done = false) { return {QString::fromUtf8(text), done}; }

std::optional<VaultTask> parse(const char* line) {
  return VaultTasks::parse(QString::fromUtf8(line), kParis);
}

TEST(VaultTasks, CheckboxGrammar) {
  const struct {
    const char* line;
    std::optional<VaultTask> task;
  } cases[] = {
      {"- [ ] Buy bread", task("Buy bread")},
      {"  * [X] Tidy the room", task("Tidy the room", true)},
      {"\t+ [x] a", task("a", true)},
      {"- [/] Half done", task("Half done")},
      {"- [-] Dropped", task("Dropped")},
      {"- [ ]Call", task("Call")},
      {"- [ ]", task("")},
      {"- [ ]   ", task("")},
      {"-[ ] a", std::nullopt},
      {"-  [ ] a", std::nullopt},
      {"- [] a", std::nullopt},
      {"1. [ ] a", std::nullopt},
      {"-\t[ ] a", std::nullopt},
      {"- [x", std::nullopt},
      {"", std::nullopt},
      {"\u00A0- [ ] a", std::nullopt},         // only spaces and tabs indent
      {"- [x\u0301] accent", task("accent")},  // the box holds one whole character
  };
  for (const auto& c : cases) EXPECT_EQ(parse(c.line), c.task) << c.line;
}

TEST(VaultTasks, MarkerFields) {
  VaultTask rent = task("Pay rent");
  rent.xp = 20;
  rent.due = day(2024, 5, 1);
  VaultTask water = task("Water");
  water.recurrence = QStringLiteral("every week");
  water.due = day(2024, 1, 8);
  VaultTask tidy = task("Tidy", true);
  tidy.completed = day(2024, 3, 2);
  VaultTask call = task("Call");
  VaultTask emptyDue = task("");
  emptyDue.due = day(2024, 5, 1);
  VaultTask rolled = task("a");
  rolled.due = day(2024, 3, 1);
  rolled.completed = day(2025, 1, 5);
  VaultTask zero = task("a");
  zero.xp = 0;
  VaultTask firstWins = task("a");
  VaultTask joined = task("a \u2B50\u200D x");

  const struct {
    const char* line;
    VaultTask task;
  } cases[] = {
      {"- [ ] Pay rent \u2B50 20 \U0001F4C5 2024-05-01", rent},
      {"- [ ] Pay rent \u2B50\uFE0F 20 \U0001F4C5\uFE0F 2024-05-01", rent},
      {"- [ ] Water \U0001F501 every week \u2795 2024-01-01 \U0001F4C5 2024-01-08", water},
      {"- [x] Tidy \u2705 2024-03-02", tidy},
      {"- [ ] Call \U0001F4C5 2024-01-05 grandma", call},
      {"- [ ] \U0001F4C5 2024-05-01", emptyDue},
      {"- [ ] a \U0001F4C5 2024-2-30 \u2705 2024-13-5", rolled},
      {"- [ ] a \U0001F501 \u2B50 0", zero},
      {"- [ ] a \u2B50 many", task("a")},
      {"- [ ] a \U0001F4C5 2024-05-01-02", task("a")},
      {"- [ ] a \U0001F4C5 soon \U0001F4C5 2024-05-01", firstWins},
      {"- [ ] a \u2B50\u200D x", joined},  // a marker joined to what follows is text
  };
  for (const auto& c : cases) EXPECT_EQ(parse(c.line), c.task) << c.line;
}

TEST(VaultTasks, FileReadingKeepsOrderAndCarriageReturnsOut) {
  const QList<VaultTask> ab{task("a"), task("b", true)};
  EXPECT_EQ(VaultTasks::parseFile(QStringLiteral("- [ ] a\n\nnote\n- [x] b\n"), kParis), ab);
  EXPECT_EQ(VaultTasks::parseFile(QStringLiteral("- [ ] a\r\n\r\nnote\r\n- [x] b\r\n"), kParis), ab);
  EXPECT_TRUE(VaultTasks::parseFile(QString(), kParis).isEmpty());
}

TEST(VaultTasks, RemainingTodayMeansOpenAndDue) {
  const QDateTime today = QDateTime(QDate(2024, 5, 10), QTime(18, 45), kParis);
  const struct {
    std::optional<QDateTime> due;
    bool done;
    bool remaining;
  } cases[] = {{day(2024, 5, 9), false, true},
               {day(2024, 5, 10), false, true},
               {day(2024, 5, 11), false, false},
               {std::nullopt, false, false},
               {day(2024, 5, 1), true, false}};
  for (const auto& c : cases) {
    VaultTask t = task("t", c.done);
    t.due = c.due;
    EXPECT_EQ(VaultTasks::isRemainingToday(t, today, kParis), c.remaining);
  }
}

TEST(VaultTasks, RewardFollowsTheStar) {
  const struct {
    std::optional<qint64> xp;
    VaultTasks::Reward reward;
  } cases[] = {{std::nullopt, {15, 8}}, {1, {1, 1}},  {3, {3, 1}},
               {20, {20, 10}},          {0, {15, 8}}, {-5, {15, 8}}};
  for (const auto& c : cases) {
    VaultTask t = task("t");
    t.xp = c.xp;
    EXPECT_EQ(VaultTasks::reward(t), c.reward) << c.xp.value_or(-99);
  }
}

}  // namespace
