#pragma once
// The shared key-value store as "cloud-kv.json" in the data folder, a file
// that a sync tool may carry between machines and that other programs may
// edit.
//
// One instance per process is the only writer of the file: every thread's
// changes go through it, each change is saved at once (atomically), and
// changes made by concurrent threads are saved together, so no thread's key
// is ever dropped by another's write. The file is watched: when it changes
// and the change is not one of our own writes, the keys whose values differ
// from what we last knew the file to hold are taken into memory and
// announced with externalChange. Before each write the file is checked the
// same way, so an outside change is taken in rather than written over (a key
// changed both here and outside before our save ends with the outside value).
// A file that cannot be decoded is kept aside, never overwritten. The watch
// runs on the thread that created the store; the values may be used from any.

#include <QFileSystemWatcher>
#include <QMutex>
#include <QVariantMap>

#include "platform/cloud_kv/cloud_key_value_store.h"
#include "platform/paths/app_folders.h"

class FileCloudKeyValueStore : public CloudKeyValueStore {
  Q_OBJECT

 public:
  static constexpr const char* kFileName = "cloud-kv.json";

  explicit FileCloudKeyValueStore(const AppFolders& folders, QObject* parent = nullptr);
  explicit FileCloudKeyValueStore(QString path, QObject* parent = nullptr);

  const QString& path() const { return path_; }
  const QString& loadProblem() const { return loadProblem_; }

  std::optional<QVariant> value(const QString& key) const override;
  bool set(const QString& key, const QVariant& value) override;
  void remove(const QString& key) override;
  QStringList keys() const override;
  bool synchronize() override;

 private:
  struct Outcome {
    QStringList outsideKeys;
    QString writeError;
  };

  void change(const QString& key, const std::optional<QVariant>& stored);
  // Takes in outside changes, then saves when memory is ahead of `generation`.
  // Needs fileMutex_.
  Outcome syncLocked(quint64 generation);
  QStringList takeInOutsideChanges(bool aboutToWrite, QString* error);
  void announce(const Outcome& outcome);
  void fileTouched();

  QString path_;
  QString loadProblem_;

  mutable QMutex mutex_;  // guards values_ and generation_
  QVariantMap values_;
  quint64 generation_ = 0;  // counts local changes

  QMutex fileMutex_;  // held for every read and write of the file
  bool writable_ = true;
  QVariantMap fileValues_;  // what the file held when we last read or wrote it
  QByteArray fileBytes_;
  quint64 savedGeneration_ = 0;

  QFileSystemWatcher watcher_;
};
