/*
 * Checks the list's size by count and how the selection survives successive groups. The second
 * test replays sequences: the first group goes through show, the later ones through update, and an
 * optional tap follows before the selected id and its lookup are compared. The last test changes
 * title and order together under a kept selection.
 */
#include "kingdom/reminders/reminder_scope_selection.h"

#include <gtest/gtest.h>

namespace {

// Without a title the id stands in for it, so cases that only concern selection can name ids
// alone.
SideQuest sideQuest(const QString& id, const QString& title = {}) {
  SideQuest q;
  q.id = id;
  q.title = title.isEmpty() ? id : title;
  return q;
}

ReminderMapGroup group(ReminderMapKind kind, const QStringList& ids) {
  ReminderMapGroup g{kind, {}};
  for (const QString& id : ids) g.reminders.append(sideQuest(id));
  return g;
}

TEST(ReminderScopeSelection, ListHeightAndIndicatorByCount) {
  // Counts 5 and 6 straddle the limit: both are 408 high, but only 6 asks for the indicator. Below
  // it each row adds 76 + 7, as from 159 to 242.
  const struct {
    qsizetype count;
    int height;
    bool indicator;
  } cases[] = {{0, 0, false},   {1, 76, false},  {2, 159, false}, {3, 242, false},
               {4, 325, false}, {5, 408, false}, {6, 408, true},  {40, 408, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(ReminderScopeSelection::listHeight(c.count), c.height) << c.count;
    EXPECT_EQ(ReminderScopeSelection::showsScrollIndicator(c.count), c.indicator) << c.count;
  }
}

TEST(ReminderScopeSelection, FollowsTheZoneAndTheSelectedReminder) {
  using K = ReminderMapKind;
  struct Step {
    const char* name;
    ReminderMapGroup group;
    std::optional<QString> tap;  // tapped after the group is handed in
    std::optional<QString> expected;
  };
  // Each case: shown with its first group, then handed each next one.
  const std::vector<std::vector<Step>> cases = {
      {{"shown empty", group(K::today, {}), {}, std::nullopt}},
      {{"shown", group(K::today, {"a", "b"}), {}, "a"},
       {"tap", group(K::today, {"a", "b"}), "b", "b"},
       {"moved", group(K::today, {"b", "a", "c"}), {}, "b"},
       {"another zone", group(K::overdue, {"x", "b"}), {}, "x"}},
      {{"shown", group(K::today, {"a", "b"}), "b", "b"},
       {"completed, then gone", group(K::today, {"a", "c"}), {}, "a"},
       {"last gone", group(K::today, {}), {}, std::nullopt},
       {"back", group(K::today, {"d"}), {}, "d"}},
  };
  // A fresh selection for each case, so nothing carries over between them. In the second case the
  // overdue zone also holds "b", the id selected until then; expecting "x" shows that a change of
  // zone wins over a matching id.
  for (const auto& steps : cases) {
    ReminderScopeSelection selection;
    bool first = true;
    for (const Step& step : steps) {
      if (first)
        selection.show(step.group);
      else
        selection.update(step.group);
      first = false;
      if (step.tap) selection.select(*step.tap);
      EXPECT_EQ(selection.selectedID(), step.expected) << step.name;
      // The id and the lookup must agree: a selected id missing from the group would pass the line
      // above and fail here.
      EXPECT_EQ(selection.selectedReminder(step.group).has_value(), step.expected.has_value()) << step.name;
    }
  }
}

TEST(ReminderScopeSelection, DetailsFollowANewTitleOfTheSelectedReminder) {
  ReminderScopeSelection selection;
  selection.show(group(ReminderMapKind::today, {"a", "b"}));
  selection.select("b");
  // "b" moves from second to first and gets a new title, so a stored copy would still give the old
  // title "b".
  ReminderMapGroup retitled{ReminderMapKind::today, {sideQuest("b", "Nouveau"), sideQuest("a")}};
  selection.update(retitled);
  ASSERT_TRUE(selection.selectedReminder(retitled));
  EXPECT_EQ(selection.selectedReminder(retitled)->title, "Nouveau");
}

}  // namespace
