#pragma once
// The process-wide kingdom stores, made once and handed to the coordinator
// and the kingdom's root view. The stores are owned elsewhere and outlive
// both. A step left absent is skipped by every rebuild; each feature's store
// joins here when it exists.

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include "kingdom/core/kingdom_rebuild_steps.h"

class KingdomActorIdentityStore;
class KingdomQuestBoardSeenStore;
class KingdomTerritoryOverrideStore;
class VigilService;
class WorldBossService;
class WorldQuestsStore;

struct KingdomServices {
  KingdomTerritoryOverrideStore& territoryOverrides;
  KingdomActorIdentityStore& identity;
  // The offers the contract board has shown; none seen while absent.
  KingdomQuestBoardSeenStore* questBoardSeen = nullptr;

  // Reward stores handed the character store at binding, besides the steps'.
  WorldBossService* worldBoss = nullptr;
  VigilService* vigil = nullptr;

  // The rebuild's steps, in the order it calls them.
  KingdomCapacityStep* capacity = nullptr;
  KingdomWorldQuestStep* worldQuests = nullptr;
  KingdomRestStep* rest = nullptr;
  KingdomCampaignStep* campaigns = nullptr;
  KingdomWeeklyBossStep* weeklyBoss = nullptr;
  KingdomCosmeticsStep* cosmetics = nullptr;
  KingdomJourneyStep* journey = nullptr;
  KingdomInhabitantStep* inhabitants = nullptr;
};

// Today's board of the world-quest store as the rebuild's step.
class KingdomWorldQuestsStoreStep final : public KingdomWorldQuestStep {
 public:
  explicit KingdomWorldQuestsStoreStep(WorldQuestsStore& store) : store_(store) {}

  void setRewardStore(TovikStore* store) override;
  std::optional<WorldQuests::DailyBoard> board() const override;
  void ensureBoard(const QString& dayKey, const WorldQuests::Candidates& candidates,
                   qint64 maxObjectives) override;
  void applyEvaluation(const WorldQuestsStore::PresentState& present) override;

 private:
  WorldQuestsStore& store_;
};
