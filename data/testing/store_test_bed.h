#pragma once
// What a store test hands to the store: throwaway folders, a shared store in
// memory, and time that moves only when the test moves it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/paths/files.h"
#include "platform/paths/temporary_app_folders.h"
#include "rules/core/json.h"

struct StoreTestBed {
  TemporaryAppFolders folders;
  MemoryCloudKeyValueStore cloud;
  ManualClock clock{QDateTime(QDate(2025, 3, 4), QTime(9, 0), QTimeZone::utc()), QTimeZone("Europe/Paris")};
  ManualScheduler scheduler{clock};

  QString path(const QString& name) const { return folders.dataFile(name); }

  void writeFile(const QString& name, const QByteArray& bytes) const {
    ASSERT_TRUE(Files::writeAtomically(path(name), bytes).ok());
  }
  QByteArray readFile(const QString& name) const {
    return Files::read(folders.dataDir(), path(name), Files::kLargestStoreFile).bytes;
  }

  // Files beside `name` that hold a copy kept aside.
  QStringList keptAside(const QString& name) const {
    return QDir(folders.dataDir()).entryList({name + QStringLiteral(".unreadable-*")}, QDir::Files);
  }

  template <class T>
  T readRecordFile(const QString& name) const {
    return fromJson<T>(Json::parse(readFile(name)));
  }
  template <class T>
  void putRecordFile(const QString& name, const T& record) const {
    writeFile(name, Json::serialize(toJson(record)));
  }

  // The other installations' side of the shared store.
  template <class T>
  void putFromOutside(const QString& key, const T& record, bool announce = true) {
    cloud.putFromOutside(key, Json::serialize(toJson(record)));
    if (announce) cloud.announceExternalChange({key});
  }
  template <class T>
  T sharedRecord(const QString& key) const {
    return fromJson<T>(Json::parse(cloud.dataValue(key).value_or(QByteArray())));
  }
  int setsOf(const QString& key) const { return int(cloud.log().count(QStringLiteral("set ") + key)); }
};
