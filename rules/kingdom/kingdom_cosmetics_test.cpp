/*
 * Checks the cosmetics rules against the real catalog, so a changed row can change what is
 * expected here. Progress literals read as weekly bosses, campaigns, guild seasons, and most
 * expectations compare ids through one helper. The later tests cover the shape of items, their
 * texts by language, and how constructors and JSON decoding treat low values.
 */
#include "rules/kingdom/kingdom_cosmetics.h"

#include <gtest/gtest.h>

#include "rules/core/loc.h"
#include "rules/quest/record_test_support.h"

namespace {

using namespace KingdomCosmetics;

// Keeps the order of the items, so a comparison checks their order as well as which ones are
// there.
QStringList ids(const QList<Item>& items) {
  QStringList out;
  for (const Item& i : items) out.append(i.id);
  return out;
}

TEST(KingdomCosmetics, UnlocksFollowProgress) {
  const struct {
    const char* label;
    Progress progress;
    QStringList unlocked;
  } cases[] = {
      {"five bosses", {5, 0, 0}, {"mount_destrier", "mount_griffon"}},
      {"negative counts count as 0", {-4, -1, -9}, {}},
      {"one of each", {1, 1, 1}, {"pet_chouette", "deco_statue"}},
  };
  // Five bosses pass the thresholds 2 and 4 but not 6, hence two mounts in the first case.
  for (const auto& c : cases) EXPECT_EQ(ids(unlocked(c.progress)), c.unlocked) << c.label;
  // 16, 3 and 1 are the highest thresholds of the three metrics, so this progress unlocks all
  // eleven rows.
  EXPECT_EQ(unlocked({16, 3, 1}).size(), 11);

  // Progress is the count over the threshold, 5 of 6 here; 9 bosses for a threshold of 2 stop at
  // 1.
  EXPECT_DOUBLE_EQ(fraction(*item("mount_mode_heroicPapa"), {5, 0, 0}), 5.0 / 6.0);
  EXPECT_DOUBLE_EQ(fraction(*item("mount_destrier"), {9, 0, 0}), 1.0);
}

TEST(KingdomCosmetics, NewlyUnlockedKeepsCatalogOrder) {
  // Bosses go from 1 to 2 and campaigns from 0 to 1, so each metric crosses exactly one threshold.
  EXPECT_EQ(ids(newlyUnlocked({1, 0, 0}, {2, 1, 0})), QStringList({"mount_destrier", "deco_statue"}));
  EXPECT_TRUE(newlyUnlocked({2, 1, 0}, {2, 1, 0}).isEmpty());
  // Going down never returns an item, locked or not.
  EXPECT_TRUE(newlyUnlocked({16, 3, 1}, {1, 0, 0}).isEmpty());
}

TEST(KingdomCosmetics, CatalogShape) {
  EXPECT_EQ(ids(catalog(Kind::pet)), QStringList({"pet_chouette"}));
  EXPECT_EQ(ids(catalog(Kind::decoration)), QStringList({"deco_statue", "deco_obelisque"}));
  for (const Item& i : catalog()) {
    if (i.kind == Kind::mount) {
      EXPECT_EQ(i.walkSheetName, i.spriteName + "_walk_4dir") << i.id.toStdString();
      EXPECT_DOUBLE_EQ(i.movementSpeedMultiplier, 1.1) << i.id.toStdString();
    } else {
      EXPECT_EQ(i.walkSheetName, std::nullopt) << i.id.toStdString();
      EXPECT_DOUBLE_EQ(i.movementSpeedMultiplier, 1.0) << i.id.toStdString();
    }
  }
  // Ids are matched in their exact letter case.
  EXPECT_EQ(item("Mount_Destrier"), std::nullopt);
  EXPECT_EQ(unlockReceiptID("pet_chouette"), "cosmetic:pet_chouette");
}

TEST(KingdomCosmetics, TextsAreReadInTheCurrentLanguage) {
  const Item statue = *item("deco_statue");
  EXPECT_EQ(statue.name, QString::fromUtf8("Statue du Héros"));
  EXPECT_EQ(statue.story, QString::fromUtf8("Pour avoir mené une première campagne à sa fin."));
  // A language without a table falls back on the French text.
  EXPECT_EQ(Loc::withLanguage(QStringLiteral("de"), [] { return item("deco_statue")->name; }), statue.name);
}

TEST(KingdomCosmetics, ClampingConstructorsAndRequirementJson) {
  // The constructors raise low values: a threshold of 0 becomes 1, a speed of 0.5 becomes 1.0.
  EXPECT_EQ(Requirement(Metric::campaignsCompleted, 0).threshold, 1);
  EXPECT_DOUBLE_EQ(Item("x", Kind::pet, "", "", "", std::nullopt, 0.5, {}).movementSpeedMultiplier, 1.0);

  // Decoding does not raise the threshold, so 0 survives, and the fraction must then be 1 even
  // with no progress, where 0 / 0 would give no number.
  const auto read = fromJson<Requirement>(Json::parse(R"({"metric":"campaignsCompleted","threshold":0})"));
  EXPECT_EQ(read.threshold, 0);
  Item pet = *item("pet_chouette");
  pet.requirement = read;
  EXPECT_DOUBLE_EQ(fraction(pet, {}), 1.0);

  const Requirement r(Metric::guildSeasonsCompleted, 3);
  EXPECT_EQ(fromJson<Requirement>(toJson(r)), r);
  // An unknown metric and an absent threshold both fail to decode, and the path names the key
  // concerned.
  EXPECT_EQ(decodeFailurePath<Requirement>(R"({"metric":"seasons","threshold":1})"), "metric");
  EXPECT_EQ(decodeFailurePath<Requirement>(R"({"metric":"campaignsCompleted"})"), "threshold");
}

}  // namespace
