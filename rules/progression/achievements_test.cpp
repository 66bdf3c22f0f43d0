/*
 * Exercises the deeds from their texts to their unlocking: text fallback between modes,
 * completeness of the table, rule thresholds, the context drawn from a character, and the choice
 * of a title. Rules are tested on hand-built contexts, apart from the step that derives a context
 * from a character, so a failure points to one or the other. Comparisons of id lists also check
 * the table order.
 */
#include "rules/progression/achievements.h"

#include <gtest/gtest.h>

#include "rules/progression/equipment.h"
#include "rules/progression/progression_test_support.h"

namespace {

// The pieces of the merchant's set, owned and not worn.
QList<LootItem> setPieces() {
  QList<LootItem> pieces;
  // The template ids come from the set's own definition, so the pieces follow it if it changes.
  for (const QString& templateId : Equipment::setsById().value("panoplie_marchand").itemTemplateIds)
    pieces.append(makeLoot(templateId, Rarity::rare));
  return pieces;
}

// Keeps the order and drops the texts, so that rule tests do not depend on wording.
QStringList ids(const QList<Deed>& deeds) {
  QStringList list;
  for (const Deed& d : deeds) list.append(d.id);
  return list;
}

TEST(Achievements, TextsFollowTheModeThenTheFamilyMode) {
  using D = Achievements::DeedDisplay;
  // The same id, titan, reads differently in two modes, the world-boss deed falls back to the
  // family texts in two others, and an unknown id gets the fallback with an empty description.
  const struct {
    const char* id;
    RPGMode mode;
    D expected;
  } cases[] = {
      {"titan", RPGMode::donjon, {"Niveau 10", "⭐", "Atteindre le niveau 10"}},
      {"titan", RPGMode::heroicPapa, {"Titan du Quotidien", "💪", "Atteindre le niveau 10"}},
      {"coeur_immense", RPGMode::comic, {"Gros Nounours", "🧸", "500 points de Câlin"}},
      {"fleautueur", RPGMode::darkEpic, {"Fléautueur", "☄️", "Terrasser un Fléau du monde"}},
      {"fleautueur", RPGMode::donjon, {"Fléautueur", "☄️", "Terrasser un Fléau du monde"}},
      {"inconnu", RPGMode::comic, {"Haut fait", "🏅", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(Achievements::deedDisplay(c.id, c.mode), c.expected) << c.id;

  EXPECT_EQ(Achievements::titleLabel("titan", RPGMode::heroicPapa), QStringLiteral("Titan du Quotidien 💪"));
  EXPECT_EQ(Achievements::titleLabel("fleautueur", RPGMode::darkEpic), QStringLiteral("Fléautueur ☄️"));
  EXPECT_EQ(Achievements::titleLabel("inconnu", RPGMode::heroicPapa), std::nullopt);
  // The same unknown id that deedDisplay answers with a fallback is absent here and in titleLabel.
  EXPECT_EQ(Achievements::deed("inconnu", RPGMode::comic), std::nullopt);
  EXPECT_EQ(Achievements::deed("titan", RPGMode::donjon),
            (Deed{"titan", "Niveau 10", "⭐", "Atteindre le niveau 10"}));
}

TEST(Achievements, EveryModeNamesEveryDeed) {
  for (RPGMode mode : allCases<RPGMode>()) {
    const QList<Deed> deeds = Achievements::allDeeds(mode);
    // Has to stop the test on a wrong size, since first() and last() below need a list that is not
    // empty.
    ASSERT_EQ(deeds.size(), 18);
    EXPECT_EQ(deeds.first().id, "tueur_dragons");
    EXPECT_EQ(deeds.last().id, "fleautueur");
    for (const Deed& d : deeds) {
      EXPECT_FALSE(d.title.isEmpty() || d.emoji.isEmpty() || d.desc.isEmpty()) << qPrintable(d.id);
      // A table row whose id had no texts would show up here under the fallback title.
      EXPECT_NE(d.title, "Haut fait") << qPrintable(d.id);
    }
  }
}

TEST(Achievements, RulesOnTheirThresholds) {
  // Starts each case from a default context and changes only the fields under test, so any deed
  // unlocked comes from those fields.
  const auto context = [](auto change) {
    DeedContext c;
    change(c);
    return c;
  };
  const struct {
    const char* name;
    DeedContext context;
    QStringList unlocked;
  } cases[] = {
      {"nothing", DeedContext{}, {}},
      {"ten fights, no defeat", context([](DeedContext& c) { c.bossesFought = 10; }), {"invaincu"}},
      {"nine fights", context([](DeedContext& c) { c.bossesFought = 9; }), {}},
      {"one defeat",
       context([](DeedContext& c) {
         c.bossesFought = 10;
         // Ten fights unlock invaincu in the case above without a defeat; a single defeat is
         // enough to withhold it.
         c.bossDefeats = 1;
       }),
       {}},
      {"two distinct legendary names",
       context([](DeedContext& c) {
         // Three entries but only two distinct names, which is not enough.
         c.legendaryNames = {"Épée", "Épée", "Heaume"};
       }),
       {}},
      {"the same name composed two ways",
       context([](DeedContext& c) {
         // The second spelling uses combining accents. Its characters differ from the first one's,
         // yet the two must count as one name, leaving two distinct names.
         c.legendaryNames = {"Épée", QStringLiteral("E\u0301pe\u0301e"), "Heaume"};
       }),
       {}},
      {"three distinct legendary names",
       context([](DeedContext& c) {
         // Four entries with three distinct names, just enough for the deed.
         c.legendaryNames = {"Épée", "Épée", "Heaume", "Couronne"};
       }),
       {"porteur_legendes"}},
      {"meetings and sport",
       context([](DeedContext& c) {
         // Twenty of one archetype unlock its deed, while 14 of the other unlock nothing.
         c.archetypeCounts = {{"reunion", 20}, {"sport", 14}};
       }),
       {"maitre_reunions"}},
      {"world boss", context([](DeedContext& c) { c.worldBossVictories = 1; }), {"fleautueur"}},
      {"many at once",
       context([](DeedContext& c) {
         c.finalLevel = 10;
         c.dragonsSlain = 10;
         c.love = 500;
         // One point below the 500 that love has in this case; wisdom adds no deed to the expected
         // list.
         c.wisdom = 499;
         c.maxStreak = 30;
         c.questsTransmuted = 100;
         c.completedSets = {"reliques_pere"};
       }),
       {"tueur_dragons", "collectionneur", "gardien_rituel", "coeur_immense", "titan", "chroniqueur"}},
  };
  // The expected ids stand in table order, which is not the order in which a case sets its fields.
  for (const auto& c : cases) EXPECT_EQ(ids(Achievements::evaluateDeeds(c.context)), c.unlocked) << c.name;
}

TEST(Achievements, ContextFromTheCharacter) {
  // The first half has no tally, so the values come from the character alone and the archetype
  // counts stay empty.
  Tovik t;
  t.streak = 30;
  t.totalXp = 10684;  // level 10
  t.stats = Stats{500, 0, 7, 9, 0};
  // The epic item between the two legendary ones must not reach the list of legendary names.
  t.inventory = {makeLoot("l1", Rarity::legendary), makeLoot("e1", Rarity::epic),
                 makeLoot("l2", Rarity::legendary)};
  DeedContext c = Achievements::deedContext(t);
  EXPECT_EQ(c.maxStreak, 30);
  EXPECT_EQ(c.finalLevel, 10);
  EXPECT_EQ(c.legendaryNames, (QStringList{"l1", "l2"}));
  EXPECT_EQ(c.love, 500);
  EXPECT_EQ(c.strength, 9);
  EXPECT_TRUE(c.archetypeCounts.isEmpty());
  EXPECT_EQ(ids(Achievements::unlockedDeeds(t, RPGMode::heroicPapa)),
            (QStringList{"gardien_rituel", "coeur_immense", "titan"}));

  DeedTally tally;
  tally.maxStreak = 12;
  tally.archetypeCounts = {{"reunion", 20}, {"sport", 14}};
  t.tally = tally;
  // The current streak now lies below the tally's 12, so the best is read from the tally and
  // gardien_rituel, earned above with 30, drops out.
  t.streak = 5;
  // Owning the pieces is enough to complete the set and earn collectionneur; none of them is worn.
  t.inventory += setPieces();
  c = Achievements::deedContext(t);
  EXPECT_EQ(c.maxStreak, 12);
  EXPECT_EQ(c.questsTransmuted, 34);
  EXPECT_EQ(c.worldBossVictories, 0);
  EXPECT_EQ(ids(Achievements::unlockedDeeds(t, RPGMode::donjon)),
            (QStringList{"collectionneur", "coeur_immense", "titan", "maitre_reunions"}));
  // Index 2 is titan. Its title is the donjon one, which shows that the family texts used during
  // evaluation do not leak out.
  EXPECT_EQ(Achievements::unlockedDeeds(t, RPGMode::donjon).at(2).title, "Niveau 10");
}

TEST(Achievements, TopTitleFollowsThePriorityList) {
  // These titles are shorter than the table's, so the expected labels also prove that the texts
  // are taken from the deeds passed in.
  const Deed titan{"titan", "Titan", "💪", ""};
  const Deed dragons{"tueur_dragons", "Tueur", "🐉", ""};
  const Deed chef{"chef_foyer", "Chef", "🍳", ""};
  EXPECT_EQ(Achievements::topDeedTitle({titan, dragons}), QStringLiteral("Tueur 🐉"));
  EXPECT_EQ(Achievements::topDeedTitle({chef, titan}), QStringLiteral("Titan 💪"));
  EXPECT_EQ(Achievements::topDeedTitle({chef}), QStringLiteral("Chef 🍳"));
  EXPECT_EQ(Achievements::topDeedTitle({}), std::nullopt);
}

}  // namespace
