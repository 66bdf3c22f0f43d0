#pragma once
// The calendar store of a probe process, set up as the app sets its own: the
// folder and the index's cache folder given, the user in Paris, the folders
// watched, and no calendar file parsed on the interface thread.

#include <QCoreApplication>
#include <QTimeZone>

#include "platform/event_store/vdir_event_store.h"

inline VdirEventStore::Options probeCalendarOptions(const char* root, const char* cache) {
  VdirEventStore::Options options;
  options.root = QString::fromLocal8Bit(root);
  options.cacheDirectory = QString::fromLocal8Bit(cache);
  options.zone = QTimeZone("Europe/Paris");
  options.interfaceThread = QCoreApplication::instance()->thread();
  return options;
}
