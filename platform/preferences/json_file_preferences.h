#pragma once
// The preferences in "preferences.json" of the config folder, a file the user
// may edit by hand and other programs may write (kelvara-dev backend-setup)
// while the app runs. Every change is written through at once, changing only
// the keys the app changed on the file as it is on disk then
// (WatchedValueFile), so nothing waits for a quit that may never come and
// nothing written outside is lost. An outside change is picked up by the
// file's watch and announced through changed(key), once per key whose value
// changed, on the thread that made the preferences; a file that cannot be
// decoded then changes nothing and is reported in the log. A file that cannot
// be decoded at the start is kept aside and the preferences start empty;
// one over the size limit keeps the settings the app knows first
// (KnownSettings), then what else fits (ValueFile::load); loadProblem() says
// so, and the log.
//
// A value whose text is over ValueFile::kLargestValue is refused: one
// runaway value must never take the file past the size where it is set aside.
// So is a value that would take the whole file there: nothing changes.

#include <QMutex>
#include <QVariantMap>

#include "platform/paths/app_folders.h"
#include "platform/preferences/preferences.h"
#include "platform/preferences/watched_value_file.h"

class JsonFilePreferences : public Preferences {
  Q_OBJECT

 public:
  static constexpr const char* kFileName = "preferences.json";

  explicit JsonFilePreferences(const AppFolders& folders, QObject* parent = nullptr);
  explicit JsonFilePreferences(QString path, QObject* parent = nullptr);

  const QString& path() const { return file_.path(); }
  const QString& loadProblem() const { return file_.loadProblem(); }
  // The copies of the file kept aside at the start: none, or the one.
  QList<KeptAside> keptAside() const {
    return file_.keptAside() ? QList<KeptAside>{*file_.keptAside()} : QList<KeptAside>();
  }

  std::optional<QVariant> value(const QString& key) const override;
  bool set(const QString& key, const QVariant& value) override;
  void remove(const QString& key) override;
  QStringList keys() const override;

 private:
  // False, with nothing changed, when the file would grow too large.
  bool changeAndSave(const QString& key, const std::optional<QVariant>& stored);
  void fileTouched();
  // Takes the outside changes of `sync` into memory; needs mutex_.
  QStringList takeIn(const ValueFileSync& sync);
  void announce(const QStringList& outsideKeys, const ValueFileSync& sync);

  mutable QMutex mutex_;  // guards values_ and file_
  QVariantMap values_;
  WatchedValueFile file_;
};
