#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "platform/paths/files.h"
#include "platform/paths/temporary_app_folders.h"
#include "platform/paths/testing/hostile_file.h"
#include "platform/preferences/json_file_preferences.h"
#include "platform/preferences/memory_preferences.h"
#include "platform/preferences/stored_value.h"
#include "platform/preferences/value_file.h"
#include "platform/testing/log_capture.h"

namespace {

struct Factory {
  const char* name;
  std::function<std::unique_ptr<Preferences>(const AppFolders&)> make;
};

const QList<Factory>& factories() {
  static const QList<Factory> list = {
      {"memory", [](const AppFolders&) { return std::make_unique<MemoryPreferences>(); }},
      {"json file", [](const AppFolders& f) { return std::make_unique<JsonFilePreferences>(f); }},
  };
  return list;
}

// What another program (the user's editor, kelvara-dev) does to the file.
void editFromOutside(const QString& path, const QByteArray& json) {
  ASSERT_TRUE(Files::writeAtomically(path, json).ok());
}

QVariantMap onDisk(const QString& path) { return StoredValue::decodeFile(ValueFile::read(path).bytes); }

QStringList keysOf(const QSignalSpy& spy) {
  QStringList keys;
  for (const QList<QVariant>& call : spy) keys << call.at(0).toString();
  return keys;
}

}  // namespace

TEST(Preferences, SignalsEachRealChangeSynchronously) {
  for (const Factory& factory : factories()) {
    TemporaryAppFolders folders;
    auto prefs = factory.make(folders);
    QStringList seen;
    QObject::connect(prefs.get(), &Preferences::changed, [&](const QString& key) {
      // Synchronous, and the new value is already readable.
      seen << key + "=" + prefs->value(key).value_or("<absent>").toString();
    });
    EXPECT_TRUE(prefs->set("appearance.mode", "dark"));
    EXPECT_TRUE(prefs->set("appearance.mode", "dark"));  // unchanged: no signal
    EXPECT_TRUE(prefs->set("timeTravel.workStart", 9));
    EXPECT_TRUE(prefs->set("timeTravel.workStart", 9.0));  // equal number: no signal
    EXPECT_FALSE(prefs->set("bad", QPoint(1, 1)));
    prefs->remove("nothing.here");
    prefs->remove("appearance.mode");
    EXPECT_EQ(seen,
              QStringList({"appearance.mode=dark", "timeTravel.workStart=9", "appearance.mode=<absent>"}))
        << factory.name;
    EXPECT_EQ(prefs->keys(), QStringList({"timeTravel.workStart"})) << factory.name;
    EXPECT_FALSE(prefs->value("bad")) << factory.name;
  }
}

TEST(Preferences, TypedGettersGiveAbsentForAnotherKind) {
  MemoryPreferences prefs;
  prefs.set("b", true);
  prefs.set("i", 3);
  prefs.set("d", 2.5);
  prefs.set("s", "x");
  prefs.set("l", QStringList{"a"});
  prefs.set("m", QVariantList{"a", 1});
  prefs.set("bytes", QByteArray("\x01"));
  EXPECT_EQ(prefs.boolValue("b"), true);
  EXPECT_EQ(prefs.boolValue("s"), std::nullopt);
  EXPECT_EQ(prefs.boolValue("i"), std::nullopt);
  EXPECT_EQ(prefs.integerValue("i"), 3);
  EXPECT_EQ(prefs.integerValue("d"), std::nullopt);
  EXPECT_EQ(prefs.integerValue("b"), std::nullopt);
  EXPECT_EQ(prefs.doubleValue("d"), 2.5);
  EXPECT_EQ(prefs.doubleValue("i"), 3.0);
  EXPECT_EQ(prefs.stringValue("s"), "x");
  EXPECT_EQ(prefs.stringValue("l"), std::nullopt);
  EXPECT_EQ(prefs.stringListValue("l"), QStringList{"a"});
  EXPECT_EQ(prefs.stringListValue("m"), std::nullopt);
  EXPECT_EQ(prefs.stringListValue("s"), std::nullopt);
  EXPECT_EQ(prefs.listValue("m")->size(), 2);
  EXPECT_EQ(prefs.dataValue("bytes"), QByteArray("\x01"));
  EXPECT_EQ(prefs.dataValue("s"), std::nullopt);
  EXPECT_EQ(prefs.mapValue("l"), std::nullopt);
  EXPECT_EQ(prefs.dateValue("missing"), std::nullopt);
}

TEST(JsonFilePreferences, KeepsTypesAcrossARestart) {
  TemporaryAppFolders folders;
  {
    JsonFilePreferences prefs(folders);
    prefs.set("timeTravel.enabled", true);
    prefs.set("household.kids", QStringList{"a"});
    prefs.set("timeTravel.workStart", 3);
    prefs.set("appearance.mode", "x");
  }
  JsonFilePreferences again(folders);
  EXPECT_TRUE(again.loadProblem().isEmpty());
  EXPECT_EQ(again.path(), folders.configDir() + "/preferences.json");
  EXPECT_EQ(again.value("timeTravel.enabled")->typeId(), QMetaType::Bool);
  EXPECT_EQ(again.stringListValue("household.kids"), QStringList{"a"});
  EXPECT_EQ(again.value("timeTravel.workStart")->typeId(), QMetaType::LongLong);
  EXPECT_EQ(again.stringValue("appearance.mode"), "x");
  EXPECT_EQ(again.boolValue("appearance.mode"), std::nullopt);
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(again.path()).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST(JsonFilePreferences, KeepsAnUndecodableFileAsideAndStartsEmpty) {
  TemporaryAppFolders folders;
  const QString path = folders.configFile("preferences.json");
  ASSERT_TRUE(Files::writeAtomically(path, R"({"appearance.mode": dark, "x": null})").ok());
  JsonFilePreferences prefs(folders);
  EXPECT_TRUE(prefs.keys().isEmpty());
  EXPECT_TRUE(prefs.loadProblem().contains("unreadable")) << prefs.loadProblem().toStdString();
  prefs.set("appearance.mode", "light");
  const QStringList aside = QDir(folders.configDir()).entryList({"preferences.json.unreadable-*"});
  ASSERT_EQ(aside.size(), 1);
  EXPECT_EQ(ValueFile::read(folders.configFile(aside.first())).bytes,
            R"({"appearance.mode": dark, "x": null})");
  // The copy is named for the app to tell the user where it was kept.
  EXPECT_EQ(prefs.keptAside(), (QList<KeptAside>{{path, folders.configFile(aside.first())}}));
  JsonFilePreferences again(folders);
  EXPECT_EQ(again.stringValue("appearance.mode"), "light");
  EXPECT_TRUE(again.keptAside().isEmpty());
}

// A torn copy from elsewhere: the user's settings, then megabytes of
// garbage (or a value spoilt among them). Every setting that can be read is
// kept, the calendar folder first; the file is set aside once, as it was,
// the settings read take its place at once, and its record says which were
// kept, for the notice.
TEST(JsonFilePreferences, ADamagedFileKeepsTheSettingsItCanRead) {
  const QByteArray settings =
      R"({"calendar.folder": "/home/u/Agendas", "macCalendarHomeMode": 1, "appearance.mode": "dark",)"
      R"( "note.by.hand": "kept too")";
  QByteArray garbage(4 * 1024 * 1024, '\0');
  for (qsizetype i = 0; i < garbage.size(); ++i) garbage[i] = char((i * 7919 + 13) % 251);
  const struct {
    const char* what;
    QByteArray file;
    QStringList kept;
    qsizetype othersKept;
    QStringList leftOut;
  } cases[] = {
      {"garbage after the whole object", settings + "}" + garbage,
       {"appearance.mode", "calendar.folder", "macCalendarHomeMode"}, 1, {}},
      {"torn inside the object", settings + ", \"vault.folder\": \"/home/u/No" + garbage,
       {"appearance.mode", "calendar.folder", "macCalendarHomeMode"}, 1, {}},
      {"a value that does not decode", settings + R"(, "vault.folder": null})",
       {"appearance.mode", "calendar.folder", "macCalendarHomeMode"}, 1, {"vault.folder"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TemporaryAppFolders folders;
    const QString path = folders.configFile("preferences.json");
    ASSERT_TRUE(Files::writeAtomically(path, c.file).ok());
    LogCapture log;
    {
      JsonFilePreferences prefs(folders);
      EXPECT_EQ(prefs.stringValue("calendar.folder"), "/home/u/Agendas");
      EXPECT_EQ(prefs.integerValue("macCalendarHomeMode"), 1);
      EXPECT_EQ(prefs.stringValue("appearance.mode"), "dark");
      EXPECT_EQ(prefs.stringValue("note.by.hand"), "kept too");
      EXPECT_EQ(prefs.keys().size(), 4);
      const QStringList aside = QDir(folders.configDir()).entryList({"preferences.json.unreadable-*"});
      ASSERT_EQ(aside.size(), 1);
      EXPECT_EQ(ValueFile::read(folders.configFile(aside.first())).bytes, c.file) << "kept as it was";
      ASSERT_EQ(prefs.keptAside().size(), 1);
      const KeptAside copy = prefs.keptAside().first();
      EXPECT_EQ(copy.keptAs, folders.configFile(aside.first()));
      EXPECT_TRUE(copy.read);
      EXPECT_TRUE(copy.damaged);
      EXPECT_EQ(copy.kept, c.kept);
      EXPECT_EQ(copy.othersKept, c.othersKept);
      EXPECT_EQ(copy.leftOut, c.leftOut);
      EXPECT_FALSE(log.lines().filter(copy.keptAs).isEmpty());
      // The settings read are the file now, before any write.
      EXPECT_EQ(onDisk(path).keys(), prefs.keys());
      ASSERT_TRUE(prefs.set("settings.selectedTab", 3));
    }
    JsonFilePreferences again(folders);
    EXPECT_TRUE(again.loadProblem().isEmpty()) << again.loadProblem().toStdString();
    EXPECT_TRUE(again.keptAside().isEmpty());
    EXPECT_EQ(again.stringValue("calendar.folder"), "/home/u/Agendas");
    EXPECT_EQ(again.integerValue("settings.selectedTab"), 3);
    EXPECT_EQ(QDir(folders.configDir()).entryList({"preferences.json.*"}).size(), 1) << "set aside once";
  }
}

// preferences.json as a FIFO would hang the start, linked to /dev/zero it
// would fill the memory, linked elsewhere it would be read and then written
// through: each is kept aside unread and the next save writes a file of ours.
// A regular file over the size limit is kept aside too, its values kept.
TEST(JsonFilePreferences, KeepsASpecialLinkedOrOversizedFileAsideUnread) {
  for (const HostileFile kind : kHostileFiles) {
    SCOPED_TRACE(describe(kind));
    TemporaryAppFolders folders;
    QTemporaryDir outside;
    const QString path = folders.configFile("preferences.json");
    const QByteArray json = R"({"appearance.mode": "dark"})";
    const PlantedFile planted(kind, path, json, outside.path());
    ASSERT_TRUE(planted.made());
    JsonFilePreferences prefs(folders);
    EXPECT_EQ(prefs.stringValue("appearance.mode"),
              kind == HostileFile::oversized ? std::optional<QString>("dark") : std::nullopt);
    EXPECT_TRUE(prefs.loadProblem().contains("kept aside")) << prefs.loadProblem().toStdString();
    EXPECT_FALSE(planted.fifoOpened());
    EXPECT_EQ(QDir(folders.configDir())
                  .entryList({"preferences.json.unreadable-*"}, QDir::AllEntries | QDir::System)
                  .size(),
              1);

    ASSERT_TRUE(prefs.set("appearance.mode", "light"));
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(JsonFilePreferences(folders).stringValue("appearance.mode"), "light");
    if (kind == HostileFile::linkOutside) {
      EXPECT_EQ(ValueFile::read(outside.filePath("elsewhere.json")).bytes, json)
          << "written through the link";
    }
  }
}

// A file that grew past the size limit through one or two runaway values
// keeps every other setting: only the oversized values go, the file as it
// was is kept aside, the log and the notice's record say which settings
// went, and a file of the readable settings takes its place at once.
TEST(JsonFilePreferences, AnOversizedFileKeepsItsReadableSettings) {
  TemporaryAppFolders folders;
  const QString path = folders.configFile("preferences.json");
  QVariantList runaway;
  for (int i = 0; runaway.size() * 12 < Files::kLargestStoreFile; ++i)
    runaway << QStringLiteral("id-%1").arg(i);
  QVariantMap bigMap;
  for (int i = 0; i < 20'000; ++i) bigMap.insert(QStringLiteral("key-%1").arg(i), QStringLiteral("value"));
  const QVariantMap settings{{"appearance.mode", "dark"},
                             {"calendar.defaultCalendarID", "travail"},
                             {"vault.folder", "/home/u/Notes"},
                             {"backend.baseURL", "https://api.example.org"},
                             {"timeTravel.zones", QVariantList{"Europe/Paris", "Asia/Tokyo"}},
                             {"home.mode", qint64(2)},
                             {"written.by.another.program", "kept too"}};
  QVariantMap written = settings;
  written.insert("kingdom.questBoard.seenOfferIDs", runaway);
  written.insert("kingdom.questBoard.giverAliases", bigMap);
  const QByteArray original = StoredValue::encodeFile(written);
  ASSERT_GT(original.size(), Files::kLargestStoreFile);
  ASSERT_TRUE(Files::writeAtomically(path, original).ok());

  LogCapture log;
  JsonFilePreferences prefs(folders);
  for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
    ASSERT_TRUE(prefs.value(it.key())) << it.key().toStdString();
    EXPECT_TRUE(StoredValue::equal(*prefs.value(it.key()), *it)) << it.key().toStdString();
  }
  EXPECT_FALSE(prefs.value("kingdom.questBoard.seenOfferIDs"));
  EXPECT_TRUE(prefs.value("kingdom.questBoard.giverAliases")) << "small enough to keep once the list is gone";
  EXPECT_TRUE(prefs.loadProblem().contains("kingdom.questBoard.seenOfferIDs")) << prefs.loadProblem().toStdString();
  EXPECT_FALSE(log.lines().filter("kingdom.questBoard.seenOfferIDs").isEmpty()) << "the log names the dropped key";

  const QStringList aside = QDir(folders.configDir()).entryList({"preferences.json.*"});
  ASSERT_EQ(aside.size(), 1);
  EXPECT_EQ(QFileInfo(folders.configFile(aside.first())).size(), original.size());
  EXPECT_EQ(prefs.keptAside(), (QList<KeptAside>{{path, folders.configFile(aside.first()), true,
                                                  QStringList{"kingdom.questBoard.seenOfferIDs"}, 0}}));
  // The file holds the kept settings already, before any write.
  EXPECT_LT(QFileInfo(path).size(), Files::kLargestStoreFile);
  EXPECT_EQ(onDisk(path).keys(), prefs.keys());
  EXPECT_EQ(JsonFilePreferences(folders).stringValue("vault.folder"), "/home/u/Notes");
}

// A file grown past the limit by a great many small values beside the
// user's settings (written by hand, or by another program): the settings the
// app knows are kept whatever their size, what else fits in half the limit
// too, and the notice's record says what was left out. The file left has
// room: the writes after it keep no other copy aside, and the next start
// finds nothing to set aside.
TEST(JsonFilePreferences, AFileOfManySmallValuesKeepsTheSettingsAndLeavesRoom) {
  TemporaryAppFolders folders;
  const QString path = folders.configFile("preferences.json");
  // Each setting larger than any other value, as a calendar folder's path is.
  const QString deep = "/home/u/" + QString(220, QChar('d'));
  const QVariantMap settings{{"calendar.folder", deep + "/Agendas"},
                             {"calendar.defaultCalendar", deep + "/travail"},
                             {"vault.folder", deep + "/Notes"},
                             {"kingdom.identity.displayName", deep},
                             {"macCalendarHomeMode", deep},
                             {"timeTravel.zones", QVariantList{deep, "Asia/Tokyo"}}};
  QByteArray json = StoredValue::encodeFile(settings);
  json.chop(1);
  const QByteArray filler(120, 'v');
  qsizetype others = 0;
  while (json.size() < Files::kLargestStoreFile + 2 * 1024 * 1024) {
    json += ",\"note-" + QByteArray::number(++others) + "\":\"" + filler + '"';
  }
  json += '}';
  ASSERT_TRUE(Files::writeAtomically(path, json).ok());

  LogCapture log;
  JsonFilePreferences prefs(folders);
  for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
    ASSERT_TRUE(prefs.value(it.key())) << it.key().toStdString();
    EXPECT_TRUE(StoredValue::equal(*prefs.value(it.key()), *it)) << it.key().toStdString();
  }
  EXPECT_LE(QFileInfo(path).size(), ValueFile::kLargestSalvage);
  ASSERT_EQ(prefs.keptAside().size(), 1);
  const KeptAside copy = prefs.keptAside().first();
  EXPECT_TRUE(copy.read);
  EXPECT_EQ(copy.leftOut, QStringList());
  EXPECT_EQ(prefs.keys().size() + copy.othersLeftOut, settings.size() + others);
  EXPECT_GT(copy.othersLeftOut, others / 3);
  EXPECT_EQ(ValueFile::read(copy.keptAs).state, FileRead::State::TooLarge) << "kept whole";
  // The log names a few of the values left out, not all of them.
  ASSERT_EQ(log.lines().filter(copy.keptAs).size(), 1);
  EXPECT_LT(log.lines().filter(copy.keptAs).first().size(), 2'000);

  for (int i = 0; i < 5; ++i) ASSERT_TRUE(prefs.set("settings.selectedTab", i));
  EXPECT_EQ(QDir(folders.configDir()).entryList({"preferences.json.*"}).size(), 1);
  JsonFilePreferences again(folders);
  EXPECT_TRUE(again.loadProblem().isEmpty()) << again.loadProblem().toStdString();
  EXPECT_EQ(again.stringValue("calendar.folder"), deep + "/Agendas");
  EXPECT_EQ(again.integerValue("settings.selectedTab"), 4);
}

// A value that would take the file past the limit, though under the limit
// of a value, is refused as a value too large is: nothing changes, in memory
// or on disk, and no copy is kept aside then or at the next start.
TEST(JsonFilePreferences, RefusesAValueThatWouldTakeTheFileOverTheLimit) {
  TemporaryAppFolders folders;
  const QString big(ValueFile::kLargestValue - 1024, QChar('x'));
  QVariantMap near;
  for (int i = 0; (near.size() + 1) * big.size() < Files::kLargestStoreFile; ++i)
    near.insert(QStringLiteral("vigil.note.%1").arg(i), big);
  ASSERT_TRUE(Files::writeAtomically(folders.configFile("preferences.json"), StoredValue::encodeFile(near)).ok());
  JsonFilePreferences prefs(folders);
  ASSERT_EQ(prefs.keys().size(), near.size());
  const QByteArray before = ValueFile::read(prefs.path()).bytes;
  QSignalSpy changed(&prefs, &Preferences::changed);
  QSignalSpy failures(&prefs, &ValueStore::writeFailed);
  LogCapture log;
  EXPECT_FALSE(prefs.set("vigil.note.last", big));
  EXPECT_FALSE(prefs.value("vigil.note.last"));
  EXPECT_TRUE(changed.isEmpty());
  EXPECT_TRUE(failures.isEmpty()) << "nothing is waiting to be written";
  EXPECT_FALSE(log.lines().filter("vigil.note.last").isEmpty());
  EXPECT_EQ(ValueFile::read(prefs.path()).bytes, before);
  // The next change is written as any other.
  EXPECT_TRUE(prefs.set("settings.selectedTab", 2));
  EXPECT_EQ(JsonFilePreferences(folders).integerValue("settings.selectedTab"), 2);
  EXPECT_EQ(QDir(folders.configDir()).entryList({"preferences.json.*"}).size(), 0);
}

// What an oversized file is cut into before anything is decoded: each
// member whole, whatever its strings hold; anything but one object is none.
TEST(ValueFile, SplitsAnObjectIntoItsMembersWithoutDecodingThem) {
  struct Case {
    const char* json;
    std::optional<QStringList> members;
  };
  const Case cases[] = {
      {R"({})", QStringList{}},
      {" \n{ \"a\" : 1 , \"b\":[1,{\"c\":\"}]\"}],\"d\":\"x\\\"}\"}\n",
       QStringList{R"("a" : 1)", R"("b":[1,{"c":"}]"}])", R"("d":"x\"}")"}},
      {R"({"a":{"$double":2.5},"b":true,"c":null})",
       QStringList{R"("a":{"$double":2.5})", R"("b":true)", R"("c":null)"}},
      {R"({"a":"\\","b":"{["})", QStringList{R"("a":"\\")", R"("b":"{[")"}},
      {R"([1,2])", std::nullopt},
      {R"({"a":1)", std::nullopt},
      {R"({"a":"1})", std::nullopt},
      {R"({"a":1,})", std::nullopt},
      {R"({"a" 1})", std::nullopt},
      {R"({"a":[1,2})", std::nullopt},
      {R"({"a":1} x)", std::nullopt},
      {R"({a:1})", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<QList<ValueFile::JsonMember>> members = ValueFile::membersOf(QByteArrayView(c.json));
    const std::optional<ValueFile::LeadingMembers> lead = ValueFile::leadingMembersOf(QByteArrayView(c.json));
    EXPECT_EQ(lead && lead->whole, members.has_value()) << c.json;
    ASSERT_EQ(members.has_value(), c.members.has_value()) << c.json;
    if (!members) continue;
    QStringList texts;
    for (const ValueFile::JsonMember& member : *members) texts << QString::fromUtf8(member.text);
    EXPECT_EQ(texts, *c.members) << c.json;
  }
}

// What a damaged file is read as: the members of the object it starts with,
// up to the first that is not well formed or runs into what follows.
TEST(ValueFile, ReadsTheMembersBeforeTheDamage) {
  struct Case {
    const char* json;
    std::optional<QStringList> members;
    bool whole;
  };
  const Case cases[] = {
      {R"({"a":1,"b":"x"})", QStringList{R"("a":1)", R"("b":"x")"}, true},
      {R"({"a":1,"b":"x"} trailing)", QStringList{R"("a":1)", R"("b":"x")"}, false},
      {R"({"a":1,"b":"x"}{"c":2})", QStringList{R"("a":1)", R"("b":"x")"}, false},
      {R"({"a":1,"b":"x)", QStringList{R"("a":1)"}, false},
      {R"({"a":1,"b":"x"garbage","c":2})", QStringList{R"("a":1)"}, false},
      {R"({"a":[1,{"b":2}],"c":{"d")", QStringList{R"("a":[1,{"b":2}])"}, false},
      {R"({"a":1,)", QStringList{R"("a":1)"}, false},
      {R"({"a" 1})", QStringList{}, false},
      {R"({)", QStringList{}, false},
      {"\x01{\"a\":1}", std::nullopt, false},
      {R"([{"a":1}])", std::nullopt, false},
  };
  for (const Case& c : cases) {
    const std::optional<ValueFile::LeadingMembers> lead = ValueFile::leadingMembersOf(QByteArrayView(c.json));
    ASSERT_EQ(lead.has_value(), c.members.has_value()) << c.json;
    if (!lead) continue;
    QStringList texts;
    for (const ValueFile::JsonMember& member : lead->members) texts << QString::fromUtf8(member.text);
    EXPECT_EQ(texts, *c.members) << c.json;
    EXPECT_EQ(lead->whole, c.whole) << c.json;
  }
}

// A value too large for the preferences is refused where it is set, so that
// the file never reaches the size where it would be set aside.
TEST(JsonFilePreferences, RefusesAValueTooLargeForThePreferences) {
  TemporaryAppFolders folders;
  JsonFilePreferences prefs(folders);
  prefs.set("appearance.mode", "dark");
  prefs.set("runaway.list", QStringList{"a"});
  LogCapture log;
  EXPECT_FALSE(prefs.set("runaway.list", QString(ValueFile::kLargestValue, QChar('x'))));
  EXPECT_EQ(prefs.stringListValue("runaway.list"), QStringList{"a"});
  EXPECT_FALSE(log.lines().filter("runaway.list").isEmpty());
  EXPECT_TRUE(prefs.set("runaway.list", QString(ValueFile::kLargestValue / 2, QChar('x'))));
  EXPECT_EQ(JsonFilePreferences(folders).stringValue("appearance.mode"), "dark");
}

TEST(JsonFilePreferences, ReportsAFailedWriteAndKeepsTheValue) {
  TemporaryAppFolders folders;
  // A file where the folder should be: nothing can be written there.
  ASSERT_TRUE(Files::writeAtomically(folders.configFile("not-a-folder"), "").ok());
  JsonFilePreferences prefs(folders.configFile("not-a-folder/preferences.json"));
  QSignalSpy failures(&prefs, &ValueStore::writeFailed);
  prefs.set("appearance.mode", "dark");
  EXPECT_EQ(failures.size(), 1);
  EXPECT_EQ(prefs.stringValue("appearance.mode"), "dark");
}

// The running app hears of a key set from outside and keeps it through its
// own next write.
TEST(JsonFilePreferences, PicksUpAKeyWrittenOutsideAndKeepsItThroughItsNextWrite) {
  TemporaryAppFolders folders;
  JsonFilePreferences prefs(folders);
  prefs.set("appearance.mode", "dark");
  QSignalSpy spy(&prefs, &Preferences::changed);

  editFromOutside(prefs.path(), R"({"appearance.mode": "dark", "weather.baseURL": "http://127.0.0.1:8787"})");
  // The watch delivers our own write's events first: they announce nothing.
  ASSERT_TRUE(spy.wait(10'000));
  EXPECT_EQ(keysOf(spy), QStringList{"weather.baseURL"});
  EXPECT_EQ(prefs.stringValue("weather.baseURL"), "http://127.0.0.1:8787");

  prefs.set("timeTravel.enabled", true);
  const QVariantMap disk = onDisk(prefs.path());
  EXPECT_EQ(disk.keys(), QStringList({"appearance.mode", "timeTravel.enabled", "weather.baseURL"}));
  EXPECT_EQ(disk.value("weather.baseURL"), "http://127.0.0.1:8787");
}

// A write that comes before the watch has told of an outside edit changes
// only the app's key on the file as it is, and announces what it found.
TEST(JsonFilePreferences, AWriteChangesOnlyTheKeysTheAppChanged) {
  TemporaryAppFolders folders;
  JsonFilePreferences prefs(folders);
  prefs.set("a", 1);
  prefs.set("b", 2);
  prefs.set("c", 3);
  QSignalSpy spy(&prefs, &Preferences::changed);

  editFromOutside(prefs.path(), R"({"a": 10, "b": 2, "c": 3, "d": 4})");
  prefs.remove("b");
  EXPECT_EQ(onDisk(prefs.path()), QVariantMap({{"a", 10}, {"c", 3}, {"d", 4}}));
  EXPECT_EQ(keysOf(spy), QStringList({"b", "a", "d"}));
  EXPECT_EQ(prefs.integerValue("a"), 10);
  EXPECT_EQ(prefs.integerValue("d"), 4);
  EXPECT_EQ(prefs.keys(), QStringList({"a", "c", "d"}));

  editFromOutside(prefs.path(), R"({"c": 3, "d": 4})");
  prefs.set("e", 5);
  EXPECT_EQ(onDisk(prefs.path()).keys(), QStringList({"c", "d", "e"})) << "a removed outside stays removed";
  EXPECT_FALSE(prefs.value("a"));
}

// A file another program left half written keeps the values the app last
// read well; the next write keeps that file aside and writes them back.
TEST(JsonFilePreferences, AMalformedOutsideWriteLosesNoValue) {
  TemporaryAppFolders folders;
  JsonFilePreferences prefs(folders);
  prefs.set("appearance.mode", "dark");
  prefs.set("timeTravel.workStart", 9);
  QSignalSpy spy(&prefs, &Preferences::changed);
  LogCapture log;

  editFromOutside(prefs.path(), R"({"appearance.mode": "light", "timeTra)");
  ASSERT_TRUE(QTest::qWaitFor([] { return !LogCapture::lines().filter("cannot decode").isEmpty(); }, 10'000));
  EXPECT_TRUE(spy.isEmpty());
  EXPECT_EQ(prefs.stringValue("appearance.mode"), "dark");
  EXPECT_EQ(prefs.integerValue("timeTravel.workStart"), 9);

  prefs.set("timeTravel.enabled", true);
  EXPECT_EQ(onDisk(prefs.path()).keys(),
            QStringList({"appearance.mode", "timeTravel.enabled", "timeTravel.workStart"}));
  const QStringList aside = QDir(folders.configDir()).entryList({"preferences.json.unreadable-*"});
  ASSERT_EQ(aside.size(), 1);
  EXPECT_EQ(ValueFile::read(folders.configFile(aside.first())).bytes, R"({"appearance.mode": "light", "timeTra)");
}
