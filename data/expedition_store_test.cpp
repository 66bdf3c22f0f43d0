#include "data/expedition_store.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>

#include "data/testing/store_test_bed.h"

namespace {

const QString kExpeditionFile = QString::fromLatin1(ExpeditionStore::kFileName);
const Instant kStart{760000000};

ExpeditionTarget ticket() {
  return {ExpeditionTarget::Kind::linearTicket, QStringLiteral("iss-1"),
          QStringLiteral("ENG-7 · Fix the sync"), ExpeditionReward(100, 35)};
}

ExpeditionState run(ExpeditionPhase phase, qint64 minutes = 25, std::optional<ExpeditionIssue> issue = {},
                    std::optional<Instant> resolvedAt = {}) {
  return {QStringLiteral("RUN-1"), ticket(), kStart, minutes, phase, issue, resolvedAt};
}

struct ExpeditionStoreTest : ::testing::Test {
  StoreTestBed bed;
  int nextID = 0;

  std::unique_ptr<ExpeditionStore> open(Instant now = kStart) {
    return std::make_unique<ExpeditionStore>(bed.folders, bed.clock, now,
                                             [this] { return QStringLiteral("NEW-%1").arg(++nextID); });
  }
  std::unique_ptr<ExpeditionStore> openWith(const ExpeditionState& state, Instant now = kStart) {
    bed.putRecordFile(kExpeditionFile, state);
    return open(now);
  }
  bool onDisk() const { return QFile::exists(bed.path(kExpeditionFile)); }
  ExpeditionState stored() const { return bed.readRecordFile<ExpeditionState>(kExpeditionFile); }
  void removeFile() const { ASSERT_TRUE(QFile::remove(bed.path(kExpeditionFile))); }
};

}  // namespace

TEST_F(ExpeditionStoreTest, ARelaunchRecoversTheRunAndWritesWhatItMadeOfIt) {
  const Instant retreatedAt = kStart.addingSeconds(600);
  const struct {
    const char* what;
    ExpeditionState file;
    Instant now;
    ExpeditionState expected;
  } cases[] = {
      {"on its way out: focused, the walk is not replayed", run(ExpeditionPhase::outbound),
       kStart.addingSeconds(60), run(ExpeditionPhase::focused)},
      {"walking home: the result shows again",
       run(ExpeditionPhase::returning, 25, ExpeditionIssue::retreated, retreatedAt),
       kStart.addingSeconds(700),
       run(ExpeditionPhase::resolved, 25, ExpeditionIssue::retreated, retreatedAt)},
      {"hours after a 50-minute run: a victory at its deadline", run(ExpeditionPhase::focused, 50),
       kStart.addingSeconds(4 * 3600),
       run(ExpeditionPhase::resolved, 50, ExpeditionIssue::defeated, kStart.addingSeconds(50 * 60))},
      {"walking home from a run of a bad length: kept as it is",
       run(ExpeditionPhase::returning, 400, ExpeditionIssue::defeated, retreatedAt), kStart.addingSeconds(60),
       run(ExpeditionPhase::returning, 400, ExpeditionIssue::defeated, retreatedAt)},
  };
  for (const auto& c : cases) {
    auto store = openWith(c.file, c.now);
    EXPECT_EQ(store->expedition(), c.expected) << c.what;
    EXPECT_EQ(stored(), c.expected) << c.what;
  }
}

TEST_F(ExpeditionStoreTest, TheRunIsResolvedAtItsDeadlineNotASecondBefore) {
  auto store = openWith(run(ExpeditionPhase::focused, 25));
  removeFile();
  QSignalSpy changed(store.get(), &ExpeditionStore::changed);
  const Instant deadline = kStart.addingSeconds(25 * 60);

  EXPECT_FALSE(store->resolveIfNeeded(deadline.addingSeconds(-1)));
  EXPECT_EQ(changed.count(), 0);
  EXPECT_FALSE(onDisk());

  EXPECT_TRUE(store->resolveIfNeeded(deadline));
  EXPECT_EQ(changed.count(), 1);
  const ExpeditionState expected = run(ExpeditionPhase::resolved, 25, ExpeditionIssue::defeated, deadline);
  EXPECT_EQ(store->expedition(), expected);
  EXPECT_EQ(stored(), expected);
  EXPECT_FALSE(store->resolveIfNeeded(deadline.addingSeconds(5)));
}

TEST_F(ExpeditionStoreTest, ARetreatOnAResolvedRunChangesNothingButIsWrittenAgain) {
  const ExpeditionState won =
      run(ExpeditionPhase::resolved, 25, ExpeditionIssue::defeated, kStart.addingSeconds(1500));
  auto store = openWith(won, kStart.addingSeconds(1600));
  removeFile();
  QSignalSpy changed(store.get(), &ExpeditionStore::changed);
  store->retreat(kStart.addingSeconds(1700));
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(store->expedition(), won);
  EXPECT_EQ(stored(), won);

  removeFile();
  auto empty = open();
  QSignalSpy nothing(empty.get(), &ExpeditionStore::changed);
  empty->retreat(kStart);
  EXPECT_EQ(nothing.count(), 0);
  EXPECT_FALSE(empty->expedition());
}

TEST_F(ExpeditionStoreTest, StepsOutOfTheirPhaseWriteNothing) {
  const struct {
    ExpeditionState state;
    bool markFocused;  // else beginReturning
  } cases[] = {
      {run(ExpeditionPhase::focused), true},
      {run(ExpeditionPhase::resolved, 25, ExpeditionIssue::retreated, kStart.addingSeconds(10)), true},
      {run(ExpeditionPhase::outbound), false},
      {run(ExpeditionPhase::focused), false},
  };
  for (const auto& c : cases) {
    auto store = openWith(c.state);
    const auto before = store->expedition();
    removeFile();
    QSignalSpy changed(store.get(), &ExpeditionStore::changed);
    if (c.markFocused) {
      store->markFocused();
    } else {
      store->beginReturning();
    }
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(store->expedition(), before);
    EXPECT_FALSE(onDisk());
  }
}

TEST_F(ExpeditionStoreTest, ARunGoesOutFocusesResolvesAndComesHome) {
  auto store = open();
  store->start(ticket(), 5, kStart);
  EXPECT_EQ(stored(), (ExpeditionState{"NEW-1", ticket(), kStart, 5, ExpeditionPhase::outbound, {}, {}}));
  store->markFocused();
  EXPECT_EQ(stored().phase, ExpeditionPhase::focused);
  store->retreat(kStart.addingSeconds(30));
  EXPECT_EQ(stored().issue, ExpeditionIssue::retreated);
  EXPECT_EQ(stored().resolvedAt, kStart.addingSeconds(30));
  store->beginReturning();
  EXPECT_EQ(stored().phase, ExpeditionPhase::returning);
  store->finishReturn();
  EXPECT_FALSE(store->expedition());
  EXPECT_FALSE(onDisk());
}

TEST_F(ExpeditionStoreTest, StartReplacesARunningExpeditionAndRefusesABadLength) {
  auto store = openWith(run(ExpeditionPhase::focused));
  store->start(ticket(), 180, kStart.addingSeconds(10));
  EXPECT_EQ(store->expedition()->id, QStringLiteral("NEW-1"));
  EXPECT_EQ(store->expedition()->phase, ExpeditionPhase::outbound);

  const auto before = store->expedition();
  const QByteArray bytes = bed.readFile(kExpeditionFile);
  for (const qint64 minutes : {4, 181}) {
    try {
      store->start(ticket(), minutes, kStart.addingSeconds(20));
      ADD_FAILURE() << minutes << " minutes were accepted";
    } catch (const ExpeditionStartError& e) {
      EXPECT_EQ(e.kind, ExpeditionStartError::Kind::invalidDuration);
    }
    EXPECT_EQ(store->expedition(), before);
    EXPECT_EQ(bed.readFile(kExpeditionFile), bytes);
  }
}

TEST_F(ExpeditionStoreTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  QJsonObject unknownPhase = toJson(run(ExpeditionPhase::focused)).toObject();
  unknownPhase.insert(QStringLiteral("phase"), QStringLiteral("camping"));
  for (const QByteArray& bytes : {Json::serialize(unknownPhase), QByteArrayLiteral("{not json")}) {
    bed.writeFile(kExpeditionFile, bytes);
    auto store = open();
    EXPECT_FALSE(store->expedition());
    EXPECT_FALSE(onDisk());
    EXPECT_FALSE(store->lastProblem().isEmpty());
  }
  EXPECT_EQ(bed.keptAside(kExpeditionFile).size(), 2);
}

TEST_F(ExpeditionStoreTest, OnlyFinishReturnDeletesTheFile) {
  auto store = openWith(run(ExpeditionPhase::focused));
  store->resolveIfNeeded(kStart.addingSeconds(3600));
  store->beginReturning();
  store.reset();
  EXPECT_TRUE(onDisk());
  auto again = open(kStart.addingSeconds(4000));
  EXPECT_EQ(again->expedition()->phase, ExpeditionPhase::resolved);
  again->finishReturn();
  EXPECT_FALSE(onDisk());
  again->finishReturn();  // nothing left to delete
  EXPECT_FALSE(open()->expedition());
}

TEST_F(ExpeditionStoreTest, AStartThatCannotBeWrittenRunsInMemoryAndSaysSo) {
  auto store = openWith(run(ExpeditionPhase::focused));
  const QByteArray bytes = bed.readFile(kExpeditionFile);
  QFile::setPermissions(bed.folders.dataDir(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  try {
    store->start(ticket(), 25, kStart.addingSeconds(10));
    ADD_FAILURE() << "the failed write was not reported";
  } catch (const ExpeditionStartError& e) {
    EXPECT_EQ(e.kind, ExpeditionStartError::Kind::writeFailed);
  }
  QFile::setPermissions(bed.folders.dataDir(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(store->expedition()->id, QStringLiteral("NEW-1"));
  EXPECT_EQ(bed.readFile(kExpeditionFile), bytes);
}
