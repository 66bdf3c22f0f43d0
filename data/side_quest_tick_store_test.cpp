/*
 * Follows ticks from recording to being handed out or paid, with a second store object over the
 * same folder standing for the next start of the app. Payment is checked against a real
 * TovikStore, both in memory and in its file. The last test starts from a file that does not
 * decode.
 */
#include "data/side_quest_tick_store.h"

#include <gtest/gtest.h>

#include "data/testing/store_test_bed.h"
#include "data/tovik_store.h"

namespace {

const QString kTicksFile = QString::fromLatin1(SideQuestTickStore::kFileName);

SideQuestTick leftTick(SideQuestTick::Source source, const char* item, int second = 0) {
  return SideQuestTick::make(source, QString::fromUtf8(item), QStringLiteral("Tâche"), 15, 8,
                             QDateTime(QDate(2025, 3, 4), QTime(9, 0, second), QTimeZone::utc()));
}

QStringList receiptsOf(const QList<SideQuestTick>& ticks) {
  QStringList out;
  for (const SideQuestTick& t : ticks) out.append(t.receiptID);
  return out;
}

TEST(SideQuestTickStore, TicksAStopLeftAreHandedOutOnceAndThisRunsNever) {
  StoreTestBed bed;
  const SideQuestTick a = leftTick(SideQuestTick::Source::reminder, "perso/a.ics");
  const SideQuestTick b = leftTick(SideQuestTick::Source::vault, "t.md|Bain|");
  const SideQuestTick settled = leftTick(SideQuestTick::Source::vault, "t.md|Lait|");
  {
    // The scope ends this store before the next one reads the file, leaving a and b as a stopped
    // run would.
    SideQuestTickStore run(bed.folders, bed.clock);
    EXPECT_TRUE(run.record(a));
    EXPECT_TRUE(run.record(b));
    EXPECT_TRUE(run.record(settled));
    run.settle(settled.receiptID);
    // Its own ticks are not left over.
    EXPECT_TRUE(run.takeLeftOver(SideQuestTick::Source::vault).isEmpty());
  }
  SideQuestTickStore next(bed.folders, bed.clock);
  // The settled tick is gone from the file, and the others come back in the order they were
  // recorded.
  EXPECT_EQ(next.ticks(), (QList<SideQuestTick>{a, b}));
  EXPECT_TRUE(next.holds(SideQuestTick::Source::vault, b.itemID));
  EXPECT_FALSE(next.holds(SideQuestTick::Source::reminder, b.itemID));
  const SideQuestTick c = leftTick(SideQuestTick::Source::vault, "t.md|Pain|", 5);
  // It has the same source as b but belongs to this run, so the call below must leave it out.
  next.record(c);
  EXPECT_EQ(receiptsOf(next.takeLeftOver(SideQuestTick::Source::vault)), QStringList{b.receiptID});
  EXPECT_TRUE(next.takeLeftOver(SideQuestTick::Source::vault).isEmpty());
  EXPECT_EQ(receiptsOf(next.takeLeftOver(SideQuestTick::Source::reminder)), QStringList{a.receiptID});
  // Handed out, not settled: still held, and still there for the start after.
  EXPECT_TRUE(next.holds(SideQuestTick::Source::vault, b.itemID));
  // These are a, b and c: handing a tick out takes nothing from the file.
  EXPECT_EQ(SideQuestTickStore(bed.folders, bed.clock).ticks().size(), 3);
}

TEST(SideQuestTickStore, APaidTickIsForgottenAndPaysOnceByItsReceipt) {
  StoreTestBed bed;
  TovikStore tovik(bed.folders, bed.cloud, bed.scheduler, bed.clock);
  SideQuestTickStore ticks(bed.folders, bed.clock);
  const SideQuestTick a = leftTick(SideQuestTick::Source::reminder, "perso/a.ics");
  ticks.record(a);
  EXPECT_TRUE(ticks.pay(a, tovik));
  // The same receipt is recorded and paid a second time. pay still returns true and forgets the
  // tick, but the totals below stay at 15 and 8, not 30 and 16.
  ticks.record(a);
  EXPECT_TRUE(ticks.pay(a, tovik));
  EXPECT_TRUE(ticks.ticks().isEmpty());
  EXPECT_EQ(tovik.payload()->totalXp, 15);
  EXPECT_EQ(tovik.payload()->gold, 8);
  EXPECT_EQ(tovik.payload()->sideQuestRewardReceiptIDs, QStringList{a.receiptID});
  // The reward must be in the file by now, since the tick that could bring it back is already
  // forgotten.
  EXPECT_EQ(bed.readRecordFile<TovikSyncPayload>(QString::fromLatin1(TovikStore::kFileName)), *tovik.payload());
}

TEST(SideQuestTickStore, AnUnreadableFileIsKeptAsideAndReported) {
  StoreTestBed bed;
  // This is valid JSON, but the receipt is a number where a string is expected, so it fails in
  // decoding.
  bed.writeFile(kTicksFile, "{\"ticks\":[{\"receiptID\":1}]}");
  SideQuestTickStore ticks(bed.folders, bed.clock);
  EXPECT_TRUE(ticks.ticks().isEmpty());
  EXPECT_FALSE(ticks.lastProblem().isEmpty());
  EXPECT_EQ(bed.keptAside(kTicksFile).size(), 1);
  EXPECT_EQ(ticks.keptAside().size(), 1);
  // The store stays usable after the failed load: a new tick is still written.
  EXPECT_TRUE(ticks.record(leftTick(SideQuestTick::Source::vault, "t.md|Bain|")));
}

}  // namespace
