#pragma once
// The preferences in "preferences.json" of the config folder. Every change is
// written through at once (atomically), so nothing waits for a quit that may
// never come. A file that cannot be decoded is kept aside and the
// preferences start empty; loadProblem() says so.

#include <QMutex>
#include <QVariantMap>

#include "platform/paths/app_folders.h"
#include "platform/preferences/preferences.h"

class JsonFilePreferences : public Preferences {
  Q_OBJECT

 public:
  static constexpr const char* kFileName = "preferences.json";

  explicit JsonFilePreferences(const AppFolders& folders, QObject* parent = nullptr);
  explicit JsonFilePreferences(QString path, QObject* parent = nullptr);

  const QString& path() const { return path_; }
  const QString& loadProblem() const { return loadProblem_; }

  std::optional<QVariant> value(const QString& key) const override;
  bool set(const QString& key, const QVariant& value) override;
  void remove(const QString& key) override;
  QStringList keys() const override;

 private:
  void changeAndSave(const QString& key, const std::optional<QVariant>& stored);

  QString path_;
  QString loadProblem_;
  bool writable_ = true;
  mutable QMutex mutex_;
  QVariantMap values_;
};
