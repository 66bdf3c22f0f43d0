#pragma once
// Watches folders for files written, moved in, moved out or removed (Linux
// inotify). Unlike QFileSystemWatcher's folder watch it also sees a file
// rewritten in place, and it reports a write once, when the file is closed.

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <atomic>

class QSocketNotifier;

class FolderWatch : public QObject {
  Q_OBJECT
 public:
  explicit FolderWatch(QObject* parent = nullptr);
  ~FolderWatch() override;

  // Watches exactly these folders from now on. Returns those it began to
  // watch now (their changes until now went unseen).
  QStringList setFolders(const QStringList& folders);
  QStringList folders() const { return byPath_.keys(); }
  // Every folder asked for is watched: none could not be (no inotify, the
  // system's limit of watches reached, a folder gone), and none is on a
  // file system that other machines change unseen by this one's watches (a
  // network share, a FUSE mount). Any thread.
  bool watchesAll() const { return fd_ >= 0 && missed_ == 0 && remote_ == 0; }
  // Every folder is watched and every change seen so far has been handed
  // out by `folderChanged`: none waits in the system's queue, none is being
  // read. Any thread.
  bool quiet() const;

 signals:
  void folderChanged(const QString& folder);

 private:
  void readEvents();
  void forget(int watch);

  int fd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
  QHash<QString, int> byPath_;
  QHash<int, QString> byWatch_;
  QSet<int> remoteWatches_;
  std::atomic<qsizetype> missed_ = 0;
  std::atomic<qsizetype> remote_ = 0;
  // From the first read of the system's queue until the last change read
  // has been handed out.
  std::atomic<bool> handing_ = false;
};
