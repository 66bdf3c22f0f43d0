#include "kingdom/weeklyboss/kingdom_weekly_boss_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

#include "data/testing/store_test_bed.h"
#include "data/tovik_store.h"
#include "rules/core/testing/paris_zone.h"

namespace {

using KingdomWeeklyBossObservation::Definition;

const QString kFile = QString::fromLatin1(KingdomWeeklyBossStore::kFileName);

QDateTime paris(int y, int m, int d, int h = 12, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min), kParis); }
Instant at(const QDateTime& t) { return Instant::fromDateTime(t); }

Definition bossDefinition(int objectives,
                          const QString& title = QStringLiteral("Les risques de la semaine")) {
  Definition d{WeeklyBoss::Source::risk(), WorldQuests::Realm::deadlines, title, {}};
  for (int i = 1; i <= objectives; ++i)
    d.objectives.append(WeeklyBoss::Objective(QStringLiteral("risk:reminder:%1").arg(i),
                                              QStringLiteral("Rappel %1").arg(i), 1, false, false));
  return d;
}

// A refresh's two rules, counting their calls.
struct Rules {
  std::optional<Definition> next;
  QSet<QString> done;
  int defines = 0;
  int completions = 0;

  KingdomWeeklyBossStore::Define define() {
    return [this] {
      ++defines;
      return next;
    };
  }
  KingdomWeeklyBossStore::CompletedIDs completed() {
    return [this](const WeeklyBoss::Boss&) {
      ++completions;
      return done;
    };
  }
};

struct KingdomWeeklyBossStoreTest : ::testing::Test {
  StoreTestBed bed;
  Rules rules;

  std::unique_ptr<KingdomWeeklyBossStore> open() {
    return std::make_unique<KingdomWeeklyBossStore>(bed.folders, bed.clock);
  }
  void refresh(KingdomWeeklyBossStore& store, const QDateTime& now) {
    store.refresh(store.weekKey(now, kParis), at(now), rules.define(), rules.completed());
  }
  QJsonObject onDisk() const { return Json::parse(bed.readFile(kFile)).toObject(); }
  // The file rewritten in another layout, so that any later write shows.
  QByteArray relaid() const {
    const QByteArray indented = QJsonDocument(onDisk()).toJson(QJsonDocument::Indented);
    bed.writeFile(kFile, indented);
    return indented;
  }
  std::unique_ptr<TovikStore> character() {
    return std::make_unique<TovikStore>(bed.folders, bed.cloud, bed.scheduler, bed.clock);
  }
};

TEST_F(KingdomWeeklyBossStoreTest, AFirstRunPinsTheZoneThenAddsTheBossOnceDefined) {
  auto store = open();
  EXPECT_EQ(store->weekKey(paris(2026, 12, 16), kParis), QStringLiteral("2026-W51"));
  EXPECT_EQ(onDisk(), (QJsonObject{{"chronicle", QJsonArray()}, {"timeZoneID", "Europe/Paris"}}));

  rules.next = bossDefinition(3);
  refresh(*store, paris(2026, 12, 16));
  ASSERT_TRUE(store->boss());
  const WeeklyBoss::Boss& boss = *store->boss();
  EXPECT_EQ(boss.id, QStringLiteral("2026-W51"));
  EXPECT_EQ(boss.weekKey, QStringLiteral("2026-W51"));
  EXPECT_EQ(boss.title, QStringLiteral("Les risques de la semaine"));
  EXPECT_EQ(boss.objectives, bossDefinition(3).objectives);
  EXPECT_EQ(boss.rewardXP, 200);
  EXPECT_EQ(boss.rewardGold, 60);
  EXPECT_EQ(boss.createdAt, at(paris(2026, 12, 16)));
  EXPECT_FALSE(boss.finalCredited);
  EXPECT_EQ(open()->boss(), store->boss());
  EXPECT_EQ(rules.defines, 1);
  EXPECT_EQ(rules.completions, 1);
}

TEST_F(KingdomWeeklyBossStoreTest, WeeksAreIsoWeeksTurningAtMondayMidnightOfThePinnedZone) {
  auto store = open();
  const QTimeZone tokyo("Asia/Tokyo");
  const struct {
    QDateTime date;
    QTimeZone fallback;
    const char* key;
  } cases[] = {
      {paris(2024, 12, 30, 0, 0), kParis, "2025-W01"},
      {paris(2027, 1, 1), kParis, "2026-W53"},
      {paris(2027, 1, 3, 23, 59), kParis, "2026-W53"},
      {paris(2027, 1, 4, 0, 0), kParis, "2027-W01"},
      // Already Monday in Tokyo: the pinned zone still says Sunday.
      {paris(2026, 12, 20, 23, 30), tokyo, "2026-W51"},
  };
  for (const auto& c : cases) EXPECT_EQ(store->weekKey(c.date, c.fallback), QString::fromLatin1(c.key)) << c.key;
  EXPECT_EQ(store->timeZoneID(), QStringLiteral("Europe/Paris"));

  // A pinned id this system does not know gives way to the fallback, written.
  auto unknown = onDisk();
  unknown["timeZoneID"] = "Mars/Olympus";
  bed.writeFile(kFile, QJsonDocument(unknown).toJson());
  auto reopened = open();
  EXPECT_EQ(reopened->weekKey(paris(2026, 12, 20, 23, 30), tokyo), QStringLiteral("2026-W52"));
  EXPECT_EQ(onDisk()["timeZoneID"], QJsonValue("Asia/Tokyo"));
}

TEST_F(KingdomWeeklyBossStoreTest, ANewWeekArchivesTheBossUnseenAndACalmWeekLeavesNothing) {
  auto store = open();
  rules.next = bossDefinition(2);
  refresh(*store, paris(2026, 12, 16));
  rules.next.reset();
  const QDateTime monday = paris(2026, 12, 21, 0, 0);
  refresh(*store, monday);
  EXPECT_FALSE(store->boss());
  ASSERT_EQ(store->chronicle().size(), 1);
  const WeeklyBossChronicleEntry& entry = store->chronicle().first();
  EXPECT_EQ(entry.id(), QStringLiteral("2026-W51"));
  EXPECT_EQ(entry.boss.resolvedAt, at(monday));
  EXPECT_EQ(entry.endedAt, at(monday));
  EXPECT_FALSE(entry.boss.finalCredited);
  EXPECT_FALSE(entry.seen);

  // The calm week W52 asked at each refresh and never got a boss.
  refresh(*store, paris(2026, 12, 24));
  refresh(*store, paris(2026, 12, 30));
  EXPECT_EQ(store->chronicle().size(), 1);
  EXPECT_EQ(rules.defines, 4);
  EXPECT_EQ(open()->chronicle(), store->chronicle());
}

TEST_F(KingdomWeeklyBossStoreTest, TheClockSetBackArchivesTheBossAndDefinesOneForTheEarlierWeek) {
  auto store = open();
  rules.next = bossDefinition(1);
  refresh(*store, paris(2026, 12, 9));  // W50
  refresh(*store, paris(2026, 12, 16));  // W51, W50 archived
  refresh(*store, paris(2026, 12, 9));   // back to W50
  ASSERT_TRUE(store->boss());
  EXPECT_EQ(store->boss()->id, QStringLiteral("2026-W50"));
  ASSERT_EQ(store->chronicle().size(), 2);
  EXPECT_EQ(store->chronicle()[0].id(), QStringLiteral("2026-W51"));
  // W50 is in the chronicle already: archiving its second boss adds nothing.
  refresh(*store, paris(2026, 12, 16));
  EXPECT_EQ(store->chronicle().size(), 2);
  EXPECT_EQ(store->chronicle()[1].id(), QStringLiteral("2026-W50"));
}

TEST_F(KingdomWeeklyBossStoreTest, ARefreshThatChangesNothingWritesNothing) {
  auto store = open();
  rules.next = bossDefinition(3);
  refresh(*store, paris(2026, 12, 14));
  rules.done = {QStringLiteral("risk:reminder:1")};
  refresh(*store, paris(2026, 12, 15));
  const QByteArray before = relaid();

  // A new risk after the definition adds no objective; the same completion
  // again changes nothing.
  rules.next = bossDefinition(5);
  refresh(*store, paris(2026, 12, 16));
  EXPECT_EQ(store->boss()->objectives.size(), 3);
  EXPECT_EQ(rules.defines, 1);
  EXPECT_EQ(bed.readFile(kFile), before);

  // markSeen of an unknown id writes nothing either.
  store->markSeen(QStringLiteral("2026-W01"));
  EXPECT_EQ(bed.readFile(kFile), before);

  // A completion is written, and never undone.
  rules.done = {QStringLiteral("risk:reminder:2")};
  refresh(*store, paris(2026, 12, 16));
  rules.done.clear();
  refresh(*store, paris(2026, 12, 16));
  EXPECT_NE(bed.readFile(kFile), before);
  QList<bool> completed;
  for (const WeeklyBoss::Objective& o : open()->boss()->objectives) completed << o.completed;
  EXPECT_EQ(completed, (QList<bool>{true, true, false}));
}

TEST_F(KingdomWeeklyBossStoreTest, TheVictoryPaysTheCharacterOnceAlsoAfterARestart) {
  auto tovik = character();
  const TovikSyncPayload start = *tovik->payload();
  auto store = open();
  rules.next = bossDefinition(2);
  refresh(*store, paris(2026, 12, 14));
  const QByteArray beforeVictory = bed.readFile(kFile);

  // Defeated before the shell hands over the character: nothing is paid yet.
  rules.done = {QStringLiteral("risk:reminder:1"), QStringLiteral("risk:reminder:2")};
  refresh(*store, paris(2026, 12, 15));
  EXPECT_TRUE(store->boss()->isDefeated());
  EXPECT_FALSE(store->boss()->finalCredited);
  EXPECT_EQ(tovik->payload()->totalXp, start.totalXp);
  store->setTovikStore(tovik.get());
  refresh(*store, paris(2026, 12, 15));
  EXPECT_TRUE(store->boss()->finalCredited);
  refresh(*store, paris(2026, 12, 16));
  EXPECT_EQ(tovik->payload()->totalXp, start.totalXp + 200);
  EXPECT_EQ(tovik->payload()->gold, start.gold + 60);

  // The process ended after the credit and before this file was written.
  store.reset();
  bed.writeFile(kFile, beforeVictory);
  auto again = open();
  again->setTovikStore(tovik.get());
  refresh(*again, paris(2026, 12, 16));
  EXPECT_TRUE(again->boss()->finalCredited);
  EXPECT_EQ(tovik->payload()->totalXp, start.totalXp + 200);
  EXPECT_EQ(tovik->payload()->gold, start.gold + 60);
}

TEST_F(KingdomWeeklyBossStoreTest, AVictoryWithoutACharacterIsPaidOnceOneIsAttached) {
  QStringList paid;
  bool accepting = false;
  auto store = open();
  EXPECT_FALSE(store->applyReward()(QStringLiteral("weekboss-final:x:x"), 200, 60));  // no character store
  store->setApplyReward([&](const QString& receipt, qint64 xp, qint64 gold) {
    paid << QStringLiteral("%1 %2 %3").arg(receipt).arg(xp).arg(gold);
    return accepting;
  });
  rules.next = bossDefinition(1);
  rules.done = {QStringLiteral("risk:reminder:1")};
  refresh(*store, paris(2026, 12, 14));
  EXPECT_TRUE(store->boss()->isDefeated());
  EXPECT_FALSE(store->boss()->finalCredited);
  const QByteArray before = relaid();
  refresh(*store, paris(2026, 12, 15));
  EXPECT_EQ(bed.readFile(kFile), before);  // refused again, nothing changed

  accepting = true;
  refresh(*store, paris(2026, 12, 16));
  EXPECT_TRUE(store->boss()->finalCredited);
  EXPECT_TRUE(open()->boss()->finalCredited);
  refresh(*store, paris(2026, 12, 17));
  EXPECT_EQ(paid, (QStringList(3, QStringLiteral("weekboss-final:2026-W51:2026-W51 200 60"))));
}

TEST_F(KingdomWeeklyBossStoreTest, ADefeatedBossUnpaidInItsWeekIsPaidWhileArchived) {
  QStringList paid;
  bool accepting = false;
  auto store = open();
  store->setApplyReward([&](const QString& receipt, qint64, qint64) {
    paid << receipt;
    return accepting;
  });
  rules.next = bossDefinition(1);
  rules.done = {QStringLiteral("risk:reminder:1")};
  refresh(*store, paris(2026, 12, 14));
  accepting = true;
  rules.next.reset();
  refresh(*store, paris(2026, 12, 21, 0, 0));
  ASSERT_EQ(store->chronicle().size(), 1);
  EXPECT_TRUE(store->chronicle().first().boss.finalCredited);
  EXPECT_EQ(paid.size(), 2);
}

TEST_F(KingdomWeeklyBossStoreTest, MarkingSeenWritesOnlyAnUnseenEntry) {
  auto store = open();
  rules.next = bossDefinition(1);
  refresh(*store, paris(2026, 12, 14));
  refresh(*store, paris(2026, 12, 21));
  QList<bool> changes;
  QObject::connect(store.get(), &KingdomWeeklyBossStore::chronicleChanged, [&] { changes << true; });
  store->markSeen(QStringLiteral("2026-W51"));
  EXPECT_TRUE(store->chronicle().first().seen);
  EXPECT_TRUE(open()->chronicle().first().seen);
  const QByteArray before = relaid();
  store->markSeen(QStringLiteral("2026-W51"));
  EXPECT_EQ(bed.readFile(kFile), before);
  EXPECT_EQ(changes.size(), 1);
}

TEST_F(KingdomWeeklyBossStoreTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  auto store = open();
  rules.next = bossDefinition(1);
  refresh(*store, paris(2026, 12, 14));
  refresh(*store, paris(2026, 12, 21));
  const QJsonObject good = onDisk();
  QJsonObject entry = good["chronicle"].toArray().first().toObject();

  QJsonObject withoutSeen = entry;
  withoutSeen.remove("seen");
  QJsonObject withoutEnd = entry;
  withoutEnd.remove("endedAt");
  const struct {
    const char* label;
    QByteArray bytes;
    bool readable;
  } cases[] = {
      {"an entry without seen reads as seen",
       QJsonDocument(QJsonObject{{"chronicle", QJsonArray{withoutSeen}}}).toJson(), true},
      {"an entry without endedAt", QJsonDocument(QJsonObject{{"chronicle", QJsonArray{withoutEnd}}}).toJson(), false},
      {"not JSON", "{\"chronicle\": [", false},
  };
  for (const auto& c : cases) {
    bed.writeFile(kFile, c.bytes);
    const qsizetype aside = bed.keptAside(kFile).size();
    auto reopened = open();
    if (c.readable) {
      ASSERT_EQ(reopened->chronicle().size(), 1) << c.label;
      EXPECT_TRUE(reopened->chronicle().first().seen) << c.label;
      EXPECT_TRUE(reopened->lastProblem().isEmpty()) << c.label;
    } else {
      EXPECT_TRUE(reopened->chronicle().isEmpty()) << c.label;
      EXPECT_FALSE(reopened->boss()) << c.label;
      EXPECT_FALSE(reopened->lastProblem().isEmpty()) << c.label;
      EXPECT_EQ(bed.keptAside(kFile).size(), aside + 1) << c.label;
    }
  }
}

TEST_F(KingdomWeeklyBossStoreTest, AFailedWriteKeepsTheStateInMemoryAndIsLoggedOnce) {
  auto store = open();
  store->weekKey(paris(2026, 12, 14), kParis);
  QFile::remove(bed.path(kFile));
  ASSERT_TRUE(QDir().mkpath(bed.path(kFile)));  // nothing can replace a folder
  static int warnings = 0;
  warnings = 0;
  const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type == QtWarningMsg) ++warnings;
  });
  QStringList problems;
  QObject::connect(store.get(), &KingdomWeeklyBossStore::problemReported, [&](const QString& p) { problems << p; });
  rules.next = bossDefinition(2);
  refresh(*store, paris(2026, 12, 14));
  rules.done = {QStringLiteral("risk:reminder:1")};
  refresh(*store, paris(2026, 12, 15));
  qInstallMessageHandler(previous);
  ASSERT_TRUE(store->boss());
  EXPECT_TRUE(store->boss()->objectives.first().completed);
  EXPECT_EQ(problems.size(), 2);
  EXPECT_EQ(warnings, 1);
}

}  // namespace
