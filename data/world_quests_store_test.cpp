#include "data/world_quests_store.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>

#include "data/testing/store_test_bed.h"
#include "data/tovik_store.h"

namespace {

using WorldQuests::DailyBoard;
using WorldQuests::Objective;
using WorldQuests::ObjectiveKind;

const QString kFile = QString::fromLatin1(WorldQuestsStore::kFileName);

Objective objective(ObjectiveKind kind, QStringList baseline, qint64 target, qint64 xp, qint64 gold) {
  Objective o;
  o.id = QStringLiteral("2025-03-04:") + toString(kind);
  o.kind = kind;
  o.realm = WorldQuests::realm(kind);
  o.family = WorldQuests::family(kind);
  o.baselineIDs = std::move(baseline);
  o.targetCount = target;
  o.xpReward = xp;
  o.goldReward = gold;
  return o;
}

// Answer the invitation, close a baseline reminder, clear the deadlines.
DailyBoard threeObjectives(const QString& day = QStringLiteral("2025-03-04")) {
  return {day,
          {objective(ObjectiveKind::invitations, {"inv1"}, 1, 20, 5),
           objective(ObjectiveKind::remindersDone, {"r1", "r2"}, 1, 15, 4),
           objective(ObjectiveKind::deadlineClear, {}, 0, 10, 3)},
          false};
}

WorldQuestsStore::PresentState nothingDone() {
  WorldQuestsStore::PresentState present;
  present.read = KingdomSourcesRead::everyRead();
  present.pendingInviteIDs = {"inv1"};
  present.openReminderIDs = {"r1", "r2"};
  present.overdueDeadlineCount = 2;
  return present;
}

WorldQuestsStore::PresentState allDone() {
  WorldQuestsStore::PresentState present;
  present.read = KingdomSourcesRead::everyRead();
  present.openReminderIDs = {"r2", "r9"};
  return present;
}

struct WorldQuestsStoreTest : ::testing::Test {
  StoreTestBed bed;
  TovikStore character{bed.folders, bed.cloud, bed.scheduler, bed.clock};

  std::unique_ptr<WorldQuestsStore> open() {
    return std::make_unique<WorldQuestsStore>(bed.folders, bed.clock);
  }
  std::unique_ptr<WorldQuestsStore> openWith(const DailyBoard& board) {
    bed.putRecordFile(kFile, board);
    return open();
  }
  DailyBoard onDisk() const { return bed.readRecordFile<DailyBoard>(kFile); }
  qint64 gold() const { return character.payload()->gold; }
  qint64 xp() const { return character.payload()->totalXp; }
};

}  // namespace

TEST_F(WorldQuestsStoreTest, WithoutABoardNothingIsJudgedOrWritten) {
  auto store = open();
  EXPECT_FALSE(store->board());
  store->setRewardStore(&character);
  EXPECT_TRUE(store->applyEvaluation(allDone()).isEmpty());
  EXPECT_FALSE(QFile::exists(bed.path(kFile)));
}

TEST_F(WorldQuestsStoreTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsWithoutABoard) {
  bed.writeFile(kFile, QByteArrayLiteral(R"({"dayKey": "2025-03-04", "objectives": []})"));
  auto store = open();
  EXPECT_FALSE(store->board());
  EXPECT_FALSE(store->lastProblem().isEmpty());
  EXPECT_EQ(bed.keptAside(kFile).size(), 1);
}

TEST_F(WorldQuestsStoreTest, TodaysBoardIsDrawnOnceAndAnOldDaysBoardIsDroppedUnpaid) {
  auto store = openWith(threeObjectives(QStringLiteral("2025-03-03")));
  store->setRewardStore(&character);
  WorldQuests::Candidates candidates;
  candidates.pendingInviteIDs = {"inv7"};
  store->ensureBoard(QStringLiteral("2025-03-04"), candidates, 3);
  ASSERT_TRUE(store->board());
  EXPECT_EQ(store->board()->dayKey, "2025-03-04");
  EXPECT_EQ(*store->board(), WorldQuests::generate(QStringLiteral("2025-03-04"), candidates, 3));
  EXPECT_EQ(onDisk(), *store->board());
  // Yesterday's objectives, all met now, were never paid.
  store->applyEvaluation(allDone());
  for (const Objective& o : store->board()->objectives) EXPECT_FALSE(o.id.startsWith("2025-03-03"));
  EXPECT_FALSE(character.payload()->worldQuestRewardReceiptIDs.contains("wq:2025-03-03:invitations"));

  // The same day again keeps the board and its marks.
  const DailyBoard kept = *store->board();
  store->ensureBoard(QStringLiteral("2025-03-04"), WorldQuests::Candidates(), 1);
  EXPECT_EQ(*store->board(), kept);
}

TEST_F(WorldQuestsStoreTest, ThreeObjectivesMetTogetherArePaidInOrderThenTheChestWithASaveAfterEach) {
  auto store = openWith(threeObjectives());
  store->setRewardStore(&character);
  // At each payment, the file already holds every payment made before it.
  QList<qsizetype> creditedOnDisk;
  QList<bool> chestOnDisk;
  QObject::connect(&character, &CharacterSource::payloadChanged, store.get(), [&] {
    const DailyBoard disk = onDisk();
    creditedOnDisk.append(std::count_if(disk.objectives.cbegin(), disk.objectives.cend(),
                                        [](const Objective& o) { return o.credited; }));
    chestOnDisk.append(disk.chestCredited);
  });
  const qint64 gold0 = gold(), xp0 = xp();

  const QList<Objective> newly = store->applyEvaluation(allDone());
  ASSERT_EQ(newly.size(), 3);
  EXPECT_EQ(newly.at(0).kind, ObjectiveKind::invitations);
  EXPECT_EQ(creditedOnDisk, (QList<qsizetype>{0, 1, 2, 3}));
  EXPECT_EQ(chestOnDisk, (QList<bool>{false, false, false, false}));
  EXPECT_EQ(gold(), gold0 + 2 * (5 + 4 + 3));
  EXPECT_EQ(xp(), xp0 + 2 * (20 + 15 + 10));
  QStringList receipts = character.payload()->worldQuestRewardReceiptIDs;
  receipts.sort();  // the record keeps them in its own order
  EXPECT_EQ(receipts, (QStringList{"wq-chest:2025-03-04", "wq:2025-03-04:deadlineClear",
                                   "wq:2025-03-04:invitations", "wq:2025-03-04:remindersDone"}));
  EXPECT_TRUE(onDisk().chestCredited);
  EXPECT_EQ(onDisk(), *store->board());

  // Nothing more, evaluation after evaluation; a restart resumes the marks.
  EXPECT_TRUE(store->applyEvaluation(allDone()).isEmpty());
  store = open();
  store->setRewardStore(&character);
  store->applyEvaluation(allDone());
  EXPECT_EQ(gold(), gold0 + 24);
}

TEST_F(WorldQuestsStoreTest, ObjectivesMetBeforeAStoreIsHandedInArePaidAtTheNextEvaluation) {
  auto store = openWith(threeObjectives());
  WorldQuestsStore::PresentState present = nothingDone();
  present.pendingInviteIDs.clear();
  EXPECT_EQ(store->applyEvaluation(present).size(), 1);
  EXPECT_TRUE(onDisk().objectives.at(0).completed);
  EXPECT_FALSE(onDisk().objectives.at(0).credited);
  EXPECT_EQ(gold(), 0);

  store->setRewardStore(&character);
  EXPECT_TRUE(store->applyEvaluation(present).isEmpty());  // not newly completed, yet paid
  EXPECT_EQ(gold(), 5);
  EXPECT_TRUE(onDisk().objectives.at(0).credited);
  EXPECT_FALSE(onDisk().chestCredited);
}

TEST_F(WorldQuestsStoreTest, AReceiptTheCharacterAlreadyHoldsCostsNothing) {
  // Paid before a crash lost the save.
  ASSERT_TRUE(character.applyWorldQuestReward(QStringLiteral("wq:2025-03-04:invitations"), 20, 5));
  const qint64 gold0 = gold(), xp0 = xp();
  auto store = openWith(threeObjectives());
  store->setRewardStore(&character);
  WorldQuestsStore::PresentState present = nothingDone();
  present.pendingInviteIDs.clear();
  store->applyEvaluation(present);
  store->applyEvaluation(present);
  EXPECT_EQ(gold(), gold0);
  EXPECT_EQ(xp(), xp0);
}

// Each rebuild of the kingdom evaluates the board: one that changed nothing
// leaves the file as it is, unless it has gone.
TEST_F(WorldQuestsStoreTest, AnEvaluationThatChangesNothingWritesNothing) {
  auto store = openWith(threeObjectives());
  store->setRewardStore(&character);
  const auto stamp = [&] { return QFileInfo(bed.path(kFile)).lastModified(); };
  QFile file(bed.path(kFile));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-3600);
  ASSERT_TRUE(file.setFileTime(before, QFileDevice::FileModificationTime));
  file.close();
  EXPECT_TRUE(store->applyEvaluation(nothingDone()).isEmpty());
  EXPECT_EQ(stamp(), before);
  // Something met: written (and paid).
  WorldQuestsStore::PresentState answered = nothingDone();
  answered.pendingInviteIDs.clear();
  ASSERT_EQ(store->applyEvaluation(answered).size(), 1);
  EXPECT_NE(stamp(), before);
  EXPECT_EQ(onDisk(), *store->board());
}

TEST_F(WorldQuestsStoreTest, AnEmptyBoardIsSavedButOpensNoChest) {
  auto store = openWith(DailyBoard{QStringLiteral("2025-03-04"), {}, false});
  store->setRewardStore(&character);
  QFile::remove(bed.path(kFile));
  EXPECT_TRUE(store->applyEvaluation(allDone()).isEmpty());
  EXPECT_TRUE(QFile::exists(bed.path(kFile)));
  EXPECT_FALSE(onDisk().chestCredited);
  EXPECT_TRUE(character.payload()->worldQuestRewardReceiptIDs.isEmpty());
}

TEST(WorldQuestsStoreLiveState, BaselineIdsNoLongerOpenCountAsDone) {
  const DailyBoard board = threeObjectives();
  WorldQuestsStore::PresentState present;
  present.openReminderIDs = {"r9", "r2"};  // r9 is not in the baseline
  present.pendingInviteIDs = {"inv1"};
  present.overdueDeadlineCount = 4;
  const WorldQuests::LiveState live = WorldQuestsStore::liveState(present, board);
  EXPECT_EQ(live.completedReminderIDs, QStringList{"r1"});
  EXPECT_TRUE(live.completedVaultTaskIDs.isEmpty());  // no vault objective
  EXPECT_EQ(live.stillPendingInviteIDs, QStringList{"inv1"});
  EXPECT_EQ(live.overdueDeadlineCount, 4);
  EXPECT_EQ(live.read, present.read);

  DailyBoard vault = board;
  vault.objectives = {objective(ObjectiveKind::vaultTasks, {"t1", "t2", "t3"}, 2, 10, 2),
                      objective(ObjectiveKind::vaultTasks, {"t9"}, 1, 10, 2)};
  present.openVaultTaskIDs = {"t2"};
  EXPECT_EQ(WorldQuestsStore::liveState(present, vault).completedVaultTaskIDs, (QStringList{"t1", "t3"}));
}
