/*
 * Runs a real TovikStore on a StoreTestBed, which supplies its folders, shared key-value store,
 * scheduler and clock, and compares the record in memory, on disk and in the shared store after
 * each step. The local file and any shared value meant for start-up are planted before the store
 * is built, because the constructor itself loads, adopts and may reseed. Counting the writes to
 * the shared key shows whether a step shared anything, and time moves only when a test advances
 * the scheduler. Tests that loop over cases build a new bed for each one, so counts and files
 * start clean.
 */
#include "data/tovik_store.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

#include "data/testing/store_test_bed.h"
#include "platform/paths/testing/hostile_file.h"
#include "rules/quest/vocations.h"

namespace {

const QString kFile = QString::fromLatin1(TovikStore::kFileName);
const QString kKey = QString::fromLatin1(TovikStore::kCloudKey);

// Fields not set here keep their defaults, so gold, the version counters and the receipt lists
// start empty or at zero. The default name differs from the new character's "Héros", which is how
// tests tell a loaded record from a fresh start.
TovikSyncPayload hero(qint64 xp, const QString& name = QStringLiteral("Aria")) {
  TovikSyncPayload p;
  p.name = name;
  p.avatar = QStringLiteral("🛡️");
  p.totalXp = xp;
  return p;
}

// The bed belongs to the fixture and the store is a local of the test body, so the store is
// destroyed before the folders, shared store, scheduler and clock it was given by reference.
struct TovikStoreTest : ::testing::Test {
  StoreTestBed bed;

  std::unique_ptr<TovikStore> open() {
    return std::make_unique<TovikStore>(bed.folders, bed.cloud, bed.scheduler, bed.clock);
  }
  // The file has to be written first, since the store reads it in its constructor. A shared value
  // that should count at start-up must also be put before this call; one put later arrives as an
  // outside change.
  std::unique_ptr<TovikStore> openWith(const TovikSyncPayload& local) {
    bed.putRecordFile(kFile, local);
    return open();
  }
  TovikSyncPayload onDisk() const { return bed.readRecordFile<TovikSyncPayload>(kFile); }
  TovikSyncPayload shared() const { return bed.sharedRecord<TovikSyncPayload>(kKey); }
};

TEST_F(TovikStoreTest, FreshStartSavesTheNewCharacterPrivatelyAndSharesNothing) {
  auto store = open();
  ASSERT_TRUE(store->payload());
  EXPECT_EQ(store->payload()->name, QStringLiteral("Héros"));
  EXPECT_EQ(store->payload()->avatar, QStringLiteral("🧙"));
  EXPECT_EQ(onDisk(), *store->payload());
  // The owner's bits are left out of the mask, so mode 0600 passes while 0644 fails on ReadGroup
  // and ReadOther.
  const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                    QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
  EXPECT_FALSE(QFileInfo(bed.path(kFile)).permissions() & others);
  // Ten seconds runs past the second look at four seconds, so the zero covers both start-up and
  // that later adoption.
  bed.scheduler.advance(std::chrono::seconds(10));
  EXPECT_EQ(bed.setsOf(kKey), 0);
  EXPECT_TRUE(store->lastProblem().isEmpty());
}

TEST_F(TovikStoreTest, UnreadableFileIsKeptAsideAndTheStoreStartsFresh) {
  // This is valid JSON whose totalXp has the wrong type, so it is the decoding of the record that
  // fails. The problem text must then name the field.
  bed.writeFile(kFile, QByteArrayLiteral("{\"name\": \"Aria\", \"totalXp\": \"lots\"}"));
  auto store = open();
  EXPECT_EQ(store->payload()->name, QStringLiteral("Héros"));
  const QStringList aside = bed.keptAside(kFile);
  ASSERT_EQ(aside.size(), 1);
  EXPECT_EQ(bed.readFile(aside.first()), QByteArrayLiteral("{\"name\": \"Aria\", \"totalXp\": \"lots\"}"));
  EXPECT_TRUE(store->lastProblem().contains(QStringLiteral("totalXp")));
  EXPECT_EQ(onDisk().name, QStringLiteral("Héros"));
}

// Every JSON store reads its file through the same StoreFile: a FIFO there
// would hang the start, a link would show and then overwrite a file elsewhere.
TEST(TovikStore, KeepsASpecialLinkedOrOversizedFileAsideUnread) {
  for (const HostileFile kind : kHostileFiles) {
    SCOPED_TRACE(describe(kind));
    StoreTestBed bed;
    QTemporaryDir outside;
    // The record itself would decode: if a link were followed, the store would come up as Aria
    // with 500 XP, not as "Héros".
    const QByteArray json = Json::serialize(toJson(hero(500)));
    const PlantedFile planted(kind, bed.path(kFile), json, outside.path());
    ASSERT_TRUE(planted.made());
    TovikStore store(bed.folders, bed.cloud, bed.scheduler, bed.clock);
    EXPECT_EQ(store.payload()->name, QStringLiteral("Héros"));
    EXPECT_FALSE(planted.fifoOpened());
    EXPECT_TRUE(store.lastProblem().contains(QStringLiteral("kept aside")))
        << store.lastProblem().toStdString();
    // QDir::System is needed for the listing to include a FIFO or a dangling link; without it such
    // an entry would be missed and the count would be 0.
    EXPECT_EQ(QDir(bed.folders.dataDir())
                  .entryList({kFile + QStringLiteral(".unreadable-*")}, QDir::AllEntries | QDir::System)
                  .size(),
              1);
    EXPECT_FALSE(QFileInfo(bed.path(kFile)).isSymLink());
    EXPECT_EQ(bed.readRecordFile<TovikSyncPayload>(kFile).name, QStringLiteral("Héros"));
    if (kind == HostileFile::linkOutside) {
      QFile elsewhere(outside.filePath("elsewhere.json"));
      ASSERT_TRUE(elsewhere.open(QIODevice::ReadOnly));
      EXPECT_EQ(elsewhere.readAll(), json) << "written through the link";
    }
  }
}

TEST_F(TovikStoreTest, LocalXpReseedsTheSharedStoreOverAnUnreadableValueKeptAside) {
  bed.cloud.putFromOutside(kKey, QByteArrayLiteral("not json"));
  auto store = openWith(hero(5));
  // An unreadable shared value counts as no shared copy, so 5 local XP is enough to reseed, but
  // only with the old bytes moved into a file named after the key.
  EXPECT_EQ(shared().totalXp, 5);
  const QStringList aside = bed.keptAside(kKey);
  ASSERT_EQ(aside.size(), 1);
  EXPECT_EQ(bed.readFile(aside.first()), QByteArrayLiteral("not json"));
  EXPECT_FALSE(store->lastProblem().isEmpty());
}

// The shared store is written at start-up only for a strict lead: 5 against 4 writes, 5 against 5
// does not, and 5 against 9 adopts instead. With no shared copy, 0 XP is not worth sharing while 5
// is. Values placed by putFromOutside are not counted by setsOf.
TEST(TovikStore, ReseedsOnlyWhenTheLocalCopyIsAhead) {
  const struct {
    qint64 local;
    std::optional<qint64> cloud;
    bool written;
  } cases[] = {{0, std::nullopt, false}, {5, std::nullopt, true}, {5, 5, false}, {5, 4, true}, {5, 9, false}};
  for (const auto& c : cases) {
    StoreTestBed bed;
    bed.putRecordFile(kFile, hero(c.local));
    if (c.cloud) bed.putFromOutside(kKey, hero(*c.cloud), false);
    TovikStore store(bed.folders, bed.cloud, bed.scheduler, bed.clock);
    EXPECT_EQ(bed.setsOf(kKey), c.written ? 1 : 0) << c.local;
  }
}

TEST_F(TovikStoreTest, AdoptsTheGroupsTheSharedCopyWinsOnAnOutsideChange) {
  TovikSyncPayload local = hero(120);
  local.gold = 40;
  // Gold follows its counter and not its amount: version 3 here beats version 2 in the shared
  // copy, so 40 stays although the other side holds 999.
  local.goldVersion = 3;
  local.unlockedTitleIDs = {QStringLiteral("fleautueur")};
  local.lastReplayDateISO = QStringLiteral("2025-03-01");
  auto store = openWith(local);
  // Start-up has already reseeded, with 120 XP against no shared copy, so the later check compares
  // with this count and not with zero.
  const int sets = bed.setsOf(kKey);
  QSignalSpy changed(store.get(), &CharacterSource::payloadChanged);

  TovikSyncPayload cloud = hero(150, QStringLiteral("Aria la Brave"));
  cloud.streak = 6;
  cloud.gold = 999;
  cloud.goldVersion = 2;
  cloud.unlockedTitleIDs = {QStringLiteral("premier_pas")};
  cloud.lastReplayDateISO = QStringLiteral("2025-03-03");
  cloud.restRewardReceiptIDs = {QStringLiteral("reprise:2025-03-03")};
  bed.putFromOutside(kKey, cloud);

  const TovikSyncPayload now = *store->payload();
  EXPECT_EQ(now.totalXp, 150);
  EXPECT_EQ(now.streak, 6);
  EXPECT_EQ(now.name, QStringLiteral("Aria la Brave"));
  EXPECT_EQ(now.gold, 40);
  EXPECT_EQ(now.unlockedTitleIDs, (QStringList{QStringLiteral("fleautueur"), QStringLiteral("premier_pas")}));
  EXPECT_EQ(now.lastReplayDateISO, QStringLiteral("2025-03-03"));
  EXPECT_EQ(now.restRewardReceiptIDs, cloud.restRewardReceiptIDs);
  EXPECT_EQ(onDisk(), now);
  // Several groups changed in this one adoption, yet listeners are told once.
  EXPECT_EQ(changed.size(), 1);
  EXPECT_EQ(bed.setsOf(kKey), sets);  // adoption never writes to the shared store

  // A copy that is no better changes nothing at all.
  bed.putFromOutside(kKey, hero(10));
  EXPECT_EQ(*store->payload(), now);
  EXPECT_EQ(changed.size(), 1);
}

TEST_F(TovikStoreTest, LooksAgainFourSecondsAfterStarting) {
  auto store = openWith(hero(100));
  EXPECT_EQ(bed.setsOf(kKey), 1);
  // Passing false changes the shared value without announcing it, so only the timed look can find
  // the 300 XP. The two advances pin that look to exactly 4000 ms.
  bed.putFromOutside(kKey, hero(300), false);
  bed.scheduler.advance(std::chrono::milliseconds(3999));
  EXPECT_EQ(store->payload()->totalXp, 100);
  bed.scheduler.advance(std::chrono::milliseconds(1));
  EXPECT_EQ(store->payload()->totalXp, 300);
  EXPECT_EQ(bed.setsOf(kKey), 1);
}

TEST(TovikStore, EachReceiptRewardPaysOnce) {
  using Apply = std::function<bool(TovikStore&)>;
  const struct {
    const char* name;
    Apply apply;
    qint64 xp, gold;
    // A pointer to member lets the loop check that each reward puts its receipt in its own list.
    QStringList TovikSyncPayload::*receipts;
  } cases[] = {
      {"world quest", [](TovikStore& s) { return s.applyWorldQuestReward("wq:2025-03-04:a", 30, 5); }, 30, 5,
       &TovikSyncPayload::worldQuestRewardReceiptIDs},
      {"campaign", [](TovikStore& s) { return s.applyCampaignReward("campaign:2025-03-04:c:1", 40, 0); }, 40,
       0, &TovikSyncPayload::campaignRewardReceiptIDs},
      {"weekly boss", [](TovikStore& s) { return s.applyWeeklyBossReward("weekboss:2025-W10", 0, 50); }, 0,
       50, &TovikSyncPayload::weeklyBossRewardReceiptIDs},
      {"rest", [](TovikStore& s) { return s.applyRestReward("reprise:2025-03-04", 10, 10); }, 10, 10,
       &TovikSyncPayload::restRewardReceiptIDs},
      {"world boss", [](TovikStore& s) { return s.applyWorldBossReward("worldboss:2025-W10", 80, false); }, 0,
       80, &TovikSyncPayload::worldBossRewardReceiptIDs},
      {"cosmetic", [](TovikStore& s) { return s.applyCosmeticUnlock("cosmetic:banner"); }, 0, 0,
       &TovikSyncPayload::cosmeticRewardReceiptIDs},
      {"side quest",
       [](TovikStore& s) {
         return s.applySideQuestReward("sidequest:2025-03-04T09:00:00Z:reminder:perso/a.ics", 30, 15);
       },
       30, 15, &TovikSyncPayload::sideQuestRewardReceiptIDs},
  };
  for (const auto& c : cases) {
    StoreTestBed bed;
    // With 0 XP there is no start-up reseed, so the shared writes counted below come from the two
    // calls alone.
    bed.putRecordFile(kFile, hero(0));
    TovikStore store(bed.folders, bed.cloud, bed.scheduler, bed.clock);
    // True when either amount is positive, despite the name: the campaign row pays 40 XP and no
    // gold and still raises goldVersion to 1, while the cosmetic row pays nothing and leaves it at
    // 0.
    const bool paysGold = c.gold > 0 || c.xp > 0;
    EXPECT_TRUE(c.apply(store)) << c.name;
    // A receipt already held still answers true, so a caller that lost track of the first payment
    // can settle it; the totals below show that nothing was added.
    EXPECT_TRUE(c.apply(store)) << c.name;
    const TovikSyncPayload p = *store.payload();
    EXPECT_EQ(p.totalXp, c.xp) << c.name;
    EXPECT_EQ(p.gold, c.gold) << c.name;
    EXPECT_EQ(p.goldVersion, paysGold ? 1 : 0) << c.name;
    EXPECT_EQ((p.*c.receipts).size(), 1) << c.name;
    EXPECT_EQ(bed.readRecordFile<TovikSyncPayload>(kFile), p) << c.name;
    // The second call writes again, unchanged.
    EXPECT_EQ(bed.setsOf(kKey), 2) << c.name;
    EXPECT_EQ(bed.sharedRecord<TovikSyncPayload>(kKey), p) << c.name;
  }
}

TEST_F(TovikStoreTest, ARepeatedExpeditionIsRefusedAndWritesNothing) {
  auto store = openWith(hero(0));
  // A refusal must not use up the id: "exp-1" is turned down here for having no amount, then paid
  // two calls later.
  EXPECT_FALSE(store->applyExpeditionReward(QStringLiteral("exp-1"), ExpeditionReward::none));
  EXPECT_FALSE(store->applyExpeditionReward(QString(), ExpeditionReward(20, 7)));
  EXPECT_TRUE(store->applyExpeditionReward(QStringLiteral("exp-1"), ExpeditionReward(20, 7)));
  const QByteArray file = bed.readFile(kFile);
  const int sets = bed.setsOf(kKey);
  // Unlike the receipt rewards, a repeated expedition answers false, and it touches neither the
  // file nor the shared store.
  EXPECT_FALSE(store->applyExpeditionReward(QStringLiteral("exp-1"), ExpeditionReward(20, 7)));
  EXPECT_EQ(store->payload()->totalXp, 20);
  EXPECT_EQ(store->payload()->gold, 7);
  EXPECT_EQ(store->payload()->goldVersion, 1);
  EXPECT_EQ(bed.readFile(kFile), file);
  EXPECT_EQ(bed.setsOf(kKey), sets);
}

TEST_F(TovikStoreTest, RefusesEmptyAmountsBeforeAdoptingAndReceiptsTooOldToKeep) {
  auto store = openWith(hero(0));
  // The shared 500 XP is put there unannounced. Any adoption during the refused call would bring
  // it in, so a total still at 0 proves the amounts are checked first.
  bed.putFromOutside(kKey, hero(500), false);
  EXPECT_FALSE(store->applyWorldQuestReward(QStringLiteral("wq:2025-03-04:a"), 0, 0));
  EXPECT_EQ(store->payload()->totalXp, 0);

  TovikSyncPayload full = hero(0);
  // Fills the list to kReceiptLimit, from 000 to 511. The zero padding keeps text order equal to
  // number order.
  for (int i = 0; i < 512; ++i) {
    full.worldQuestRewardReceiptIDs.append(
        QStringLiteral("wq:2025-03-04:%1").arg(i, 3, 10, QLatin1Char('0')));
  }
  StoreTestBed other;
  other.putRecordFile(kFile, full);
  TovikStore fullStore(other.folders, other.cloud, other.scheduler, other.clock);
  // Dated a day before all 512 held receipts, this one would not be kept in the full list. Paying
  // it would leave no trace to stop a second payment, so it is refused; the one dated 2025-03-05
  // is accepted although the list is full.
  EXPECT_FALSE(fullStore.applyWorldQuestReward(QStringLiteral("wq:2025-03-03:z"), 0, 5));
  EXPECT_EQ(fullStore.payload()->gold, 0);
  EXPECT_EQ(other.setsOf(kKey), 0);
  EXPECT_TRUE(fullStore.applyWorldQuestReward(QStringLiteral("wq:2025-03-05:a"), 0, 5));
  EXPECT_EQ(fullStore.payload()->gold, 5);
}

TEST_F(TovikStoreTest, TheWorldBossTitleIsUnlockedOnce) {
  auto store = openWith(hero(0));
  EXPECT_TRUE(store->applyWorldBossReward(QStringLiteral("worldboss:2025-W10"), 50, true));
  // A different week is a different receipt, so gold is paid again, 50 + 50 = 100, while the title
  // is not added twice.
  EXPECT_TRUE(store->applyWorldBossReward(QStringLiteral("worldboss:2025-W11"), 50, true));
  EXPECT_EQ(store->payload()->unlockedTitleIDs, QStringList{QStringLiteral("fleautueur")});
  EXPECT_EQ(store->payload()->gold, 100);

  // A shared copy that never heard of it does not take it away.
  TovikSyncPayload cloud = *store->payload();
  cloud.unlockedTitleIDs = {QStringLiteral("premier_pas")};
  // A counter of 9 puts the shared copy ahead on cosmetics. The title must survive even so,
  // because unlocked titles are joined and not replaced.
  cloud.cosmeticsVersion = 9;
  bed.putFromOutside(kKey, cloud);
  EXPECT_TRUE(store->payload()->unlockedTitleIDs.contains(QStringLiteral("fleautueur")));
}

TEST_F(TovikStoreTest, SideQuestGoldSurvivesReconciliation) {
  TovikSyncPayload local = hero(10);
  local.gold = 100;
  local.goldVersion = 4;
  auto store = openWith(local);
  bed.putFromOutside(kKey, local);

  // The credit raises goldVersion from 4 to 5 along with the gold. When the old copy returns with
  // 100 gold at version 4, it loses to 120 at version 5; with equal counters nothing would mark
  // the credit as newer.
  store->creditSideQuest(15, 20);
  EXPECT_EQ(store->payload()->gold, 120);
  EXPECT_EQ(store->payload()->totalXp, 25);
  EXPECT_EQ(store->payload()->goldVersion, 5);
  EXPECT_EQ(shared().gold, 120);

  // The copy that did not see the credit comes back: the gold stays.
  bed.putFromOutside(kKey, local);
  EXPECT_EQ(store->payload()->gold, 120);
}

TEST_F(TovikStoreTest, IdentityEdits) {
  TovikSyncPayload local = hero(10);
  local.tagline = QStringLiteral("En avant");
  auto store = openWith(local);
  const QByteArray before = bed.readFile(kFile);

  store->setName(QStringLiteral("  \n "));
  EXPECT_EQ(bed.readFile(kFile), before);
  EXPECT_EQ(bed.setsOf(kKey), 1);  // the start-up reseed only

  // Where a blank name is ignored, a blank tagline is an edit: it clears the motto and raises
  // cosmeticsVersion.
  store->setTagline(QStringLiteral("   "));
  EXPECT_FALSE(store->payload()->tagline);
  EXPECT_EQ(store->payload()->cosmeticsVersion, 1);

  // One call raises both counters, identityVersion to 1 and cosmeticsVersion to 2, and the blank
  // name leaves "Aria" in place while the other fields are set.
  store->setIdentity(QStringLiteral(" "), QStringLiteral("elle"), VocationRole::erudit, RPGMode::heroicPapa);
  // The expected name and emoji come from the same table the rules use, so rewording a vocation
  // does not break this test.
  const VocationDisplay display = Vocations::display(VocationRole::erudit, RPGMode::heroicPapa);
  const TovikSyncPayload p = *store->payload();
  EXPECT_EQ(p.name, QStringLiteral("Aria"));
  EXPECT_EQ(p.pronoun, QStringLiteral("elle"));
  EXPECT_EQ(p.vocation, QStringLiteral("erudit"));
  EXPECT_EQ(p.vocationName, display.name);
  EXPECT_EQ(p.avatar, display.emoji);
  EXPECT_EQ(p.vocationEmoji, display.emoji);
  EXPECT_EQ(p.identityVersion, 1);
  EXPECT_EQ(p.cosmeticsVersion, 2);

  // The name is stored trimmed. This edit and the next take cosmeticsVersion from 2 to 4.
  store->setName(QStringLiteral(" Aria la Sage "));
  store->setEquippedTitle(QStringLiteral("fleautueur"));
  EXPECT_EQ(onDisk().name, QStringLiteral("Aria la Sage"));
  EXPECT_EQ(shared().equippedTitleID, QStringLiteral("fleautueur"));
  EXPECT_EQ(shared().cosmeticsVersion, 4);
}

TEST_F(TovikStoreTest, AFailedSaveRefusesTheRewardAndSharesNothing) {
  auto store = openWith(hero(0));
  const int sets = bed.setsOf(kKey);
  // A folder where the file should be: the save cannot succeed.
  ASSERT_TRUE(QFile::remove(bed.path(kFile)));
  ASSERT_TRUE(QDir().mkdir(bed.path(kFile)));
  QSignalSpy problems(store.get(), &TovikStore::problemReported);
  // False here means not saved, not unpaid: the 10 XP is already in the record in memory. Sharing
  // waits for a successful save, so the shared count must not move.
  EXPECT_FALSE(store->applyWorldQuestReward(QStringLiteral("wq:2025-03-04:a"), 10, 0));
  EXPECT_EQ(store->payload()->totalXp, 10);  // stays in memory
  EXPECT_EQ(bed.setsOf(kKey), sets);
  EXPECT_EQ(problems.size(), 1);
}

}  // namespace
