#pragma once
// A keychain in memory that counts its calls: the reads, to show when a store
// stops asking, and the calls made on the interface thread, where a slow
// secret service would freeze the screens.

#include <QCoreApplication>
#include <QThread>
#include <atomic>

#include "platform/keychain/memory_keychain.h"

class CountingKeychain : public MemoryKeychain {
 public:
  std::optional<QString> string(const QString& key) override {
    ++reads;
    note();
    return MemoryKeychain::string(key);
  }
  bool set(const QString& value, const QString& key) override {
    note();
    return MemoryKeychain::set(value, key);
  }
  void remove(const QString& key) override {
    note();
    MemoryKeychain::remove(key);
  }
  std::atomic<int> reads = 0;
  std::atomic<int> calls = 0;
  std::atomic<int> onInterfaceThread = 0;

 private:
  void note() {
    ++calls;
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) ++onInterfaceThread;
  }
};
