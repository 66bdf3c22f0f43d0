#pragma once
// The connect-a-source panels the user dismissed, for good: their keys,
// kept as one sorted list of texts in the preferences. A stored value of
// any other shape reads as nothing dismissed.

#include <QObject>
#include <QSet>
#include <QString>

#include "platform/preferences/preferences.h"

class KingdomZoneOnboardingDismissals : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kKey = "kingdom.zoneOnboarding.dismissed";

  explicit KingdomZoneOnboardingDismissals(Preferences& preferences, QObject* parent = nullptr);

  const QSet<QString>& dismissed() const { return dismissed_; }
  // Adds `key` and writes the whole set again, also when it held it already.
  void dismiss(const QString& key);

 signals:
  void dismissedChanged();

 private:
  Preferences& preferences_;
  QSet<QString> dismissed_;
};
