#pragma once
// A FIFO with a writer waiting at it, as a hostile folder can hold one:
// whoever opens it for reading gets `contents` and then its end. Code that
// must never open a FIFO can so be tested without the test hanging: should
// it open the FIFO after all, it reads the contents instead of blocking for
// good, and wasOpened() tells.
//
// The FIFO may be renamed or linked to while the feeder lives: the writer
// reaches it through a handle on the FIFO itself, not through its name.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <atomic>
#include <thread>

class FifoFeeder {
 public:
  // `contents` stays under the pipe's buffer (4 KiB), so the writer never
  // waits for a reader to drain it.
  FifoFeeder(const QString& path, QByteArray contents) {
    const QByteArray native = QFile::encodeName(path);
    if (::mkfifo(native.constData(), 0600) != 0) return;
    handle_ = ::open(native.constData(), O_PATH | O_CLOEXEC);
    if (handle_ < 0) return;
    writer_ = std::thread([this, contents = std::move(contents)] {
      const int fd = ::open(reopenPath().constData(), O_WRONLY | O_CLOEXEC);  // waits for a reader
      if (fd < 0) return;
      opened_ = !closing_;
      const ssize_t written = ::write(fd, contents.constData(), size_t(contents.size()));
      (void)written;
      ::close(fd);
    });
  }
  FifoFeeder(const FifoFeeder&) = delete;
  FifoFeeder& operator=(const FifoFeeder&) = delete;

  ~FifoFeeder() {
    if (handle_ < 0) return;
    // Wakes the writer when nobody opened the FIFO, then lets it finish.
    closing_ = true;
    const int reader = ::open(reopenPath().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    writer_.join();
    if (reader >= 0) ::close(reader);
    ::close(handle_);
  }

  bool made() const { return handle_ >= 0; }
  // Whether something other than the feeder itself opened the FIFO to read.
  bool wasOpened() const { return opened_; }

 private:
  QByteArray reopenPath() const { return "/proc/self/fd/" + QByteArray::number(handle_); }

  int handle_ = -1;
  std::atomic<bool> opened_{false};
  std::atomic<bool> closing_{false};
  std::thread writer_;
};
