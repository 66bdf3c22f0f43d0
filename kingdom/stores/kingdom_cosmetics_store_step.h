#pragma once
// The cosmetics store as a step of every rebuild: its progress counted anew
// from the weekly bosses, the completed campaigns and the slain guild
// seasons, which records the unlocks they bring.

#include <functional>
#include <optional>

#include "kingdom/core/kingdom_rebuild_steps.h"
#include "services/guild/guild_board.h"

class KingdomCampaignStore;
class KingdomCosmeticsStore;
class KingdomWeeklyBossStore;

class KingdomCosmeticsStoreStep final : public KingdomCosmeticsStep {
 public:
  struct Counts {
    const KingdomWeeklyBossStore* weeklyBoss = nullptr;
    const KingdomCampaignStore* campaigns = nullptr;
    std::function<qint64()> guildSeasonsCompleted;  // none: no season counted
  };

  KingdomCosmeticsStoreStep(KingdomCosmeticsStore& store, Counts counts)
      : store_(store), counts_(std::move(counts)) {}

  // The guild's seasons completed: those of the board's chronicle whose boss
  // was slain; none before a board was loaded.
  static qint64 slainGuildSeasons(const std::optional<GuildBoard>& board);

  void setRewardStore(TovikStore* store) override;
  void refreshFromStores() override;

 private:
  KingdomCosmeticsStore& store_;
  Counts counts_;
};
