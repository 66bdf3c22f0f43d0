#include "data/rpg_reminder_store.h"

#include <gtest/gtest.h>

#include "platform/preferences/memory_preferences.h"

namespace {

TEST(RPGReminderStore, ListsAreNormalisedAndReplacedPerEvent) {
  MemoryPreferences prefs;
  RPGReminderStore::set(prefs, {30, -5, 10, 30}, QStringLiteral("a"));
  RPGReminderStore::set(prefs, {60}, QStringLiteral("b"));
  RPGReminderStore::set(prefs, {}, QStringLiteral("b"));
  EXPECT_EQ(RPGReminderStore::offsets(prefs, QStringLiteral("a")), (QList<qint64>{10, 30}));
  // An empty list is kept as such, unlike an event that never had one.
  EXPECT_EQ(RPGReminderStore::offsets(prefs, QStringLiteral("b")), QList<qint64>());
  EXPECT_EQ(RPGReminderStore::offsets(prefs, QStringLiteral("c")), std::nullopt);
}

TEST(RPGReminderStore, AnUnreadableTableReadsEmptyAndIsReplacedOnTheNextSet) {
  for (const QVariant& stored : {QVariant(QByteArray("{\"a\":[1,\"2\"]}")), QVariant(QByteArray("[1]")),
                                 QVariant(QStringLiteral("not data"))}) {
    MemoryPreferences prefs;
    prefs.set(QString::fromLatin1(RPGReminderStore::kKey), stored);
    EXPECT_TRUE(RPGReminderStore::all(prefs).isEmpty());
    RPGReminderStore::set(prefs, {5}, QStringLiteral("x"));
    EXPECT_EQ(RPGReminderStore::all(prefs), (QHash<QString, QList<qint64>>{{QStringLiteral("x"), {5}}}));
  }
}

TEST(RPGReminderStore, NormalizedReminderOffsets) {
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

}  // namespace
