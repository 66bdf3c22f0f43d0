/*
 * Exercises the reminder table through its public functions, mostly over preferences held in
 * memory, with several tests walking a list of cases. The pruning test works on a preference file
 * instead, because it depends on the largest value such a file accepts. It pairs that file with a
 * fake calendar whose events fall on either side of the pruning limit, then repeats the call
 * without calendar access.
 */
#include "data/rpg_reminder_store.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <limits>

#include "data/testing/quest_store_fixture.h"
#include "platform/paths/temporary_app_folders.h"
#include "platform/preferences/json_file_preferences.h"
#include "platform/preferences/memory_preferences.h"
#include "platform/preferences/value_file.h"

namespace {

TEST(RPGReminderStore, ListsAreNormalisedAndReplacedPerEvent) {
  MemoryPreferences prefs;
  RPGReminderStore::set(prefs, {30, -5, 10, 30}, QStringLiteral("a"));
  RPGReminderStore::set(prefs, {60}, QStringLiteral("b"));
  // The second, empty list replaces {60} and leaves the entry in place.
  RPGReminderStore::set(prefs, {}, QStringLiteral("b"));
  EXPECT_EQ(RPGReminderStore::offsets(prefs, QStringLiteral("a")), (QList<qint64>{10, 30}));
  // An empty list is kept as such, unlike an event that never had one.
  EXPECT_EQ(RPGReminderStore::offsets(prefs, QStringLiteral("b")), QList<qint64>());
  EXPECT_EQ(RPGReminderStore::offsets(prefs, QStringLiteral("c")), std::nullopt);
}

TEST(RPGReminderStore, AnUnreadableTableReadsEmptyAndIsReplacedOnTheNextSet) {
  // In turn: an object whose list holds a string among its numbers, an array where an object is
  // expected, and a value stored as a string instead of bytes.
  for (const QVariant& stored : {QVariant(QByteArray("{\"a\":[1,\"2\"]}")), QVariant(QByteArray("[1]")),
                                 QVariant(QStringLiteral("not data"))}) {
    MemoryPreferences prefs;
    prefs.set(QString::fromLatin1(RPGReminderStore::kKey), stored);
    EXPECT_TRUE(RPGReminderStore::all(prefs).isEmpty());
    RPGReminderStore::set(prefs, {5}, QStringLiteral("x"));
    // Exactly one entry, so nothing of the unreadable value is carried over.
    EXPECT_EQ(RPGReminderStore::all(prefs), (QHash<QString, QList<qint64>>{{QStringLiteral("x"), {5}}}));
  }
}

TEST(RPGReminderStore, NormalizedReminderOffsets) {
  // A given list wins even when empty, so an empty list with a fallback of 15 stays empty. The
  // fallback goes through the same filter as a list, which is why -5 gives nothing.
  const struct {
    std::optional<QList<qint64>> offsets;
    std::optional<qint64> fallback;
    QList<qint64> expected;
  } cases[] = {
      {std::nullopt, 15, {15}},         {QList<qint64>{}, 15, {}},
      {std::nullopt, std::nullopt, {}}, {QList<qint64>{60, 0, 60}, std::nullopt, {0, 60}},
      {std::nullopt, -5, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RPGReminderStore::normalizedReminderOffsets(c.offsets, c.fallback), c.expected);
}

TEST(RPGReminderStore, AnEventStandsWithItsAppListElseItsOwnAlarmsBeforeItsStart) {
  // This value cannot be negated, so fromAlarms has to skip it; in its case below only the -60
  // gives a minute.
  const qint64 min = std::numeric_limits<qint64>::min();
  const struct {
    const char* name;
    std::optional<QList<qint64>> given;  // in the app
    QList<qint64> alarms;                // seconds from the start
    std::optional<QList<qint64>> expected;
  } cases[] = {
      {"a 30-minute alarm", std::nullopt, {-1800}, QList<qint64>{30}},
      {"two alarms, one twice", std::nullopt, {-86400, -600, -600}, QList<qint64>{10, 1440}},
      {"at the start", std::nullopt, {0}, QList<qint64>{0}},
      {"90 s before rings 2 min before", std::nullopt, {-90}, QList<qint64>{2}},
      {"after the start only", std::nullopt, {300}, std::nullopt},
      {"the farthest past", std::nullopt, {min, -60}, QList<qint64>{1}},
      {"no alarm", std::nullopt, {}, std::nullopt},
      {"the app's list wins", QList<qint64>{5}, {-1800}, QList<qint64>{5}},
      {"an app list emptied stays empty", QList<qint64>{}, {-1800}, QList<qint64>{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPreferences prefs;
    // Nothing is stored when the case has no app list, so that ofEvent finds no entry and turns to
    // the alarms. Storing an empty list here would already be an answer.
    if (c.given) RPGReminderStore::set(prefs, *c.given, QStringLiteral("e"));
    EXPECT_EQ(RPGReminderStore::ofEvent(prefs, QStringLiteral("e"), c.alarms), c.expected);
  }
}

// A table of one list per event ever made, nearly as large as a value may
// be (some 15,000 events the calendar no longer holds), and a few it does.
TEST(RPGReminderStore, StoringAListDropsThoseTheCalendarNoLongerNeeds) {
  // With kKeptDays at 120 the limit falls on 17 November 2024 at 10:00: the event of the 18th
  // ended after it and stays, the one of the 16th ended before it and goes.
  const QDateTime now = at("2025-03-17T10:00:00+01:00");
  FakeEventStore calendar;
  calendar.setCalendars({calendarNamed(QStringLiteral("work"), QStringLiteral("Travail"))});
  StoreEvent series =
      storeEvent("work/weekly.ics", "Point", "2023-01-02T09:00:00+01:00", "2023-01-02T09:30:00+01:00");
  // Its end in 2023 is far before the limit, so this flag alone keeps its list.
  series.recurs = true;
  calendar.setEvents({
      storeEvent("work/soon.ics", "Bientôt", "2025-05-02T09:00:00+02:00", "2025-05-02T10:00:00+02:00"),
      storeEvent("work/lately.ics", "Naguère", "2024-11-18T09:00:00+01:00", "2024-11-18T10:00:00+01:00"),
      storeEvent("work/long-ago.ics", "Jadis", "2024-11-16T09:00:00+01:00", "2024-11-16T10:00:00+01:00"),
      series,
  });
  TemporaryAppFolders folders;
  JsonFilePreferences prefs(folders);
  // An entry is a name of 45 characters, two quotes, a colon, [10] and a comma: 45 + 2 + 1 + 4 + 1
  // = 53 bytes. The loop stops about 8,000 short of the largest value, which leaves room for the
  // five lists added after it.
  QJsonObject table;
  // Each list of 53 bytes, stored as base64 (four bytes for three).
  while ((table.size() + 1) * 53 * 4 / 3 < ValueFile::kLargestValue - 8'000)
    table.insert(QStringLiteral("work/%1.ics").arg(table.size(), 36, 10, QLatin1Char('0')), QJsonArray{10});
  // The fake calendar has no "away", so that list stands for a folder that is not there for now.
  for (const char* kept :
       {"work/soon.ics", "work/lately.ics", "work/long-ago.ics", "work/weekly.ics", "away/x.ics"})
    table.insert(QString::fromLatin1(kept), QJsonArray{5});
  const QString key = QString::fromLatin1(RPGReminderStore::kKey);
  const QByteArray bytes = Json::serialize(table);
  // The steps below prove nothing unless the table is this large and was accepted, so the test
  // stops here otherwise.
  ASSERT_GT(table.size(), 14'000);
  ASSERT_TRUE(prefs.set(key, bytes));
  // One more list would not fit: the old way refuses it.
  QList<qint64> many;
  // Written out, 4,000 numbers take 14,890 digits and 3,999 commas, well over the 8,000 left even
  // before base64.
  for (qint64 minutes = 0; minutes < 4'000; ++minutes) many.append(minutes);
  RPGReminderStore::set(prefs, many, QStringLiteral("work/new.ics"));
  // set returns nothing, so the refusal shows only in the missing entry.
  EXPECT_EQ(RPGReminderStore::offsets(prefs, QStringLiteral("work/new.ics")), std::nullopt);

  // The calendar knows none of the thousands of numbered names, so their lists go, and that of
  // long-ago with them.
  RPGReminderStore::setPruning(prefs, calendar, {15}, QStringLiteral("work/new.ics"), now);
  const auto stored = RPGReminderStore::all(prefs);
  // Kept: the events to come, those ended within the window's days, a series
  // the calendar holds, and the list of a calendar not there now.
  QStringList keys = stored.keys();
  // A QHash gives its keys in no fixed order.
  keys.sort();
  EXPECT_EQ(keys, QStringList(
                      {"away/x.ics", "work/lately.ics", "work/new.ics", "work/soon.ics", "work/weekly.ics"}));
  EXPECT_EQ(stored.value(QStringLiteral("work/new.ics")), QList<qint64>{15});
  // A new object over the same folders has to read the file, so equal values mean the pruned table
  // reached the disk.
  EXPECT_EQ(JsonFilePreferences(folders).dataValue(key), prefs.dataValue(key));

  // Without access to the calendar nothing is dropped.
  MemoryPreferences offline;
  offline.set(key, bytes);
  calendar.setAccess(CalendarAccess::denied);
  RPGReminderStore::setPruning(offline, calendar, {15}, QStringLiteral("work/new.ics"), now);
  // The full table plus the new list: even events the calendar does not know keep theirs.
  EXPECT_EQ(RPGReminderStore::all(offline).size(), table.size() + 1);
}

}  // namespace
