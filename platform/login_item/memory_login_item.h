#pragma once
// A login item in memory, for tests: remembers the state and can be told to
// fail with a reason.

#include <QList>

#include "platform/login_item/login_item.h"

class MemoryLoginItem : public LoginItem {
 public:
  explicit MemoryLoginItem(bool enabled = false) : enabled_(enabled) {}

  bool isEnabled() const override { return enabled_; }
  FileStatus setEnabled(bool enabled) override {
    requests_.append(enabled);
    if (!failure_.isEmpty()) return {failure_};
    enabled_ = enabled;
    return {};
  }

  // Every later switch fails with this reason (empty: they succeed).
  void failWith(const QString& reason) { failure_ = reason; }
  // The values asked for, in order.
  const QList<bool>& requests() const { return requests_; }

 private:
  bool enabled_;
  QString failure_;
  QList<bool> requests_;
};
