#pragma once
// The one worker on which every write into the household vault runs, one
// after another: two screens ticking tasks of the same file must not both
// rewrite it from the same old copy. The application holds one and hands it
// to every vault store.

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

class VaultWriteQueue {
 public:
  VaultWriteQueue() { pool_.setMaxThreadCount(1); }
  ~VaultWriteQueue() { pool_.waitForDone(); }
  VaultWriteQueue(const VaultWriteQueue&) = delete;
  VaultWriteQueue& operator=(const VaultWriteQueue&) = delete;

  template <class Write>
  auto run(Write&& write) {
    return QtConcurrent::run(&pool_, std::forward<Write>(write));
  }
  // Returns once every write queued so far has ended.
  void waitForIdle() { pool_.waitForDone(); }

 private:
  QThreadPool pool_;
};
