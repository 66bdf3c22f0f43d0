#pragma once
// The whole app over a calendar folder on disk, read by its own calendar
// store, and the kingdom's coordinator over the app: each launch makes both
// anew over the same folders, the calendar store's index kept between runs
// as the app keeps it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "kingdom/core/testing/kingdom_app_coordinator.h"
#include "platform/event_store/vdir_event_store.h"

struct KingdomAppOverFolder : KingdomAppTestBed, KingdomAppCoordinator {
  QTemporaryDir dir;
  std::unique_ptr<VdirEventStore> folder;

  ~KingdomAppOverFolder() { quit(); }

  // A file of the calendar folder, from its calendar's sub-folder on.
  QString path(const QString& relative) const { return dir.filePath(QStringLiteral("agendas/") + relative); }
  void write(const QString& relative, const QByteArray& bytes) const {
    QDir().mkpath(QFileInfo(path(relative)).absolutePath());
    QFile file(path(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  QString indexFolder() const { return dir.filePath(QStringLiteral("index")); }

  void quit() {
    stop();
    app.reset();
    calendarFolder = nullptr;
    folder.reset();
  }
  void launch() {
    quit();
    VdirEventStore::Options options;
    options.root = dir.filePath(QStringLiteral("agendas"));
    options.rootChosen = true;
    options.zone = clock.timeZone();
    options.cacheDirectory = indexFolder();
    options.watch = false;
    folder = std::make_unique<VdirEventStore>(options);
    calendarFolder = folder.get();
    startApp();
    start(*this);
  }
  // A refresh of every source as the kingdom's surfaces ask for it, the
  // calendars read afresh, and the rebuild it ends with.
  void refresh() {
    coordinator->refreshAll(clock.now(), false, true, true);
    ASSERT_TRUE(refreshed(scheduler));
    waitForPublication(*coordinator);
  }

  // The day's objective of `kind` on the stored board, if it holds one.
  std::optional<WorldQuests::Objective> objective(WorldQuests::ObjectiveKind kind) const {
    if (!worldQuests->board()) return std::nullopt;
    for (const WorldQuests::Objective& o : worldQuests->board()->objectives)
      if (o.kind == kind) return o;
    return std::nullopt;
  }
};
