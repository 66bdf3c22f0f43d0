#pragma once
// The rest store as two steps of the kingdom's rebuild: it keeps the day's
// load, then judges the comeback bonus and notes the day's activity, paying
// through the character store handed in at binding.

#include "kingdom/core/kingdom_rebuild_steps.h"

class KingdomRestStore;

class KingdomRestStoreSteps final : public KingdomCapacityStep, public KingdomRestStep {
 public:
  explicit KingdomRestStoreSteps(KingdomRestStore& store) : store_(store) {}

  std::optional<Capacity::Assessment> assessment() const override;
  void setAssessment(const Capacity::Assessment& assessment) override;
  void setRewardStore(TovikStore* store) override;
  void creditRepriseIfEligible(const QString& todayDayKey) override;
  void noteActivity(const QString& dayKey) override;

 private:
  KingdomRestStore& store_;
};
