#pragma once
// Watches folders for files written, moved in, moved out or removed (Linux
// inotify). Unlike QFileSystemWatcher's folder watch it also sees a file
// rewritten in place, and it reports a write once, when the file is closed.

#include <QHash>
#include <QObject>
#include <QStringList>

class QSocketNotifier;

class FolderWatch : public QObject {
  Q_OBJECT
 public:
  explicit FolderWatch(QObject* parent = nullptr);
  ~FolderWatch() override;

  // Watches exactly these folders from now on.
  void setFolders(const QStringList& folders);
  QStringList folders() const { return byPath_.keys(); }
  // Every folder asked for is watched: none could not be (no inotify, the
  // system's limit of watches reached, a folder gone).
  bool watchesAll() const { return fd_ >= 0 && missed_ == 0; }

 signals:
  void folderChanged(const QString& folder);

 private:
  void readEvents();

  int fd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
  QHash<QString, int> byPath_;
  QHash<int, QString> byWatch_;
  qsizetype missed_ = 0;
};
