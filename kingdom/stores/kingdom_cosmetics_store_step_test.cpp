#include "kingdom/stores/kingdom_cosmetics_store_step.h"

#include <gtest/gtest.h>

#include "data/testing/store_test_bed.h"
#include "kingdom/stores/kingdom_campaign_chronicle_store.h"
#include "kingdom/stores/kingdom_campaign_store.h"
#include "kingdom/stores/kingdom_cosmetics_store.h"

namespace {

Campaigns::Campaign campaign(const char* id, WorldQuests::Realm realm, Campaigns::Campaign::Status status) {
  Campaigns::Campaign c;
  c.id = QString::fromUtf8(id);
  c.title = c.id;
  c.realm = realm;
  c.status = status;
  c.createdAt = Instant::fromUnixSeconds(0);
  return c;
}

TEST(KingdomCosmeticsStoreStep, CountsTheCompletedCampaignsAndTheSeasonsAndRecordsWhatTheyUnlock) {
  StoreTestBed bed;
  KingdomCampaignChronicleStore chronicle(bed.folders, bed.clock);
  KingdomCampaignStore campaigns(bed.folders, bed.clock, chronicle);
  using Status = Campaigns::Campaign::Status;
  ASSERT_TRUE(campaigns.createCampaign(campaign("running", WorldQuests::Realm::personal, Status::active), bed.clock.now()));
  ASSERT_TRUE(campaigns.createCampaign(campaign("won", WorldQuests::Realm::family, Status::completed), bed.clock.now()));
  ASSERT_TRUE(campaigns.createCampaign(campaign("asleep", WorldQuests::Realm::tickets, Status::dormant), bed.clock.now()));
  KingdomCosmeticsStore store(bed.folders, bed.clock);
  QStringList recorded;
  store.setRecordUnlock([&recorded](const QString& receipt) {
    recorded << receipt;
    return true;
  });

  KingdomCosmeticsStoreStep step(store, {nullptr, &campaigns, [] { return qint64(1); }});
  step.refreshFromStores();
  EXPECT_EQ(store.progress(), KingdomCosmetics::Progress(0, 1, 1));
  EXPECT_TRUE(recorded.contains(KingdomCosmetics::unlockReceiptID(QStringLiteral("pet_chouette"))));
  EXPECT_TRUE(recorded.contains(KingdomCosmetics::unlockReceiptID(QStringLiteral("deco_statue"))));

  KingdomCosmeticsStoreStep bare(store, {});
  bare.refreshFromStores();
  EXPECT_EQ(store.progress(), KingdomCosmetics::Progress(0, 0, 0)) << "without sources nothing is counted";
}

TEST(KingdomCosmeticsStoreStep, AGuildSeasonCountsOnceItsBossIsSlain) {
  GuildBoard board;
  for (const bool slain : {true, false, true}) {
    GuildBoard::ChronicleItem item;
    item.slain = slain;
    board.chronicle.append(item);
  }
  EXPECT_EQ(KingdomCosmeticsStoreStep::slainGuildSeasons(board), 2);
  EXPECT_EQ(KingdomCosmeticsStoreStep::slainGuildSeasons(GuildBoard{}), 0);
  EXPECT_EQ(KingdomCosmeticsStoreStep::slainGuildSeasons(std::nullopt), 0) << "no board loaded yet";
}

}  // namespace
