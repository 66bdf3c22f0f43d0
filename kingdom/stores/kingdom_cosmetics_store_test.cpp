#include "kingdom/stores/kingdom_cosmetics_store.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

#include "data/testing/store_test_bed.h"
#include "data/tovik_store.h"

namespace {

const QString kCosmeticsFile = QString::fromLatin1(KingdomCosmeticsStore::kFileName);

// Four bosses unlock the destrier and the griffon, one season the owl, one
// campaign the statue; the other mounts and the obelisk stay locked.
const KingdomCosmetics::Progress kEarned{4, 1, 1};

WeeklyBoss::Boss boss(bool defeated) {
  WeeklyBoss::Boss b;
  b.objectives = {WeeklyBoss::Objective(QStringLiteral("o"), QStringLiteral("O"), 10, defeated, false)};
  return b;
}

struct KingdomCosmeticsStoreTest : ::testing::Test {
  StoreTestBed bed;
  std::unique_ptr<KingdomCosmeticsStore> open() {
    auto store = std::make_unique<KingdomCosmeticsStore>(bed.folders, bed.clock);
    store->setRecordUnlock([](const QString&) { return true; });
    return store;
  }
  QJsonObject onDisk() const { return Json::parse(bed.readFile(kCosmeticsFile)).toObject(); }
};

TEST_F(KingdomCosmeticsStoreTest, ChoosesOnlyUnlockedItemsOfTheirKindAndDismountsOnTheSameChoice) {
  struct Case {
    const char* name;
    std::optional<QString> start;
    std::optional<QString> chosen;
    std::optional<QString> ridden;
  };
  const QString destrier = QStringLiteral("mount_destrier");
  const Case cases[] = {
      {"an unlocked mount is ridden", std::nullopt, destrier, destrier},
      {"the ridden mount again dismounts", destrier, destrier, std::nullopt},
      {"another mount replaces it", destrier, QStringLiteral("mount_griffon"), QStringLiteral("mount_griffon")},
      {"a pet's id is no mount", destrier, QStringLiteral("pet_chouette"), destrier},
      {"a decoration's id is no mount", destrier, QStringLiteral("deco_statue"), destrier},
      {"a locked mount", destrier, QStringLiteral("mount_mode_comic"), destrier},
      {"an unknown id", destrier, QStringLiteral("mount_licorne"), destrier},
      {"none clears it", destrier, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    auto store = open();
    store->updateProgress(kEarned);
    store->setMount(std::nullopt);
    if (c.start) store->setMount(c.start);
    store->setMount(c.chosen);
    EXPECT_EQ(store->equippedMountID(), c.ridden) << c.name;
  }

  auto store = open();
  store->updateProgress(kEarned);
  store->setPet(QStringLiteral("mount_destrier"));
  EXPECT_EQ(store->equippedPetID(), std::nullopt);
  store->setPet(QStringLiteral("pet_chouette"));
  EXPECT_EQ(store->equippedPetID(), QStringLiteral("pet_chouette"));
  store->setPet(QStringLiteral("pet_chouette"));
  EXPECT_EQ(store->equippedPetID(), std::nullopt);
}

TEST_F(KingdomCosmeticsStoreTest, WritesTheChoicesWithoutNullsAndTheDecorationsSorted) {
  auto store = open();
  store->updateProgress({4, 3, 0});
  QSignalSpy changed(store.get(), &KingdomCosmeticsStore::choicesChanged);
  store->toggleDecoration(QStringLiteral("deco_statue"));
  store->toggleDecoration(QStringLiteral("deco_obelisque"));
  EXPECT_EQ(Json::serialize(onDisk()), QByteArray(R"({"placedDecorationIDs":["deco_obelisque","deco_statue"]})"));

  store->setMount(QStringLiteral("mount_griffon"));
  EXPECT_EQ(onDisk().value(QStringLiteral("equippedMountID")).toString(), QStringLiteral("mount_griffon"));
  EXPECT_FALSE(onDisk().contains(QStringLiteral("equippedPetID")));

  // Twice the same decoration: the set as it was, written both times.
  store->toggleDecoration(QStringLiteral("deco_statue"));
  store->toggleDecoration(QStringLiteral("deco_statue"));
  EXPECT_EQ(changed.count(), 5);
  EXPECT_EQ(onDisk().value(QStringLiteral("placedDecorationIDs")).toArray().size(), 2);
  store->toggleDecoration(QStringLiteral("deco_unknown"));
  EXPECT_EQ(changed.count(), 5);

  auto reopened = open();
  EXPECT_EQ(reopened->equippedMountID(), QStringLiteral("mount_griffon"));
  EXPECT_EQ(reopened->placedDecorationIDs(), (QSet<QString>{"deco_statue", "deco_obelisque"}));
}

TEST_F(KingdomCosmeticsStoreTest, ShowsStoredChoicesOnlyWhileTheirItemsAreUnlocked) {
  bed.writeFile(kCosmeticsFile,
                R"({"equippedMountID":"mount_griffon","equippedPetID":null,)"
                R"("placedDecorationIDs":["deco_obelisque","deco_statue","deco_statue","deco_gone"]})");
  auto store = open();
  // Nothing counted yet: every item is locked, the choices are kept.
  EXPECT_EQ(store->equippedMount(), std::nullopt);
  EXPECT_TRUE(store->placedDecorations().isEmpty());
  EXPECT_EQ(store->placedDecorationIDs().size(), 3);

  store->updateProgress({4, 1, 0});
  ASSERT_TRUE(store->equippedMount());
  EXPECT_EQ(store->equippedMount()->id, QStringLiteral("mount_griffon"));
  ASSERT_EQ(store->placedDecorations().size(), 1);
  EXPECT_EQ(store->placedDecorations().first().id, QStringLiteral("deco_statue"));

  store->updateProgress({3, 1, 0});
  EXPECT_EQ(store->equippedMount(), std::nullopt);
  EXPECT_EQ(store->equippedMountID(), QStringLiteral("mount_griffon"));
}

TEST_F(KingdomCosmeticsStoreTest, AFileThatDoesNotDecodeIsKeptAsideInsteadOfOverwritten) {
  const QByteArray files[] = {R"({"equippedMountID":"mount_griffon"})", R"({"placedDecorationIDs":"deco"})",
                              "{not json"};
  for (const QByteArray& bytes : files) {
    StoreTestBed local;
    local.writeFile(kCosmeticsFile, bytes);
    KingdomCosmeticsStore store(local.folders, local.clock);
    EXPECT_EQ(store.equippedMountID(), std::nullopt) << bytes.constData();
    EXPECT_TRUE(store.placedDecorationIDs().isEmpty());
    EXPECT_FALSE(store.lastProblem().isEmpty());
    ASSERT_EQ(local.keptAside(kCosmeticsFile).size(), 1) << bytes.constData();

    store.updateProgress(kEarned);
    store.setMount(QStringLiteral("mount_destrier"));
    EXPECT_EQ(Json::parse(local.readFile(kCosmeticsFile)).toObject().value(QStringLiteral("equippedMountID")),
              QJsonValue(QStringLiteral("mount_destrier")));
    EXPECT_EQ(local.keptAside(kCosmeticsFile).size(), 1);
  }

  bed.writeFile(kCosmeticsFile, R"({"placedDecorationIDs":[]})");
  auto store = open();
  EXPECT_TRUE(store->lastProblem().isEmpty());
  EXPECT_TRUE(bed.keptAside(kCosmeticsFile).isEmpty());
}

TEST_F(KingdomCosmeticsStoreTest, OffersEachUnlockReceiptUntilTheCharacterStoreTakesIt) {
  KingdomCosmeticsStore store(bed.folders, bed.clock);
  QStringList offered;
  bool accept = false;
  store.setRecordUnlock([&](const QString& receipt) {
    offered.append(receipt);
    return accept;
  });
  QSignalSpy progressed(&store, &KingdomCosmeticsStore::progressChanged);

  store.updateProgress({2, 0, 1});
  store.updateProgress({2, 0, 1});
  EXPECT_EQ(progressed.count(), 1);
  EXPECT_EQ(offered, (QStringList{"cosmetic:mount_destrier", "cosmetic:pet_chouette", "cosmetic:mount_destrier",
                                  "cosmetic:pet_chouette"}));

  accept = true;
  offered.clear();
  store.updateProgress({2, 0, 1});
  store.updateProgress({2, 1, 1});
  EXPECT_EQ(offered, (QStringList{"cosmetic:mount_destrier", "cosmetic:pet_chouette", "cosmetic:deco_statue"}));
}

TEST_F(KingdomCosmeticsStoreTest, RecordsUnlocksInTheCharacterRecordOnlyOnceItIsHandedIn) {
  KingdomCosmeticsStore store(bed.folders, bed.clock);
  auto tovik = std::make_unique<TovikStore>(bed.folders, bed.cloud, bed.scheduler, bed.clock);
  store.updateProgress({0, 1, 0});
  EXPECT_TRUE(tovik->payload()->cosmeticRewardReceiptIDs.isEmpty());

  store.setTovikStore(tovik.get());
  store.updateProgress({0, 1, 0});
  EXPECT_EQ(tovik->payload()->cosmeticRewardReceiptIDs, QStringList{"cosmetic:deco_statue"});

  // Gone: the receipt of a new unlock waits instead of failing.
  tovik.reset();
  store.updateProgress({2, 1, 0});
}

TEST(KingdomCosmeticsStoreCount, CountsTheDefeatedBossesOfTheChronicleAndTheCurrentOne) {
  EXPECT_EQ(KingdomCosmeticsStore::countProgress({boss(true), boss(false)}, boss(true), 3, 1),
            KingdomCosmetics::Progress(2, 3, 1));
  EXPECT_EQ(KingdomCosmeticsStore::countProgress({boss(true)}, boss(false), 0, 0),
            KingdomCosmetics::Progress(1, 0, 0));
  EXPECT_EQ(KingdomCosmeticsStore::countProgress({}, std::nullopt, 0, 0), KingdomCosmetics::Progress());
}

}  // namespace
