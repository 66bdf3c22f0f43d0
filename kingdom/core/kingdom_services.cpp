/*
 * Passes each call of the rebuild's world-quest step straight to the wrapped store, so the board's
 * state stays in that store. The step holds only a reference, so the store must outlive it.
 */
#include "kingdom/core/kingdom_services.h"

#include "data/world_quests_store.h"

void KingdomWorldQuestsStoreStep::setRewardStore(TovikStore* store) { store_.setRewardStore(store); }

std::optional<WorldQuests::DailyBoard> KingdomWorldQuestsStoreStep::board() const { return store_.board(); }

void KingdomWorldQuestsStoreStep::ensureBoard(const QString& dayKey,
                                              const WorldQuests::Candidates& candidates,
                                              qint64 maxObjectives) {
  store_.ensureBoard(dayKey, candidates, maxObjectives);
}

void KingdomWorldQuestsStoreStep::applyEvaluation(const WorldQuestsStore::PresentState& present) {
  store_.applyEvaluation(present);
}
