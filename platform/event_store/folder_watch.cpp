#include "platform/event_store/folder_watch.h"

#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <QFile>
#include <QScopeGuard>
#include <QSet>
#include <QSocketNotifier>

namespace {
constexpr uint32_t kMask = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE | IN_ATTRIB |
                           IN_DELETE_SELF | IN_MOVE_SELF;

// A file system whose files other machines (or a FUSE daemon) can change
// without this system's watches hearing of it: NFS, SMB and CIFS, FUSE
// (sshfs, rclone, virtiofs), Coda, AFS, Ceph, 9p, NCP, GFS2, OCFS2, Lustre,
// OrangeFS, VirtualBox shares.
bool onRemoteFileSystem(const QByteArray& folder) {
  struct statfs fs {};
  if (::statfs(folder.constData(), &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type) & 0xffffffffUL) {
    case 0x6969UL:
    case 0x517BUL:
    case 0xFF534D42UL:
    case 0xFE534D42UL:
    case 0x65735546UL:
    case 0x73757245UL:
    case 0x5346414FUL:
    case 0x6B414653UL:
    case 0x00C36400UL:
    case 0x01021997UL:
    case 0x564CUL:
    case 0x01161970UL:
    case 0x7461636FUL:
    case 0x0BD00BD0UL:
    case 0x20030528UL:
    case 0x786F4256UL:
      return true;
    default:
      return false;
  }
}
}  // namespace

FolderWatch::FolderWatch(QObject* parent) : QObject(parent) {
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) return;
  notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &FolderWatch::readEvents);
}

FolderWatch::~FolderWatch() {
  if (fd_ >= 0) ::close(fd_);
}

QStringList FolderWatch::setFolders(const QStringList& folders) {
  if (fd_ < 0) return {};
  const QSet<QString> wanted(folders.cbegin(), folders.cend());
  for (auto it = byPath_.begin(); it != byPath_.end();) {
    if (wanted.contains(it.key())) {
      ++it;
      continue;
    }
    inotify_rm_watch(fd_, it.value());
    byWatch_.remove(it.value());
    remoteWatches_.remove(it.value());
    it = byPath_.erase(it);
  }
  qsizetype missed = 0;
  QStringList added;
  for (const QString& folder : wanted) {
    if (byPath_.contains(folder)) continue;
    const QByteArray native = QFile::encodeName(folder);
    const int wd = inotify_add_watch(fd_, native.constData(), kMask | IN_ONLYDIR);
    if (wd < 0) {
      ++missed;
      continue;
    }
    byPath_.insert(folder, wd);
    byWatch_.insert(wd, folder);
    if (onRemoteFileSystem(native)) remoteWatches_.insert(wd);
    added.append(folder);
  }
  missed_ = missed;
  remote_ = remoteWatches_.size();
  return added;
}

bool FolderWatch::quiet() const {
  if (!watchesAll()) return false;
  // The queue first: a change read from it before this look is being handed
  // out (`handing_`) until its folder has been told.
  int waiting = 0;
  if (::ioctl(fd_, FIONREAD, &waiting) != 0 || waiting > 0) return false;
  return !handing_;
}

void FolderWatch::forget(int watch) {
  const QString folder = byWatch_.take(watch);
  byPath_.remove(folder);
  remoteWatches_.remove(watch);
  remote_ = remoteWatches_.size();
}

void FolderWatch::readEvents() {
  handing_ = true;
  const auto handed = qScopeGuard([this] { handing_ = false; });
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
        forget(event->wd);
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
