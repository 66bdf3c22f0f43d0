/*
 * Checks the missed-day vigil step by step: who may hold one, which quest stands for a day, what
 * the recap pays and what applying it changes. Dates are evaluated in the Paris zone around clock
 * changes, where a day can last 23 or 25 hours. The quest helper feeds the selection and recap
 * tests, while the last test builds its recap by hand so that each stat limit is reached.
 */
#include "rules/kingdom/vigil.h"

#include <gtest/gtest.h>

#include "rules/core/testing/paris_zone.h"
#include "rules/quest/archetypes.h"

namespace {

using Vigil::Eligibility;

// Builds a quest with a single option whose id is the quest id plus "_opt", which is what the
// choices maps below refer to. The option adds 2 chaos on top of whatever the archetype gives.
Quest quest(const char* id, qint64 tier, qint64 baseXp, qint64 xpDelta = 0) {
  Quest q;
  q.id = id;
  q.name = QStringLiteral("Quête ") + id;
  q.emoji = "⚔️";
  q.baseXp = baseXp;
  q.threat = {tier, "Gobelin", "👺"};
  q.archetypeId = "reunion";
  q.rarity = Rarity::rare;
  ChoiceOption option;
  option.id = QStringLiteral("%1_opt").arg(id);
  option.label = "Foncer";
  option.consequence = "Vous foncez.";
  option.xpDelta = xpDelta;
  option.statDelta = {{StatKey::chaos, 2}};
  q.choices = {option};
  return q;
}

TEST(Vigil, MissedDaysAndEligibility) {
  using E = Eligibility;
  const QString today = "2025-03-31";  // the day after the spring-forward Sunday
  // The rows sit on both sides of each limit: three missed days against four, a streak of 2
  // against 1, a vigil six days ago against seven. The unreadable day falls back to 1970-01-01,
  // which lies 20178 days before today, hence 20177 days in between.
  const struct {
    const char* label;
    std::optional<QString> last;
    std::optional<QString> vigil;
    qint64 streak;
    Eligibility expected;
  } cases[] = {
      {"never replayed", std::nullopt, std::nullopt, 5, E::notNeeded()},
      {"played yesterday", "2025-03-30", std::nullopt, 5, E::notNeeded()},
      {"played today", today, std::nullopt, 5, E::notNeeded()},
      {"one missed day across the clock change", "2025-03-29", std::nullopt, 2, E::available({"2025-03-30"})},
      {"three missed", "2025-03-27", std::nullopt, 2,
       E::available({"2025-03-28", "2025-03-29", "2025-03-30"})},
      {"four missed", "2025-03-26", std::nullopt, 3, E::extinguished(4)},
      {"four missed, short streak", "2025-03-26", std::nullopt, 1, E::notNeeded()},
      {"vigil six days ago", "2025-03-29", "2025-03-25", 2, E::spent(1)},
      {"vigil seven days ago", "2025-03-29", "2025-03-24", 2, E::available({"2025-03-30"})},
      {"unreadable last day", "31/03/2025", std::nullopt, 2, E::extinguished(20177)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Vigil::eligibility(c.last, c.vigil, today, c.streak, kParis), c.expected) << c.label;
  }
  // missedDays has no upper limit of its own: the 26th to the 30th are all listed, although
  // eligibility would refuse five days.
  EXPECT_EQ(Vigil::missedDays(QStringLiteral("2025-03-25"), today, kParis).size(), 5);
  // Going backwards over the autumn change spans 49 hours, which still rounds to two days, with a
  // minus sign.
  EXPECT_EQ(Vigil::daysBetween("2025-10-27", "2025-10-25", kParis), -2);
}

TEST(Vigil, ChapterQuestIsTheHardestThenTheRichest) {
  // Tier is compared first, so 80 XP at tier 3 loses to both tier 5 quests; among those, 60 XP
  // beats 40.
  EXPECT_EQ(Vigil::chapterQuest({quest("a", 3, 80), quest("b", 5, 40), quest("c", 5, 60)})->id, "c");
  // On a full tie the first in the list is kept.
  EXPECT_EQ(Vigil::chapterQuest({quest("a", 2, 50), quest("b", 2, 50)})->id, "a");
  EXPECT_EQ(Vigil::chapterQuest({}), std::nullopt);
}

TEST(Vigil, RecapPaysHalfRoundedUp) {
  const struct {
    // Traced by row: 45 XP halves to 22.5, so 23, and gold is (9 + 3) / 2 = 6. 30 + 5 gives 17.5,
    // so 18, and (7 + 2) / 2 = 4.5, so 5. 10 - 20 is floored at 0 XP, and the tier alone leaves
    // 0.5 gold, so 1.
    qint64 baseXp, xpDelta, tier, xp, gold;
  } cases[] = {{45, 0, 3, 23, 6}, {30, 5, 2, 18, 5}, {10, -20, 1, 0, 1}};
  Tovik tovik;
  tovik.totalXp = 100;
  tovik.streak = 4;
  for (const auto& c : cases) {
    const Quest q = quest("q", c.tier, c.baseXp, c.xpDelta);
    const auto recap = Vigil::computeVigil(tovik, {{"2025-03-30", {q}}}, {{"q", "q_opt"}});
    ASSERT_TRUE(recap);
    EXPECT_EQ(recap->totalXp, c.xp) << c.baseXp;
    EXPECT_EQ(recap->gold, c.gold) << c.baseXp;
    ASSERT_EQ(recap->outcomes.size(), 1);
    EXPECT_EQ(recap->outcomes[0].xpGained, c.xp);
  }
}

TEST(Vigil, RecapShape) {
  Tovik tovik;
  tovik.totalXp = 110;  // 10 short of level 2
  tovik.streak = 4;
  const QList<Vigil::Day> days{
      {"2025-03-30", {quest("late", 2, 40)}},
      {"2025-03-28", {quest("early", 1, 20)}},
      {"2025-03-29", {quest("skipped", 1, 20)}},  // no choice made
  };
  // The days go in unsorted and must come out by date, early before late.
  const auto recap = Vigil::computeVigil(tovik, days, {{"late", "late_opt"}, {"early", "early_opt"}});
  ASSERT_TRUE(recap);
  EXPECT_EQ(recap->dateISO, "2025-03-30");
  ASSERT_EQ(recap->outcomes.size(), 2);
  EXPECT_EQ(recap->outcomes[0].questId, "early");
  EXPECT_EQ(recap->outcomes[1].questId, "late");
  const QuestOutcome& o = recap->outcomes[1];
  EXPECT_EQ(o.chosenOptionId, "late_opt");
  EXPECT_EQ(o.rarityHint, Rarity::rare);
  EXPECT_FALSE(o.isBoss);
  StatMap expectedDelta = Archetypes::byId().value("reunion").statDelta;
  // The archetype's delta and the option's 2 chaos must be added together, not replace each other.
  expectedDelta[StatKey::chaos] += 2;
  EXPECT_EQ(o.statDelta, expectedDelta);
  // Half of 40 plus half of 20; together with the 110 already held this makes 140, past the 120
  // needed for level 2.
  EXPECT_EQ(recap->totalXp, 30);
  EXPECT_EQ(recap->levelBefore, 1);
  EXPECT_EQ(recap->levelAfter, 2);
  EXPECT_EQ(recap->combo, 1);
  EXPECT_EQ(recap->streak, 4);
  EXPECT_EQ(recap->isVigil, true);
  // The level rises from 1 to 2, yet the recap lists no level-ups.
  EXPECT_TRUE(recap->levelUps.isEmpty());

  // An option id the quest does not have yields a recap with no outcomes, whereas an empty list of
  // days yields no recap at all.
  const auto nothing = Vigil::computeVigil(tovik, {{"2025-03-29", {quest("x", 1, 20)}}}, {{"x", "other"}});
  ASSERT_TRUE(nothing);
  EXPECT_TRUE(nothing->outcomes.isEmpty());
  EXPECT_EQ(nothing->totalXp, 0);
  EXPECT_EQ(Vigil::computeVigil(tovik, {}, {}), std::nullopt);
}

TEST(Vigil, ApplyingTheRecap) {
  Tovik tovik;
  tovik.totalXp = 500;
  tovik.gold = 7;
  tovik.streak = 3;
  // Values are chosen near the limits: love 1 - 5 stops at 0, energy 99 + 4 stops at 100, chaos 1
  // - 3 stops at 0. Wisdom goes from 0 to 2 and strength keeps its 2.
  tovik.stats = {1, 99, 0, 2, 1};
  // Fills the archive to its limit of 30, newest first. The dates are mere labels numbered 0 to
  // 29, so the entry numbered 29 is the one pushed out.
  for (int i = 0; i < 30; ++i) {
    DayRecap old;
    old.dateISO = QStringLiteral("2025-02-%1").arg(i);
    tovik.archivedRecaps.append(old);
  }

  DayRecap recap;
  recap.dateISO = "2025-03-30";
  recap.totalXp = 40;
  recap.gold = 9;
  QuestOutcome outcome;
  outcome.statDelta = {{StatKey::love, -5}, {StatKey::energy, 4}, {StatKey::chaos, -3}, {StatKey::wisdom, 2}};
  recap.outcomes = {outcome};

  // Without the vigil flag the same recap must leave the player untouched, rewards and archive
  // included.
  EXPECT_EQ(Vigil::applyVigil(tovik, recap, "2025-03-31"), tovik);  // not marked as a vigil

  recap.isVigil = true;
  const Tovik after = Vigil::applyVigil(tovik, recap, "2025-03-31");
  EXPECT_EQ(after.stats, (Stats{0, 100, 2, 2, 0}));
  EXPECT_EQ(after.totalXp, 540);
  EXPECT_EQ(after.gold, 16);
  EXPECT_EQ(after.streak, 3);
  EXPECT_EQ(after.lastReplayDateISO, "2025-03-30");
  EXPECT_EQ(after.lastVigilISO, "2025-03-31");
  ASSERT_EQ(after.archivedRecaps.size(), 30);
  EXPECT_EQ(after.archivedRecaps.first(), recap);
  EXPECT_EQ(after.archivedRecaps.last().dateISO, "2025-02-28");  // the oldest went
}

}  // namespace
