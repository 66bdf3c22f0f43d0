#include "platform/event_store/folder_watch.h"

#include <sys/inotify.h>
#include <unistd.h>
#include <QFile>
#include <QSet>
#include <QSocketNotifier>

namespace {
constexpr uint32_t kMask = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE | IN_ATTRIB |
                           IN_DELETE_SELF | IN_MOVE_SELF;
}

FolderWatch::FolderWatch(QObject* parent) : QObject(parent) {
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) return;
  notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &FolderWatch::readEvents);
}

FolderWatch::~FolderWatch() {
  if (fd_ >= 0) ::close(fd_);
}

void FolderWatch::setFolders(const QStringList& folders) {
  if (fd_ < 0) return;
  const QSet<QString> wanted(folders.cbegin(), folders.cend());
  for (auto it = byPath_.begin(); it != byPath_.end();) {
    if (wanted.contains(it.key())) {
      ++it;
      continue;
    }
    inotify_rm_watch(fd_, it.value());
    byWatch_.remove(it.value());
    it = byPath_.erase(it);
  }
  missed_ = 0;
  for (const QString& folder : wanted) {
    if (byPath_.contains(folder)) continue;
    const QByteArray native = QFile::encodeName(folder);
    const int wd = inotify_add_watch(fd_, native.constData(), kMask | IN_ONLYDIR);
    if (wd < 0) {
      ++missed_;
      continue;
    }
    byPath_.insert(folder, wd);
    byWatch_.insert(wd, folder);
  }
}

void FolderWatch::readEvents() {
  alignas(inotify_event) char buffer[16 * 1024];
  QSet<QString> changed;
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += ssize_t(sizeof(inotify_event) + event->len);
      // The system's queue overflowed: changes were lost, any folder may
      // have changed.
      if (event->mask & IN_Q_OVERFLOW) {
        for (auto it = byPath_.cbegin(); it != byPath_.cend(); ++it) changed.insert(it.key());
        continue;
      }
      const QString folder = byWatch_.value(event->wd);
      if (folder.isEmpty()) continue;
      if (event->mask & IN_IGNORED) {
        // No longer watched (the folder gone): until it is given again its
        // changes would go unannounced.
        byWatch_.remove(event->wd);
        byPath_.remove(folder);
        ++missed_;
      }
      changed.insert(folder);
    }
  }
  for (const QString& folder : changed) emit folderChanged(folder);
}

// Its meta-object compiled here: kelvara-dev links this class without the
// library's other QObjects.
#include "moc_folder_watch.cpp"
