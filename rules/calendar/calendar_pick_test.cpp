/*
 * Runs the pick through a table, one row per step: hint, source, first available, both candidates
 * absent, and an empty list, where even a given hint yields nothing.
 */
#include "rules/calendar/calendar_pick.h"

#include <gtest/gtest.h>

namespace {

TEST(CalendarPick, HintThenSourceThenFirst) {
  const QStringList available{"a", "b", "c"};
  const struct {
    std::optional<QString> hint;
    std::optional<QString> source;
    QStringList available;
    std::optional<QString> picked;
  } cases[] = {
      {"b", "c", available, "b"},   {"x", "c", available, "c"},
      {"x", "y", available, "a"},   {std::nullopt, std::nullopt, available, "a"},
      {"a", "b", {}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(CalendarPick::prefill(c.hint, c.source, c.available), c.picked);
}

}  // namespace
