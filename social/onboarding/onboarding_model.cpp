#include "social/onboarding/onboarding_model.h"

#include "data/quest_store.h"
#include "data/tovik_store.h"

OnboardingModel::OnboardingModel(Preferences& preferences, CloudKeyValueStore& cloud, TovikStore& character,
                                 QObject* parent)
    : QObject(parent),
      preferences_(preferences),
      cloud_(cloud),
      character_(character),
      rpgMode_(QuestStore::syncedMode(preferences, cloud)) {}

bool OnboardingModel::advance() {
  const auto next = OnboardSteps::next(step_);
  if (!next) return false;
  if (step_ == OnboardStep::persona) {
    if (!personaComplete()) return false;
    character_.setIdentity(tovikName_.trimmed(), pronoun_, *vocationRole_, rpgMode_);
  }
  step_ = *next;
  emit changed();
  return true;
}

bool OnboardingModel::retreat() {
  const auto previous = OnboardSteps::previous(step_);
  if (!previous) return false;
  step_ = *previous;
  emit changed();
  return true;
}

void OnboardingModel::setRpgMode(RPGMode mode) {
  QuestStore::setSyncedMode(preferences_, cloud_, mode);
  rpgMode_ = mode;
  emit changed();
}

void OnboardingModel::setTovikName(const QString& name) {
  if (name == tovikName_) return;
  tovikName_ = name;
  emit changed();
}

void OnboardingModel::setPronoun(const QString& pronoun) {
  if (pronoun == pronoun_) return;
  pronoun_ = pronoun;
  emit changed();
}

void OnboardingModel::setVocationRole(VocationRole role) {
  if (vocationRole_ == role) return;
  vocationRole_ = role;
  emit changed();
}

// QString::trimmed drops spaces, tabs and line breaks alike.
bool OnboardingModel::personaComplete() const {
  return !tovikName_.trimmed().isEmpty() && vocationRole_.has_value();
}
