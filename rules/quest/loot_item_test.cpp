/*
 * Pins down the JSON form of items and of their modifiers: which members must be there, which raw
 * values are refused, and that encoding then decoding gives back an equal value. Most cases start
 * from one minimal item and change a single member with `with` or `without`, then check the path
 * that the decoder reports. A change to a member name or to an enum's raw value should show up
 * here before it reaches stored data.
 */
#include "rules/quest/loot_item.h"

#include <gtest/gtest.h>

#include "rules/quest/aggregated_mods.h"
#include "rules/quest/record_test_support.h"

namespace {

// Holds the six required members and one unknown member, `extra`. Decoding has to tolerate the
// unknown one, and encoding must not bring it back.
constexpr const char* kBareItem =
    R"({"id":"loot_1_0","name":"Café du Guerrier","emoji":"☕","rarity":"rare","effect":"Potion.",)"
    R"("templateId":"cafe_guerrier","extra":1})";

// Absent optionals must vanish from the output rather than appear as null, hence the exact list of
// names. The list is in alphabetical order, not in the order in which toJson sets the members.
TEST(LootItem, SixRequiredMembersAreAWholeItem) {
  const LootItem item = fromJson<LootItem>(Json::parse(kBareItem));
  EXPECT_FALSE(item.slot || item.mods || item.set || item.originMode);
  EXPECT_EQ(memberNames(toJson(item)),
            QStringList({"effect", "emoji", "id", "name", "rarity", "templateId"}));
}

// Raw values match by exact spelling, so a change of accent or of capital is enough to be refused.
// The expected path names the innermost member at fault, not the object that holds it.
TEST(LootItem, RefusesRawValuesThatAreNotExactly) {
  const QJsonValue json = Json::parse(kBareItem);
  EXPECT_EQ(decodeFailurePath<LootItem>(with(json, "slot", "tête")), "slot");
  EXPECT_EQ(decodeFailurePath<LootItem>(with(json, "slot", "Tete")), "slot");
  EXPECT_EQ(decodeFailurePath<LootItem>(with(json, "rarity", "Rare")), "rarity");
  EXPECT_EQ(decodeFailurePath<LootItem>(with(json, "mods", Json::parse(R"({"statBonus":{"Love":1}})"))),
            "mods.statBonus.Love");
  // The archetype is given and `mult` is not, so the path has to name the member that is absent.
  EXPECT_EQ(
      decodeFailurePath<LootItem>(with(json, "mods", Json::parse(R"({"archetypeXp":{"archetype":"x"}})"))),
      "mods.archetypeXp.mult");
}

// An item with `"mods":{}` and an item with no `mods` are two different values, and equality must
// tell them apart. Treating the empty object as absent would break the last check.
TEST(LootItem, EmptyModsArePresentAndDifferFromAbsentMods) {
  const LootItem withEmpty =
      fromJson<LootItem>(Json::parse(with(Json::parse(kBareItem), "mods", QJsonObject())));
  ASSERT_TRUE(withEmpty.mods.has_value());
  EXPECT_EQ(*withEmpty.mods, ItemMods{});
  EXPECT_NE(withEmpty, fromJson<LootItem>(Json::parse(kBareItem)));
}

// A single granted modifier yields an object with a single member; the others leave no zero or
// null behind.
TEST(ItemMods, EncodesOnlyTheModifiersGranted) {
  ItemMods mods;
  mods.statBonus = StatMap{{StatKey::strength, 2}};
  EXPECT_EQ(Json::serialize(toJson(mods)), QByteArray(R"({"statBonus":{"strength":2}})"));

  // Values are given by position, so this line depends on the order of the fields in ItemMods.
  // Setting each of them makes the round trip notice a modifier that one direction forgets.
  ItemMods full{1.1, ArchetypeXp{QStringLiteral("reunion"), 1.3}, 3, 1, StatMap{{StatKey::love, 1}}, 1.15, 2};
  EXPECT_EQ(fromJson<ItemMods>(toJson(full)), full);
}

// Unlike ItemMods, where an absent member means nothing granted, the totals are written out in
// full even when neutral. Removing an empty map is therefore a decoding failure and not a default.
TEST(AggregatedMods, EveryTotalIsRequiredEvenAnEmptyMap) {
  const QJsonValue neutral = toJson(AggregatedMods{});
  EXPECT_EQ(fromJson<AggregatedMods>(neutral), AggregatedMods{});
  EXPECT_EQ(decodeFailurePath<AggregatedMods>(without(neutral, "archetypeXp")), "archetypeXp");
  EXPECT_EQ(decodeFailurePath<AggregatedMods>(without(neutral, "statBonus")), "statBonus");

  // Goes through serialized bytes, not just through a QJsonValue, so fractions such as 1.3 and the
  // negative bonus must also survive being printed and parsed again.
  AggregatedMods totals{1.25, {{QStringLiteral("reunion"), 1.3}}, 3, 2, {{StatKey::chaos, -1}}, 1.6, 1};
  EXPECT_EQ(fromJson<AggregatedMods>(Json::parse(Json::serialize(toJson(totals)))), totals);
}

}  // namespace
