#include "kingdom/stores/kingdom_cosmetics_store_step.h"

#include <algorithm>

#include "kingdom/stores/kingdom_campaign_store.h"
#include "kingdom/stores/kingdom_cosmetics_store.h"
#include "kingdom/weeklyboss/kingdom_weekly_boss_store.h"

qint64 KingdomCosmeticsStoreStep::slainGuildSeasons(const std::optional<GuildBoard>& board) {
  if (!board) return 0;
  return std::count_if(board->chronicle.cbegin(), board->chronicle.cend(),
                       [](const GuildBoard::ChronicleItem& item) { return item.slain; });
}

void KingdomCosmeticsStoreStep::setRewardStore(TovikStore* store) { store_.setTovikStore(store); }

void KingdomCosmeticsStoreStep::refreshFromStores() {
  QList<WeeklyBoss::Boss> chronicle;
  std::optional<WeeklyBoss::Boss> current;
  if (counts_.weeklyBoss) {
    for (const WeeklyBossChronicleEntry& entry : counts_.weeklyBoss->chronicle()) chronicle.append(entry.boss);
    current = counts_.weeklyBoss->boss();
  }
  qint64 campaignsCompleted = 0;
  if (counts_.campaigns) {
    for (const Campaigns::Campaign& campaign : counts_.campaigns->campaigns()) {
      if (campaign.status == Campaigns::Campaign::Status::completed) ++campaignsCompleted;
    }
  }
  const qint64 seasons = counts_.guildSeasonsCompleted ? counts_.guildSeasonsCompleted() : 0;
  store_.updateProgress(KingdomCosmeticsStore::countProgress(chronicle, current, campaignsCompleted, seasons));
}
