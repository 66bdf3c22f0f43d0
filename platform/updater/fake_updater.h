#pragma once
// An updater for tests: the real schedule and settings, with checks that
// only record themselves and end when the test says.

#include <QList>

#include "platform/updater/updater.h"

class FakeUpdater : public Updater {
  Q_OBJECT

 public:
  explicit FakeUpdater(Services services, bool hasFeed = true, QObject* parent = nullptr)
      : Updater(services, hasFeed, parent) {}

  // The checks started, in order.
  const QList<CheckTrigger>& checks() const { return checks_; }
  // The running check (or download) ends.
  void finish() { setBusy(false); }
  // A download starts.
  void startDownload() { setBusy(true); }

 protected:
  void runCheck(CheckTrigger trigger) override { checks_.append(trigger); }

 private:
  QList<CheckTrigger> checks_;
};
