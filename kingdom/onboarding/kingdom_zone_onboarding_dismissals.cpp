/*
 * Loads the dismissed keys once at construction, then answers from memory and writes the set
 * through on each dismissal.
 */
#include "kingdom/onboarding/kingdom_zone_onboarding_dismissals.h"

#include <QStringList>
#include <algorithm>

#include "rules/core/text.h"

namespace {

QString key() { return QString::fromLatin1(KingdomZoneOnboardingDismissals::kKey); }

}  // namespace

KingdomZoneOnboardingDismissals::KingdomZoneOnboardingDismissals(Preferences& preferences, QObject* parent)
    : QObject(parent), preferences_(preferences) {
  const QStringList stored = preferences.stringListValue(key()).value_or(QStringList());
  dismissed_ = QSet<QString>(stored.cbegin(), stored.cend());
}

void KingdomZoneOnboardingDismissals::dismiss(const QString& dismissalKey) {
  dismissed_.insert(dismissalKey);
  // Emitted before the write: a directly connected slot sees the new key in dismissed(), but not
  // yet in the preferences.
  emit dismissedChanged();
  QStringList sorted(dismissed_.cbegin(), dismissed_.cend());
  // QSet has no fixed order; sorting makes equal sets store equal lists.
  std::sort(sorted.begin(), sorted.end(), Text::scalarLess);
  preferences_.set(key(), sorted);
}
