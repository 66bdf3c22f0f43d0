#include "kingdom/panels/kingdom_rest_store_steps.h"

#include "kingdom/panels/kingdom_rest_store.h"

std::optional<Capacity::Assessment> KingdomRestStoreSteps::assessment() const { return store_.assessment(); }

void KingdomRestStoreSteps::setAssessment(const Capacity::Assessment& assessment) {
  store_.setAssessment(assessment);
}

void KingdomRestStoreSteps::setRewardStore(TovikStore* store) { store_.setTovikStore(store); }

void KingdomRestStoreSteps::creditRepriseIfEligible(const QString& todayDayKey) {
  store_.creditRepriseIfEligible(todayDayKey);
}

void KingdomRestStoreSteps::noteActivity(const QString& dayKey) { store_.noteActivity(dayKey); }
