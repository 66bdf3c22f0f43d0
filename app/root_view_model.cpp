/*
 * Answers from the stored flag and the skip setting which content is shown. finish() writes the
 * flag but leaves the answer alone, so it changes only at closeOnboarding() or the next appear().
 */
#include "app/root_view_model.h"

RootViewModel::RootViewModel(Preferences& preferences, bool skipOnboarding)
    : preferences_(preferences), skip_(skipOnboarding), showOnboarding_(!skipOnboarding && !onboarded()) {}

bool RootViewModel::skipOnboarding(const QProcessEnvironment& environment) {
  return environment.contains(QStringLiteral("KELVARA_SKIP_ONBOARDING")) &&
         environment.value(QStringLiteral("KELVARA_SKIP_ONBOARDING")) == QLatin1String("1");
}

bool RootViewModel::onboarded() const {
  return preferences_.boolValue(QString::fromLatin1(kOnboardedKey)).value_or(false);
}

void RootViewModel::appear() {
  // Tested before the preference: a skipped run stays on the home even when the flag was never
  // stored.
  if (skip_) {
    showOnboarding_ = false;
    return;
  }
  showOnboarding_ = !onboarded();
}

void RootViewModel::finish() { preferences_.set(QString::fromLatin1(kOnboardedKey), true); }
