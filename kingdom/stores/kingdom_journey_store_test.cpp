#include "kingdom/stores/kingdom_journey_store.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>

#include "data/testing/store_test_bed.h"

namespace {

using Journey::Candidate;
using Kind = Journey::CandidateKind;

const QString kJourneyFile = QString::fromLatin1(KingdomJourneyStore::kFileName);

Candidate candidate(const QString& id, Kind kind = Kind::vaultTask) {
  return {id, WorldQuests::Realm::family, kind, id, std::nullopt, 10, 2};
}

struct JourneyBed {
  StoreTestBed bed;
  std::unique_ptr<KingdomJourneyStore> store;

  JourneyBed() { open(); }
  void open() { store = std::make_unique<KingdomJourneyStore>(bed.folders, bed.clock, nullptr); }
  Journey::State stored() const { return bed.readRecordFile<Journey::State>(kJourneyFile); }
  // Resolves and answers whether the file was written.
  bool resolveWrites(const QList<Candidate>& candidates, const QString& dayKey) {
    QFile::remove(store->savePath());
    store->resolve(candidates, dayKey);
    return QFile::exists(store->savePath());
  }
  QString mainID() const { return store->main() ? store->main()->id : QString(); }
};

}  // namespace

TEST(KingdomJourneyStore, ReadsItsDayAndKeepsAnUnreadableFileAside) {
  const struct {
    const char* name;
    QByteArray file;
    Journey::State state;
    bool keptAside;
  } cases[] = {
      {"no file", {}, {}, false},
      {"day only", R"({"dayKey":"2025-03-04"})", {"2025-03-04", {}, {}, 0}, false},
      {"whole",
       R"({"dayKey":"2025-03-04","chosenMainID":"a","recommendedMainID":"b","recommendedMissedRefreshes":1})",
       {"2025-03-04", "a", "b", 1},
       false},
      {"no day", R"({"chosenMainID":"a"})", {}, true},
      {"truncated", R"({"dayKey":"2025-)", {}, true},
  };
  for (const auto& c : cases) {
    JourneyBed j;
    if (!c.file.isEmpty()) {
      j.bed.writeFile(kJourneyFile, c.file);
      j.open();
    }
    EXPECT_EQ(j.store->state(), c.state) << c.name;
    EXPECT_EQ(j.bed.keptAside(kJourneyFile).size(), c.keptAside ? 1 : 0) << c.name;
    EXPECT_FALSE(j.store->main()) << c.name;
  }
}

TEST(KingdomJourneyStore, KeepsTheRecommendationThroughOneMissedRefresh) {
  JourneyBed j;
  QSignalSpy published(j.store.get(), &KingdomJourneyStore::journeyChanged);
  const QList<Candidate> day{candidate("b"), candidate("a", Kind::overdueDeadline)};
  EXPECT_TRUE(j.resolveWrites(day, "2025-03-04"));
  EXPECT_EQ(j.mainID(), "a");
  EXPECT_FALSE(j.store->isChosen());
  EXPECT_EQ(j.stored(), (Journey::State{"2025-03-04", {}, "a", 0}));
  EXPECT_EQ(published.size(), 1);

  EXPECT_FALSE(j.resolveWrites(day, "2025-03-04"));  // the same again: nothing
  EXPECT_EQ(published.size(), 1);

  const QList<Candidate> without{candidate("c"), candidate("b")};
  EXPECT_TRUE(j.resolveWrites(without, "2025-03-04"));
  EXPECT_EQ(j.mainID(), "b");
  EXPECT_EQ(j.stored().recommendedMissedRefreshes, 1);
  EXPECT_TRUE(j.resolveWrites(without, "2025-03-04"));
  EXPECT_EQ(j.stored(), (Journey::State{"2025-03-04", {}, "b", 0}));
  EXPECT_EQ(published.size(), 2);  // the second missed refresh has nothing new to show

  // A new day without candidates has no main quest.
  EXPECT_TRUE(j.resolveWrites({}, "2025-03-05"));
  EXPECT_FALSE(j.store->main());
  EXPECT_EQ(j.stored(), (Journey::State{"2025-03-05", {}, {}, 0}));
}

TEST(KingdomJourneyStore, TheUsersChoiceWinsWhileItIsListed) {
  JourneyBed j;
  j.store->choose("a");  // before any resolve
  EXPECT_FALSE(QFile::exists(j.store->savePath()));

  const QList<Candidate> day{candidate("a", Kind::overdueDeadline), candidate("b")};
  j.store->resolve(day, "2025-03-04");
  QFile::remove(j.store->savePath());
  j.store->choose("unknown");
  EXPECT_FALSE(QFile::exists(j.store->savePath()));

  j.store->choose("b");
  EXPECT_EQ(j.mainID(), "b");
  EXPECT_TRUE(j.store->isChosen());
  EXPECT_EQ(j.stored().chosenMainID, "b");

  j.store->resolve({candidate("a", Kind::overdueDeadline)}, "2025-03-04");  // b is done
  EXPECT_EQ(j.mainID(), "a");
  EXPECT_FALSE(j.store->isChosen());
  j.store->resolve(day, "2025-03-04");  // and back
  EXPECT_EQ(j.mainID(), "b");
  EXPECT_TRUE(j.store->isChosen());

  j.open();  // the choice survives a restart
  j.store->resolve(day, "2025-03-04");
  EXPECT_EQ(j.mainID(), "b");
}

TEST(KingdomJourneyStore, AFailedWriteIsReportedAndTheDayKeptInMemory) {
  JourneyBed j;
  QFile::setPermissions(j.bed.folders.dataDir(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  j.store->resolve({candidate("a")}, "2025-03-04");
  QFile::setPermissions(j.bed.folders.dataDir(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_FALSE(j.store->lastProblem().isEmpty());
  EXPECT_EQ(j.store->state().recommendedMainID, "a");
  j.store->choose("a");
  EXPECT_EQ(j.stored(), (Journey::State{"2025-03-04", "a", "a", 0}));
}
