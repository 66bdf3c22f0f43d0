/*
 * Checks how bonuses are folded and capped, when sets count as complete, how items are scored and
 * chosen, and how slots are labelled. Many cases use setPieces to own a set without wearing it,
 * which separates set bonuses from those of worn items. The expected numbers come from the real
 * set and vocation tables, so a change of balance there has to be carried over here.
 */
#include "rules/progression/equipment.h"

#include <gtest/gtest.h>

#include "rules/core/loc.h"
#include "rules/progression/progression_test_support.h"

namespace {

// The three pieces of a set, owned but not worn, without modifiers of their own.
QList<LootItem> setPieces(const QString& setId) {
  // The template ids are read from the set table, so the helper follows any change to a set's
  // pieces. An unknown set id gives an empty list.
  QList<LootItem> pieces;
  for (const QString& templateId : Equipment::setsById().value(setId).itemTemplateIds)
    pieces.append(
        makeLoot(templateId + QStringLiteral("_item"), Rarity::rare, std::nullopt, std::nullopt, templateId));
  return pieces;
}

TEST(Equipment, MultipliersAreCappedOnlyAtTheEnd) {
  Tovik xp;
  xp.inventory = {makeLoot("a", Rarity::rare, Slot::tete, xpMods(1.1)),
                  makeLoot("b", Rarity::rare, Slot::main, xpMods(1.1))};
  xp.equipped = {"a", "b"};
  // 1.21 lies under the cap and must come through unchanged.
  EXPECT_DOUBLE_EQ(Equipment::activeMods(xp).xpMult, 1.1 * 1.1);
  xp.inventory += setPieces("reliques_pere");  // 1.1 × 1.1 × 1.15 = 1.3915
  EXPECT_EQ(Equipment::activeMods(xp).xpMult, 1.25);
  // The same set also carries boss power, which has no cap.
  EXPECT_EQ(Equipment::activeMods(xp).bossPower, 2);

  Tovik gold;
  gold.inventory = setPieces("panoplie_marchand")
                   << makeLoot("c", Rarity::rare, Slot::talisman, goldMods(1.3));
  gold.equipped = {"c"};
  // The set's 1.3 times the worn 1.3 is 1.69, cut to 1.6.
  EXPECT_EQ(Equipment::activeMods(gold).goldMult, 1.6);

  // No lower bound.
  Tovik low;
  low.inventory = {makeLoot("d", Rarity::common, Slot::tete, xpMods(0.5))};
  low.equipped = {"d"};
  EXPECT_EQ(Equipment::activeMods(low).xpMult, 0.5);
}

TEST(Equipment, FoldsWornItemsOwnedSetsAndTheVocation) {
  ItemMods first;
  first.xpMult = 0;  // counts as absent
  first.archetypeXp = ArchetypeXp{"reunion", 1.3};
  first.statBonus = StatMap{{StatKey::love, 2}, {StatKey::chaos, -1}};
  first.energyRegen = 0;
  ItemMods second;
  second.archetypeXp = ArchetypeXp{"reunion", 1.5};
  second.statBonus = StatMap{{StatKey::love, 3}};
  second.bossPower = 1;

  Tovik t;
  // None of these pieces is listed in equipped, yet the set must still add 4 energy regeneration
  // and 6 chaos decay.
  t.inventory = setPieces("tenue_insomniaque");
  t.inventory << makeLoot("w1", Rarity::epic, Slot::tete, first)
              << makeLoot("w2", Rarity::epic, Slot::main, second)
              << makeLoot("unworn", Rarity::legendary, Slot::talisman, xpMods(1.2));
  // Lists the worn items against inventory order, with an id nobody owns between them; neither may
  // affect the total.
  t.equipped = {"w2", "ghost", "w1"};
  t.vocation = QStringLiteral("Paladin");  // gardien: energyRegen 2, bossPower 1

  // The XP multiplier stays at its default: the worn factor of 0 is ignored and the 1.2 belongs to
  // an item that is not worn.
  AggregatedMods expected;
  expected.archetypeXp = {{"reunion", 1.3 * 1.5}};
  expected.statBonus = {{StatKey::love, 5}, {StatKey::chaos, -1}};
  // One from the second item and one from the vocation.
  expected.bossPower = 2;
  expected.energyRegen = 4 + 2;
  expected.chaosDecayBonus = 6;
  EXPECT_EQ(Equipment::activeMods(t), expected);
  EXPECT_EQ(Equipment::equippedItems(t).size(), 2);
  EXPECT_EQ(Equipment::equippedItems(t).first().id, "w1");  // inventory order, not worn order

  t.vocation = QStringLiteral("inconnu");
  // An unknown vocation takes away only its own share: regeneration falls from 6 to the set's 4,
  // and boss power from 2 to the item's 1.
  expected.energyRegen = 4;
  expected.bossPower = 1;
  EXPECT_EQ(Equipment::activeMods(t), expected);
}

TEST(Equipment, EmptyInventoryGivesTheNeutralTotalPlusTheVocation) {
  Tovik t;
  EXPECT_EQ(Equipment::activeMods(t), AggregatedMods{});
  EXPECT_TRUE(Equipment::equippedItems(t).isEmpty());
  EXPECT_TRUE(Equipment::completedSets(t).isEmpty());
  EXPECT_TRUE(Equipment::autoEquip(t).isEmpty());
  // With nothing owned, the total shows the vocation's passive alone.
  t.vocation = QStringLiteral("erudit");
  AggregatedMods expected;
  expected.xpMult = 1.08;
  expected.chaosDecayBonus = 2;
  EXPECT_EQ(Equipment::activeMods(t), expected);
}

TEST(Equipment, CompletedSetsNeedEveryPieceAndComeSorted) {
  Tovik t;
  // The sets are added out of id order on purpose, to show that the result is sorted.
  t.inventory = setPieces("tenue_insomniaque") + setPieces("reliques_pere") + setPieces("panoplie_marchand");
  EXPECT_EQ(Equipment::completedSets(t),
            (QStringList{"panoplie_marchand", "reliques_pere", "tenue_insomniaque"}));
  // The last piece belongs to panoplie_marchand, so one missing piece is enough to drop that set.
  t.inventory.removeLast();
  EXPECT_EQ(Equipment::completedSets(t), (QStringList{"reliques_pere", "tenue_insomniaque"}));
  EXPECT_FALSE(Equipment::setBonus("inconnu").has_value());
}

TEST(Equipment, XpMultForAnArchetype) {
  AggregatedMods mods;
  mods.xpMult = 1.2;
  mods.archetypeXp = {{"sport", 1.5}};
  EXPECT_DOUBLE_EQ(Equipment::xpMultFor(mods, "sport"), 1.2 * 1.5);
  // An archetype without an entry uses a factor of 1.
  EXPECT_EQ(Equipment::xpMultFor(mods, "reunion"), 1.2);
}

TEST(Equipment, EffectiveStatsAddTheBonusesUnclamped) {
  ItemMods mods;
  mods.statBonus = StatMap{{StatKey::wisdom, -3}, {StatKey::energy, 5}};
  Tovik t;
  t.stats = Stats{10, 98, 1, 4, 0};
  t.inventory = {makeLoot("w", Rarity::rare, Slot::tete, mods)};
  t.equipped = {"w"};
  // Energy passes 100 and wisdom drops below 0, because limiting is left to the caller.
  EXPECT_EQ(Equipment::effectiveStats(t), (Stats{10, 103, -2, 4, 0}));
}

TEST(Equipment, ScoreWeighsRarityAndEveryModifier) {
  ItemMods all;
  all.xpMult = 1.1;
  all.archetypeXp = ArchetypeXp{"sport", 1.5};
  all.goldMult = 1.2;
  all.energyRegen = 2;
  all.bossPower = 1;
  all.chaosDecayBonus = 1;
  all.statBonus = StatMap{{StatKey::love, 1}, {StatKey::chaos, -3}};
  ItemMods power;
  power.bossPower = 4;
  ItemMods negative;
  negative.statBonus = StatMap{{StatKey::wisdom, -3}};
  // The epic row is 200 + 4 × 20, and the common row is 0 + 4 × 3. The last row adds one term per
  // kind of modifier, ending with 4 × (1 + 3) for the two stat bonuses.
  const struct {
    LootItem item;
    double score;
  } cases[] = {
      {makeLoot("x", Rarity::legendary), 300},
      {makeLoot("x", Rarity::epic, Slot::main, power), 280},
      {makeLoot("x", Rarity::common, Slot::main, negative), 12},
      {makeLoot("x", Rarity::rare, Slot::main, all), 100 + 20 + 60 + 30 + 6 + 20 + 5 + 16},
  };
  // Differences such as 1.1 - 1 are not exact in binary, so a small tolerance is needed.
  for (const auto& c : cases) EXPECT_NEAR(Equipment::score(c.item), c.score, 1e-9) << c.score;
}

TEST(Equipment, AutoEquipPicksTheBestPerSlotInSlotOrder) {
  ItemMods power;
  power.bossPower = 4;
  Tovik t;
  t.inventory = {makeLoot("talisman1", Rarity::rare, Slot::talisman),
                 makeLoot("epic", Rarity::epic, Slot::tete, power), makeLoot("slotless", Rarity::legendary),
                 makeLoot("talisman2", Rarity::rare, Slot::talisman),
                 makeLoot("legendary", Rarity::legendary, Slot::tete)};
  // For the head, 300 beats the epic item's 200 + 80. The two talismans tie at 100 and the earlier
  // wins. The head comes first although a talisman leads the inventory, and the empty main slot
  // adds nothing.
  EXPECT_EQ(Equipment::autoEquip(t), (QStringList{"legendary", "talisman1"}));
  // The choice is only returned; wearing it is up to the caller.
  EXPECT_TRUE(t.equipped.isEmpty());
}

TEST(Equipment, SlotLabelsShowTheRulesFrenchOrTheirEnglish) {
  const struct {
    Slot slot;
    const char* english;
  } cases[] = {{Slot::tete, "Head"}, {Slot::main, "Hand"}, {Slot::talisman, "Talisman"}};
  for (const auto& c : cases) {
    const auto label = [&](const char* language) {
      // The label has to be fetched inside the callback, while the requested language is in force.
      return Loc::withLanguage(QString::fromUtf8(language),
                               [&] { return Equipment::localizedSlotLabel(c.slot); });
    };
    // Ties the localised French to the fixed labels, so the two cannot drift apart unnoticed.
    EXPECT_EQ(label("fr"), Equipment::SLOT_LABEL().value(c.slot));
    EXPECT_EQ(label("en"), QString::fromUtf8(c.english));
  }
}

}  // namespace
