#pragma once
// The quest reminders already delivered, each for one occurrence (its
// QuestNotificationPlan::deliveryKey), kept across runs so that no pass, in
// this run or a later one, delivers one of them again: not when the notice
// was closed, nor after a relaunch.
//
// Only what can still matter is kept: a reminder whose occurrence started
// more than a day ago goes, and at most kMostKept of the latest starts stay.
// The record is "quest-reminders-delivered-v1.json" in the data folder,
// written atomically at each delivery; one that cannot be read is kept
// aside and the record starts empty.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

#include "data/store_file.h"
#include "platform/clock/clock.h"
#include "platform/paths/app_folders.h"
#include "platform/paths/kept_aside.h"

class DeliveredReminders {
 public:
  static constexpr qsizetype kMostKept = 2048;
  static constexpr qint64 kKeptAfterStartSeconds = 24 * 3600;

  // Without folders the record lives in memory only.
  DeliveredReminders(const AppFolders* folders, const Clock& clock);

  // A reminder of the occurrence starting at `start` was delivered.
  void add(const QString& key, const QDateTime& start);
  // The keys of the reminders delivered for occurrences still to matter.
  QSet<QString> keys() const;

  const QList<KeptAside>& keptAside() const;

 private:
  void drop();
  void save();

  const Clock& clock_;
  std::optional<StoreFile> file_;
  QHash<QString, QDateTime> starts_;  // by key
};
