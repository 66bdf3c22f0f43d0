#pragma once
// Global keys in memory, for tests: remembers what is registered, can refuse
// a key as if another program held it, and presses a key as the desktop would
// (the callback runs on the next turn of the main loop).

#include <QKeySequence>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QSet>

#include "platform/hotkey/global_hot_key.h"

class FakeGlobalHotKey : public GlobalHotKey {
 public:
  struct Entry {
    QKeySequence keys;
    std::function<void()> callback;
  };

  std::unique_ptr<HotKeyRegistration> registerKey(const QKeySequence& keys,
                                                  std::function<void()> callback) override {
    ++attempts;
    if (taken.contains(keys[0].toCombined())) return nullptr;
    return std::make_unique<Registration>(*this, Entry{keys, std::move(callback)});
  }

  // The keys held now, oldest first.
  QList<QKeySequence> registered() const {
    QList<QKeySequence> keys;
    for (const Registration* r : live_) keys << r->entry.keys;
    return keys;
  }
  // Presses a key: every registration of it queues its callback.
  void press(const QKeySequence& keys) {
    for (Registration* r : live_) {
      if (r->entry.keys[0] == keys[0])
        QMetaObject::invokeMethod(&r->context, r->entry.callback, Qt::QueuedConnection);
    }
  }

  // Keys another program holds (combined key and modifiers).
  QSet<int> taken;
  int attempts = 0;

 private:
  struct Registration : HotKeyRegistration {
    Registration(FakeGlobalHotKey& owner, Entry e) : owner(owner), entry(std::move(e)) {
      owner.live_.append(this);
    }
    ~Registration() override { owner.live_.removeOne(this); }
    FakeGlobalHotKey& owner;
    Entry entry;
    QObject context;
  };
  QList<Registration*> live_;
};
