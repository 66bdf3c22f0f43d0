#include "platform/cloud_kv/file_cloud_key_value_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <optional>
#include <thread>

#include "platform/paths/files.h"
#include "platform/paths/temporary_app_folders.h"
#include "platform/paths/testing/hostile_file.h"
#include "platform/preferences/stored_value.h"
#include "platform/preferences/value_file.h"
#include "platform/testing/log_capture.h"

namespace {

// What another program (a sync tool, the user's editor) does to the file.
void editFromOutside(const QString& path, const QByteArray& json) {
  ASSERT_TRUE(Files::writeAtomically(path, json).ok());
}

QStringList keysOf(const QSignalSpy& spy, qsizetype index) { return spy.at(index).at(0).toStringList(); }

}  // namespace

TEST(FileCloudKeyValueStore, TwoThreadsWritingLoseNoKey) {
  // Thousands of flushed writes: on a memory file system when there is one,
  // since what is tested is the keys, not the disk.
  TemporaryAppFolders folders(QFileInfo("/dev/shm").isWritable() ? "/dev/shm" : QString());
  FileCloudKeyValueStore store(folders);
  auto writer = [&store](const QString& prefix) {
    for (int i = 0; i < 1000; ++i) store.set(prefix + QString::number(i), i);
  };
  std::thread a(writer, "a."), b(writer, "b.");
  a.join();
  b.join();
  FileCloudKeyValueStore reopened(folders);
  ASSERT_EQ(reopened.keys().size(), 2000);
  for (const QString prefix : {"a.", "b."}) {
    for (int i = 0; i < 1000; i += 111) EXPECT_EQ(reopened.integerValue(prefix + QString::number(i)), i);
  }
  EXPECT_EQ(reopened.integerValue("a.999"), 999);
  EXPECT_EQ(reopened.integerValue("b.999"), 999);
}

TEST(FileCloudKeyValueStore, AnnouncesExactlyTheKeysChangedOutside) {
  TemporaryAppFolders folders;
  FileCloudKeyValueStore store(folders);
  store.set("appearance.mode", "light");
  store.set("household.kids", QStringList{"Léa"});
  store.set("rpg_mode", "heroicPapa");
  QSignalSpy spy(&store, &CloudKeyValueStore::externalChange);
  store.set("timeTravel.enabled", true);  // our own write: must raise nothing

  editFromOutside(store.path(), R"({"appearance.mode": "dark", "rpg_mode": "heroicPapa",
                                    "timeTravel.enabled": true, "tovik.v1": {"$data": "AAE="}})");
  // The watcher delivers our own write's events first, then the outside edit.
  ASSERT_TRUE(spy.wait(10'000));
  ASSERT_EQ(spy.size(), 1);
  EXPECT_EQ(keysOf(spy, 0), QStringList({"appearance.mode", "household.kids", "tovik.v1"}));
  EXPECT_EQ(store.stringValue("appearance.mode"), "dark");
  EXPECT_FALSE(store.value("household.kids"));
  EXPECT_EQ(store.dataValue("tovik.v1"), QByteArray("\x00\x01", 2));

  // A second outside edit after the first replaced the file is still seen.
  editFromOutside(store.path(), R"({"appearance.mode": "light", "rpg_mode": "heroicPapa",
                                    "timeTravel.enabled": true, "tovik.v1": {"$data": "AAE="}})");
  ASSERT_TRUE(spy.wait(10'000));
  EXPECT_EQ(keysOf(spy, spy.size() - 1), QStringList({"appearance.mode"}));
}

TEST(FileCloudKeyValueStore, TakesInAnOutsideEditBeforeWritingOverIt) {
  TemporaryAppFolders folders;
  FileCloudKeyValueStore store(folders);
  store.set("a", 1);
  QSignalSpy spy(&store, &CloudKeyValueStore::externalChange);
  editFromOutside(store.path(), R"({"a": 1, "phone": "only"})");
  store.set("b", 2);  // before any file event is delivered
  ASSERT_EQ(spy.size(), 1);
  EXPECT_EQ(keysOf(spy, 0), QStringList{"phone"});
  const QVariantMap onDisk = StoredValue::decodeFile(ValueFile::read(store.path()).bytes);
  EXPECT_EQ(onDisk.keys(), QStringList({"a", "b", "phone"}));

  // synchronize() takes a change in at once, without waiting for the watcher.
  editFromOutside(store.path(), R"({"a": 5, "b": 2, "phone": "only"})");
  EXPECT_TRUE(store.synchronize());
  ASSERT_EQ(spy.size(), 2);
  EXPECT_EQ(keysOf(spy, 1), QStringList{"a"});
  EXPECT_EQ(store.integerValue("a"), 5);
}

TEST(FileCloudKeyValueStore, NeverWritesOverAnUndecodableOrMissingFile) {
  TemporaryAppFolders folders;
  FileCloudKeyValueStore store(folders);
  store.set("a", 1);
  editFromOutside(store.path(), "{half written");
  store.set("b", 2);
  const QStringList aside = QDir(folders.dataDir()).entryList({"cloud-kv.json.unreadable-*"});
  ASSERT_EQ(aside.size(), 1);
  EXPECT_EQ(ValueFile::read(folders.dataFile(aside.first())).bytes, "{half written");
  EXPECT_EQ(StoredValue::decodeFile(ValueFile::read(store.path()).bytes).keys(), QStringList({"a", "b"}));

  // A removed file is not a request to forget: the next save writes it whole.
  QFile::remove(store.path());
  EXPECT_TRUE(store.synchronize());
  store.set("c", 3);
  EXPECT_EQ(StoredValue::decodeFile(ValueFile::read(store.path()).bytes).keys(),
            QStringList({"a", "b", "c"}));
}

// A file that cannot be used at the start (undecodable, a FIFO, a link, one
// over the size limit) is kept aside as every store's is: the log says where,
// once, and the store names the copy for the app to tell the user.
TEST(FileCloudKeyValueStore, AFileKeptAsideAtTheStartIsLoggedOnce) {
  struct Case {
    const char* what;
    std::optional<HostileFile> kind;  // none: a file that does not decode
  };
  const Case cases[] = {{"undecodable", std::nullopt},
                        {"a FIFO", HostileFile::fifo},
                        {"a link outside", HostileFile::linkOutside},
                        {"oversized", HostileFile::oversized}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryAppFolders folders;
    QTemporaryDir outside;
    const QString path = folders.dataFile("cloud-kv.json");
    std::optional<PlantedFile> planted;
    if (c.kind) {
      planted.emplace(*c.kind, path, R"({"rpg_mode": "heroicPapa"})", outside.path());
      ASSERT_TRUE(planted->made());
    } else {
      editFromOutside(path, "{half written");
    }
    const LogCapture log;
    FileCloudKeyValueStore store(folders);
    ASSERT_EQ(store.keptAside().size(), 1);
    EXPECT_EQ(store.keptAside().first().file, path);
    EXPECT_EQ(LogCapture::lines().filter(store.keptAside().first().keptAs).size(), 1)
        << LogCapture::lines().join(u'\n').toStdString();
  }
}

// A FIFO or a link swapped in for the file while the app runs is never read:
// it is kept aside before the next write, which writes a file of ours.
TEST(FileCloudKeyValueStore, NeverReadsASpecialOrLinkedFileSwappedIn) {
  for (const HostileFile kind : kHostileFiles) {
    SCOPED_TRACE(describe(kind));
    TemporaryAppFolders folders;
    QTemporaryDir outside;
    FileCloudKeyValueStore store(folders);
    store.set("a", 1);
    ASSERT_TRUE(QFile::remove(store.path()));
    const PlantedFile planted(kind, store.path(), R"({"a": 1, "planted": true})", outside.path());
    ASSERT_TRUE(planted.made());
    store.set("b", 2);
    EXPECT_FALSE(planted.fifoOpened());
    EXPECT_FALSE(store.value("planted"));
    EXPECT_FALSE(QFileInfo(store.path()).isSymLink());
    EXPECT_EQ(StoredValue::decodeFile(ValueFile::read(store.path()).bytes).keys(), QStringList({"a", "b"}));
  }
}
