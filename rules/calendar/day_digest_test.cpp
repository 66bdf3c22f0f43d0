/*
 * Builds quests with just the fields the digest reads, then checks the choice of the boss case by
 * case and whole digests by equality.
 */
#include "rules/calendar/day_digest.h"

#include <gtest/gtest.h>

namespace {

Quest quest(const char* id, qint64 tier, qint64 baseXp, TimeOfDay timeOfDay = TimeOfDay::jour) {
  Quest q;
  q.id = QString::fromLatin1(id);
  q.threat.tier = tier;
  q.baseXp = baseXp;
  q.timeOfDay = timeOfDay;
  return q;
}

// "tier beats xp" sets tier 1 with 900 XP against tier 2 with 10, so adding the two into one score
// would fail here.
TEST(DayDigest, BossIsHighestTierThenXpThenEarliest) {
  const struct {
    const char* label;
    QList<Quest> quests;
    std::optional<QString> boss;
  } cases[] = {
      {"none", {}, std::nullopt},
      {"a single quest is no boss", {quest("a", 5, 100)}, std::nullopt},
      {"tier then xp", {quest("a", 2, 50), quest("b", 4, 30), quest("c", 4, 40)}, QStringLiteral("c")},
      {"full tie keeps the first", {quest("a", 3, 40), quest("b", 3, 40)}, QStringLiteral("a")},
      {"tier beats xp", {quest("a", 1, 900), quest("b", 2, 10)}, QStringLiteral("b")},
  };
  for (const auto& c : cases) {
    const DayDigest digest = DayDigestEngine::compute(c.quests, 0);
    EXPECT_EQ(digest.bossQuestId, c.boss) << c.label;
    EXPECT_EQ(digest.questCount, c.quests.size()) << c.label;
  }
}

TEST(DayDigest, CountsByTimeOfDayAndReminders) {
  const DayDigest digest =
      DayDigestEngine::compute({quest("a", 1, 10, TimeOfDay::aube), quest("b", 1, 10, TimeOfDay::nuit),
                                quest("c", 1, 10, TimeOfDay::aube)},
                               3);
  // Three quests alike in tier and XP make the first one the boss. The maps are compared whole, so
  // an entry of 0 for `jour` would fail.
  EXPECT_EQ(digest, (DayDigest{3, 3, {{TimeOfDay::aube, 2}, {TimeOfDay::nuit, 1}}, QStringLiteral("a")}));
  // Reminders do not depend on quests: a day without quests keeps its 3.
  EXPECT_EQ(DayDigestEngine::compute({}, 3), (DayDigest{0, 3, {}, std::nullopt}));
  EXPECT_EQ(DayDigestEngine::compute({}, -2).reminderCount, 0);
}

}  // namespace
