#pragma once
// A calendar folder of the test data copied for one test (writable, as a
// sync tool leaves it), and the calendar store over the copy as a test
// opens it: in Paris, without a folder watch.

#include <QDir>
#include <QFile>
#include <memory>

#include "platform/event_store/vdir_event_store.h"

// Copies the files of the calendar `from` into the folder `to`.
inline void copyCalendar(const QDir& from, const QString& to) {
  QDir().mkpath(to);
  for (const QString& name : from.entryList(QDir::Files)) {
    const QString copy = QDir(to).filePath(name);
    QFile::copy(from.filePath(name), copy);
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
  }
}

inline std::unique_ptr<VdirEventStore> parisCalendarStore(const QString& root) {
  VdirEventStore::Options options;
  options.root = root;
  options.zone = QTimeZone("Europe/Paris");
  options.watch = false;
  return std::make_unique<VdirEventStore>(options);
}
