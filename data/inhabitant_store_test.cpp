/*
 * Exercises the store through its public calls and compares three views of the result: memory, the
 * file on disk and the shared value. The static merge and ledger rules are tested directly; the
 * rest runs on a StoreTestBed that supplies folders, shared store, scheduler and clock. Counting
 * the writes to the shared key shows when the store shares and when it stays silent. Advancing the
 * scheduler by five seconds takes a test past the delayed pass, which adopts and reseeds once
 * more.
 */
#include "data/inhabitant_store.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/testing/store_test_bed.h"
#include "data/tovik_store.h"
#include "platform/cloud_kv/file_cloud_key_value_store.h"

namespace {

const QString kFile = QString::fromLatin1(InhabitantStore::kFileName);
const QString kKey = QString::fromLatin1(InhabitantStore::kCloudKey);

// Dereferenced without a check, so the addresses used in these tests must be ones AliasKey::email
// accepts.
AliasKey eml(const char* address) { return *AliasKey::email(QString::fromUtf8(address)); }

// The same address gives the same id, so two calls make two copies of one person, told apart by
// last-seen date and tally.
Inhabitant person(const char* address, std::optional<QString> lastSeen, LienTally links = {}) {
  Inhabitant p;
  p.id = QStringLiteral("eml:") + QString::fromUtf8(address);
  p.displayName = QString::fromUtf8(address);
  p.kind = Inhabitant::Kind::colleague;
  p.aliases = {eml(address)};
  p.links = links;
  p.firstSeenISO = QStringLiteral("2025-01-01T08:00:00Z");
  p.lastSeenISO = std::move(lastSeen);
  return p;
}

// Carries no time: the last-seen stamp comes from the store's clock when it ingests.
InhabitantObservation seen(const char* address) {
  return {{eml(address)}, QString::fromUtf8(address), Inhabitant::Kind::colleague};
}

struct InhabitantStoreTest : ::testing::Test {
  StoreTestBed bed;

  // Calling it again on the same bed plays a relaunch: the new store starts from the file and
  // shared value the previous one left.
  std::unique_ptr<InhabitantStore> open() {
    return std::make_unique<InhabitantStore>(bed.folders, bed.cloud, bed.scheduler, bed.clock);
  }
  InhabitantBook onDisk() const { return bed.readRecordFile<InhabitantBook>(kFile); }
  InhabitantBook shared() const { return bed.sharedRecord<InhabitantBook>(kKey); }
};

TEST(InhabitantStore, MergeKeepsTheLaterRecordWithBothAliasSets) {
  const QString t1 = QStringLiteral("2025-03-01T10:00:00Z"), t2 = QStringLiteral("2025-03-02T10:00:00Z");
  Inhabitant localAna = person("ana@x.io", t1, {1, 0, 0});
  Inhabitant cloudAna = person("ana@x.io", t1, {9, 9, 9});
  cloudAna.displayName = QStringLiteral("Ana B.");
  cloudAna.aliases.insert(*AliasKey::name(QStringLiteral("Ana")));

  // A tie keeps the local record whole, but takes the other aliases.
  QList<Inhabitant> merged = InhabitantStore::merge({localAna}, {cloudAna});
  ASSERT_EQ(merged.size(), 1);
  EXPECT_EQ(merged[0].displayName, QStringLiteral("ana@x.io"));
  EXPECT_EQ(merged[0].links, (LienTally{1, 0, 0}));
  // The cloud copy holds the e-mail key and the added name, so its set is already the union of
  // both.
  EXPECT_EQ(merged[0].aliases, cloudAna.aliases);

  // A later cloud record wins; a record never seen loses to any seen one.
  cloudAna.lastSeenISO = t2;
  EXPECT_EQ(InhabitantStore::merge({localAna}, {cloudAna})[0].displayName, QStringLiteral("Ana B."));
  localAna.lastSeenISO.reset();
  cloudAna.lastSeenISO = t1;
  EXPECT_EQ(InhabitantStore::merge({localAna}, {cloudAna})[0].links, (LienTally{9, 9, 9}));

  // Local order first, then the cloud's newcomers in cloud order.
  merged = InhabitantStore::merge({person("b@x.io", t1), person("a@x.io", t1)},
                                  {person("d@x.io", t1), person("a@x.io", t1), person("c@x.io", t1)});
  QStringList ids;
  for (const Inhabitant& i : merged) ids.append(i.id);
  EXPECT_EQ(ids, (QStringList{"eml:b@x.io", "eml:a@x.io", "eml:d@x.io", "eml:c@x.io"}));
}

TEST(InhabitantStore, TheLedgerKeepsItsGreatestIds) {
  QSet<QString> ledger;
  // Makes 20001 ids, m00000 to m20000, one over the limit. The zero padding makes text order
  // follow number order, so m00000 is the one to go.
  for (int i = 0; i <= 20000; ++i) ledger.insert(QStringLiteral("m%1").arg(i, 5, 10, QLatin1Char('0')));
  EXPECT_EQ(InhabitantStore::boundedLedger(ledger).size(), 20000);
  EXPECT_FALSE(InhabitantStore::boundedLedger(ledger).contains(QStringLiteral("m00000")));
  // Exactly 20000 ids remain, and a ledger at the limit comes back unchanged.
  ledger.remove(QStringLiteral("m00000"));
  EXPECT_EQ(InhabitantStore::boundedLedger(ledger), ledger);
}

TEST_F(InhabitantStoreTest, IngestCommitsOnlyWhatChanges) {
  auto store = open();
  store->ingest({}, {});
  // Two empty lists return before commit, so not even an empty book is saved.
  EXPECT_FALSE(QFileInfo::exists(bed.path(kFile)));

  store->ingest({seen("ana@x.io")}, {});
  ASSERT_EQ(store->book().size(), 1);
  EXPECT_EQ(store->book()[0].lastSeenISO, QStringLiteral("2025-03-04T09:00:00Z"));
  EXPECT_EQ(store->version(), 1);
  EXPECT_EQ(onDisk(), (InhabitantBook{store->book(), 1, {}}));
  EXPECT_EQ(shared(), onDisk());

  // Seen again within the same second, no usable key, an interaction already counted: nothing.
  store->ingest({seen("ana@x.io"), {{}, QStringLiteral("Nobody"), Inhabitant::Kind::external}}, {});
  EXPECT_EQ(store->version(), 1);

  // A new interaction, even worth nothing, is recorded and forces a commit.
  store->ingest({}, {{QStringLiteral("meet:1"), {eml("ana@x.io")}, 0, 0, 0}});
  // The tally of 0, 0, 0 leaves the people equal; the version rises only because the grown ledger
  // forces the commit.
  EXPECT_EQ(store->version(), 2);
  EXPECT_EQ(store->countedInteractions(), QSet<QString>{QStringLiteral("meet:1")});
  // The same id now carries a tally of 1 and is still ignored: the id alone decides whether an
  // interaction was counted.
  store->ingest({}, {{QStringLiteral("meet:1"), {eml("ana@x.io")}, 1, 0, 0}});
  EXPECT_EQ(store->version(), 2);
  // One write for each of the two commits. Opening added none, because an empty book is not
  // pushed.
  EXPECT_EQ(bed.setsOf(kKey), 2);

  // One second is enough: the new stamp makes the record differ, and that commits version 3.
  bed.clock.advance(std::chrono::seconds(1));
  store->ingest({seen("ana@x.io")}, {});
  EXPECT_EQ(store->version(), 3);
}

TEST_F(InhabitantStoreTest, AnIngestWorkedOutElsewhereIsAdoptedOnlyOverTheBookItWasWorkedOutFrom) {
  const QList<InhabitantObservation> people{seen("ana@x.io"), seen("bob@x.io")};
  const QList<InhabitantReputationEvent> met{{QStringLiteral("meet:1"), {eml("ana@x.io")}, 1, 0, 0}};
  // Adopted as it comes: the same book, ledger, version and files as an ingest.
  StoreTestBed elsewhere;
  // Has a bed of its own, so the two stores share no file or key, and their results can be
  // compared whole.
  auto twin = std::make_unique<InhabitantStore>(elsewhere.folders, elsewhere.cloud, elsewhere.scheduler,
                                                elsewhere.clock);
  twin->ingest(people, met);
  auto store = open();
  const auto work = store->ingestion();
  EXPECT_EQ(store->version(), 0) << "working it out changes nothing";
  EXPECT_TRUE(store->adopt(work(people, met)));
  EXPECT_EQ(store->book(), twin->book());
  EXPECT_EQ(store->countedInteractions(), twin->countedInteractions());
  EXPECT_EQ(store->version(), twin->version());
  EXPECT_EQ(onDisk(), elsewhere.readRecordFile<InhabitantBook>(kFile));

  // Worked out before the book changed: refused, and nothing moves.
  const auto stale = store->ingestion();
  // Commits and so raises the revision, leaving `stale` with the number from before.
  store->ingest({seen("cy@x.io")}, {});
  const QList<Inhabitant> book = store->book();
  const qint64 version = store->version();
  EXPECT_FALSE(
      store->adopt(stale({seen("dee@x.io")}, {{QStringLiteral("meet:2"), {eml("bob@x.io")}, 1, 0, 0}})));
  EXPECT_EQ(store->book(), book);
  EXPECT_EQ(store->version(), version);
  // "meet:2" is absent because adopt refuses before it touches the ledger.
  EXPECT_EQ(store->countedInteractions(), QSet<QString>{QStringLiteral("meet:1")});
}

TEST_F(InhabitantStoreTest, AnEmptyLedgerRecountsEveryTally) {
  // The tally says 5, 5, 5 while the ledger names no interaction that could account for it.
  bed.putRecordFile(kFile, InhabitantBook{{person("ana@x.io", std::nullopt, {5, 5, 5})}, 4, {}});
  auto store = open();
  store->ingest({seen("bob@x.io")}, {});
  // Ana is not among the people seen, yet her tally is cleared too: with an empty ledger the
  // ingest starts all tallies afresh.
  EXPECT_EQ(store->book()[0].links, LienTally{});
  // Adding Bob and clearing Ana's tally are one commit, so 4 becomes 5.
  EXPECT_EQ(store->version(), 5);
}

TEST_F(InhabitantStoreTest, MoreInteractionsThanTheSharedLedgerHoldsAreCreditedOnce) {
  // That is 20005, five more than the shared copy can hold.
  const qsizetype many = InhabitantStore::kLedgerLimit + 5;
  QList<InhabitantReputationEvent> meetings;
  for (qsizetype i = 0; i < many; ++i) {
    meetings.append({QStringLiteral("meet:%1|e:ana@x.io").arg(i), {eml("ana@x.io")}, 1, 0, 0});
  }
  const LienTally once{many, 0, 0};
  auto store = open();
  store->ingest({seen("ana@x.io")}, meetings);
  ASSERT_EQ(store->book()[0].links, once);
  const qint64 version = store->version();
  const int sets = bed.setsOf(kKey);

  // The same window again, in the same run and after a restart from the file.
  store->ingest({}, meetings);
  // Were the local ledger cut to 20000 as well, the five dropped ids would be credited again and
  // the tally would read 20010.
  EXPECT_EQ(store->book()[0].links, once);
  EXPECT_EQ(store->version(), version);
  // The new store reads all 20005 ids from the file; the shared 20000 are a subset and add
  // nothing.
  store = open();
  store->ingest({}, meetings);
  EXPECT_EQ(store->book()[0].links, once);
  EXPECT_EQ(store->version(), version);
  bed.scheduler.advance(std::chrono::seconds(5));
  // The shared ledger lacks five local ids, but each sorts below its smallest, so the delayed pass
  // sees nothing worth writing.
  EXPECT_EQ(bed.setsOf(kKey), sets);

  // The shared copy stays bounded to the greatest ids; the local one is whole.
  EXPECT_EQ(onDisk().countedInteractions.size(), many);
  const QSet<QString> sharedLedger = shared().countedInteractions;
  EXPECT_EQ(sharedLedger, InhabitantStore::boundedLedger(onDisk().countedInteractions));
  EXPECT_EQ(sharedLedger.size(), InhabitantStore::kLedgerLimit);
}

TEST_F(InhabitantStoreTest, AFullSharedLedgerIsRewrittenOnlyForAnIdItWouldKeep) {
  const struct {
    const char* localID;
    bool written;
  } cases[] = {{"a", false}, {"z", true}};
  // The full shared ledger runs from m00000 to m19999. "a" sorts before all of it and would be cut
  // again; "z" sorts after and pushes m00000 out.
  for (const auto& c : cases) {
    StoreTestBed fresh;
    InhabitantBook full{{person("ana@x.io", std::nullopt)}, 3, {}};
    for (qsizetype i = 0; i < InhabitantStore::kLedgerLimit; ++i) {
      full.countedInteractions.insert(QStringLiteral("m%1").arg(i, 5, 10, QLatin1Char('0')));
    }
    fresh.putFromOutside(kKey, full, false);
    // People and version match the shared copy, so the ledger alone decides whether a write
    // follows.
    fresh.putRecordFile(kFile, InhabitantBook{full.inhabitants, 3, {QString::fromLatin1(c.localID)}});
    InhabitantStore store(fresh.folders, fresh.cloud, fresh.scheduler, fresh.clock);
    fresh.scheduler.advance(std::chrono::seconds(5));

    // For "z" the count stays at 1 after the delayed pass. The shared copy then lacks m00000,
    // which is below its new smallest, m00001, so no second write follows.
    EXPECT_EQ(fresh.setsOf(kKey), c.written ? 1 : 0) << c.localID;
    const QSet<QString> sharedLedger = fresh.sharedRecord<InhabitantBook>(kKey).countedInteractions;
    EXPECT_EQ(sharedLedger.size(), InhabitantStore::kLedgerLimit) << c.localID;
    EXPECT_EQ(sharedLedger.contains(QString::fromLatin1(c.localID)), c.written) << c.localID;
    // In both cases the local ledger keeps the 20000 adopted ids and its own.
    EXPECT_EQ(store.countedInteractions().size(), InhabitantStore::kLedgerLimit + 1) << c.localID;
  }
}

TEST_F(InhabitantStoreTest, AdoptsTheSharedBookWithoutRaisingItsVersion) {
  const QString t1 = QStringLiteral("2025-03-01T10:00:00Z");
  bed.putRecordFile(kFile, InhabitantBook{{person("ana@x.io", t1)}, 3, {QStringLiteral("a")}});
  auto store = open();
  const int sets = bed.setsOf(kKey);
  EXPECT_EQ(sets, 1);  // the local book was not there yet

  // Without "countedInteractions" the ledger reads as empty.
  bed.cloud.putFromOutside(kKey, QByteArrayLiteral("{\"inhabitants\": [], \"version\": 7}"));
  bed.cloud.announceExternalChange({});
  // The greater of 3 and 7, with nothing added for the adoption itself.
  EXPECT_EQ(store->version(), 7);
  EXPECT_EQ(store->countedInteractions(), QSet<QString>{QStringLiteral("a")});

  bed.putFromOutside(kKey, InhabitantBook{{person("bob@x.io", t1)}, 5, {QStringLiteral("b")}});
  EXPECT_EQ(store->book().size(), 2);
  // The shared version 5 is below the local 7, so the version does not go back.
  EXPECT_EQ(store->version(), 7);
  EXPECT_EQ(store->countedInteractions(), (QSet<QString>{"a", "b"}));
  EXPECT_EQ(onDisk(), (InhabitantBook{store->book(), 7, {"a", "b"}}));
  // The shared copy now lacks Ana, "a" and version 7, yet a change from outside is only adopted,
  // so nothing is written back.
  EXPECT_EQ(bed.setsOf(kKey), sets);

  // Without "version" the cloud book is not a book at all.
  bed.cloud.putFromOutside(kKey, QByteArrayLiteral("{\"inhabitants\": []}"));
  bed.cloud.announceExternalChange({});
  // The value fails to decode and yields no record, so adoption stops before it touches the book.
  EXPECT_EQ(store->book().size(), 2);
}

TEST_F(InhabitantStoreTest, AnEmptyBookIsNeverPushed) {
  auto store = open();
  bed.scheduler.advance(std::chrono::seconds(5));
  EXPECT_EQ(bed.setsOf(kKey), 0);
}

TEST_F(InhabitantStoreTest, UnreadableCopiesAreKeptAsideNeverWrittenOver) {
  // Valid JSON, but the empty object is no readable inhabitant, and one bad record makes the whole
  // book unreadable.
  bed.writeFile(kFile, QByteArrayLiteral("{\"inhabitants\": [{}], \"version\": 1}"));
  bed.cloud.putFromOutside(kKey, QStringLiteral("not data"));
  auto store = open();
  EXPECT_TRUE(store->book().isEmpty());
  EXPECT_EQ(bed.keptAside(kFile).size(), 1);
  EXPECT_FALSE(store->lastProblem().isEmpty());

  store->ingest({seen("ana@x.io")}, {});
  // The unreadable value gives no record to merge with, so the shared book holds just the person
  // ingested.
  EXPECT_EQ(shared().inhabitants.size(), 1);
  const QStringList aside = bed.keptAside(kKey);
  ASSERT_EQ(aside.size(), 1);
  EXPECT_TRUE(bed.readFile(aside.first()).contains("not data"));
}

TEST(InhabitantStore, SharesTheKeyValueFileWithTheCharacterStore) {
  StoreTestBed bed;
  // One file-backed store serves both stores, so a write under one key must leave the other key in
  // place.
  FileCloudKeyValueStore cloud(bed.folders);
  bed.putRecordFile(QString::fromLatin1(TovikStore::kFileName), [] {
    TovikSyncPayload p = TovikStore::newCharacter();
    p.totalXp = 5;
    return p;
  }());
  TovikStore character(bed.folders, cloud, bed.scheduler, bed.clock);
  InhabitantStore inhabitants(bed.folders, cloud, bed.scheduler, bed.clock);
  inhabitants.ingest({seen("ana@x.io")}, {});
  // Comes after the inhabitants' write, so losing their key here would show in the check below.
  character.creditSideQuest(1, 1);

  // A second instance starts from the folders alone, so the check reads what reached the disk, not
  // what `cloud` holds in memory.
  const FileCloudKeyValueStore reread(bed.folders);
  EXPECT_EQ(reread.keys(), (QStringList{kKey, QString::fromLatin1(TovikStore::kCloudKey)}));
}

}  // namespace
