/*
 * A map and its mutex take the place of the file, so values last only as long as the object.
 */
#pragma once
// Preferences held in memory only, for tests.

#include <QMutex>
#include <QVariantMap>

#include "platform/preferences/preferences.h"

class MemoryPreferences : public Preferences {
  Q_OBJECT

 public:
  using Preferences::Preferences;

  std::optional<QVariant> value(const QString& key) const override;
  bool set(const QString& key, const QVariant& value) override;
  void remove(const QString& key) override;
  QStringList keys() const override;

 private:
  // Mutable because the const readers lock it too.
  mutable QMutex mutex_;
  QVariantMap values_;
};
