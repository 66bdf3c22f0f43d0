#include "kingdom/panels/kingdom_rest_store.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

#include "data/testing/store_test_bed.h"
#include "data/tovik_store.h"

namespace {

const QString kRestFile = QString::fromLatin1(KingdomRestStore::kFileName);

using Declarations = RestSanctuary::Declarations;

struct KingdomRestStoreTest : ::testing::Test {
  StoreTestBed bed;
  std::unique_ptr<KingdomRestStore> open() { return std::make_unique<KingdomRestStore>(bed.folders, bed.clock); }
  QJsonObject onDisk() const { return Json::parse(bed.readFile(kRestFile)).toObject(); }
  // Changes of the file, seen as the file's text.
  QByteArray text() const { return bed.readFile(kRestFile); }
};

TEST_F(KingdomRestStoreTest, ReadsTheFileInEitherFormAndKeepsAnUndecodableOneAside) {
  struct Case {
    const char* name;
    QByteArray file;
    Declarations declarations;
    std::optional<QString> lastActive;
    bool keptAside;
  };
  const Case cases[] = {
      {"the older list, each day declared on itself",
       R"({"restDays":["2025-03-01","2025-03-02","2025-03-01"],"lastActiveISO":"2025-02-28"})",
       {{"2025-03-01", "2025-03-01"}, {"2025-03-02", "2025-03-02"}},
       QStringLiteral("2025-02-28"),
       false},
      {"both forms: the declarations alone",
       R"({"restDeclarations":{"2025-03-04":"2025-03-03"},"restDays":["2025-03-01"]})",
       {{"2025-03-04", "2025-03-03"}},
       std::nullopt,
       false},
      {"an older list of another shape is no list", R"({"restDays":"2025-03-01","lastActiveISO":"2025-03-02"})",
       {},
       QStringLiteral("2025-03-02"),
       false},
      {"declarations as a list", R"({"restDeclarations":["2025-03-01"],"lastActiveISO":"2025-03-02"})",
       {},
       std::nullopt,
       true},
      {"a day of another type", R"({"restDeclarations":{},"lastActiveISO":3})", {}, std::nullopt, true},
      {"not JSON", "{", {}, std::nullopt, true},
  };
  for (const Case& c : cases) {
    StoreTestBed local;
    local.writeFile(kRestFile, c.file);
    KingdomRestStore store(local.folders, local.clock);
    EXPECT_EQ(store.restDeclarations(), c.declarations) << c.name;
    EXPECT_EQ(store.lastActiveISO(), c.lastActive) << c.name;
    EXPECT_EQ(local.keptAside(kRestFile).size(), c.keptAside ? 1 : 0) << c.name;
    EXPECT_EQ(store.lastProblem().isEmpty(), !c.keptAside) << c.name;
  }

  // The older form is written in the current one at the first change only.
  bed.writeFile(kRestFile, R"({"restDays":["2025-03-01","2025-03-02"]})");
  auto store = open();
  EXPECT_EQ(text(), QByteArray(R"({"restDays":["2025-03-01","2025-03-02"]})"));
  store->declareRest(QStringLiteral("2025-03-09"), QStringLiteral("2025-03-08"));
  EXPECT_EQ(text(), QByteArray(R"({"restDeclarations":{"2025-03-01":"2025-03-01","2025-03-02":"2025-03-02",)"
                               R"("2025-03-09":"2025-03-08"}})"));
}

TEST_F(KingdomRestStoreTest, WritesOnlyWhatChangesTheDeclarationsOrMovesTheActiveDayForward) {
  auto store = open();
  QSignalSpy told(store.get(), &KingdomRestStore::restDeclarationsChanged);
  store->declareRest(QStringLiteral("2025-03-04"), QStringLiteral("2025-03-03"));
  const QByteArray declared = text();
  EXPECT_EQ(declared, QByteArray(R"({"restDeclarations":{"2025-03-04":"2025-03-03"}})"));

  bed.writeFile(kRestFile, "sentinel");
  store->declareRest(QStringLiteral("2025-03-04"), QStringLiteral("2025-03-04"));
  store->cancelRest(QStringLiteral("2025-03-05"));
  EXPECT_EQ(text(), QByteArray("sentinel"));
  EXPECT_EQ(store->restDeclarations(), (Declarations{{"2025-03-04", "2025-03-03"}}));
  EXPECT_EQ(told.count(), 1);

  struct Step {
    const char* day;
    const char* lastActive;
    bool writes;
  };
  const Step steps[] = {
      {"2025-03-05", "2025-03-05", true},  // none recorded: any day is taken
      {"2025-03-02", "2025-03-05", false},
      {"2025-03-05", "2025-03-05", false},
      {"2025-03-06", "2025-03-06", true},
  };
  for (const Step& step : steps) {
    bed.writeFile(kRestFile, "sentinel");
    store->noteActivity(QString::fromLatin1(step.day));
    EXPECT_EQ(store->lastActiveISO(), QString::fromLatin1(step.lastActive)) << step.day;
    EXPECT_EQ(text() != "sentinel", step.writes) << step.day;
  }

  store->cancelRest(QStringLiteral("2025-03-04"));
  EXPECT_EQ(text(), QByteArray(R"({"lastActiveISO":"2025-03-06","restDeclarations":{}})"));
  EXPECT_EQ(told.count(), 2);
}

TEST_F(KingdomRestStoreTest, PaysTheComebackBonusOnlyAfterRestDeclaredInTimeAndOnceAWeek) {
  struct Case {
    const char* name;
    Declarations declarations;
    std::optional<QString> lastActive;
    std::optional<QString> lastReprise;
    bool credited;
  };
  const Declarations inTime{{"2025-03-04", "2025-03-03"}, {"2025-03-05", "2025-03-05"}};
  const std::optional<QString> away = QStringLiteral("2025-03-03");
  const Case cases[] = {
      {"every day away declared in time", inTime, away, std::nullopt, true},
      {"a day declared after itself", {{"2025-03-04", "2025-03-05"}, {"2025-03-05", "2025-03-05"}}, away,
       std::nullopt, false},
      {"a day away undeclared", {{"2025-03-04", "2025-03-03"}}, away, std::nullopt, false},
      {"active yesterday", inTime, QStringLiteral("2025-03-05"), std::nullopt, false},
      {"a bonus six days ago", inTime, away, QStringLiteral("2025-02-28"), false},
      {"a bonus seven days ago", inTime, away, QStringLiteral("2025-02-27"), true},
      {"never active", inTime, std::nullopt, std::nullopt, false},
  };
  const QString today = QStringLiteral("2025-03-06");
  for (const Case& c : cases) {
    StoreTestBed local;
    KingdomRestStore::Persisted file;
    file.restDeclarations = c.declarations;
    file.lastActiveISO = c.lastActive;
    file.lastRepriseISO = c.lastReprise;
    local.putRecordFile(kRestFile, file);
    TovikStore tovik(local.folders, local.cloud, local.scheduler, local.clock);
    const qint64 xp = tovik.payload()->totalXp;
    const qint64 gold = tovik.payload()->gold;
    KingdomRestStore store(local.folders, local.clock);
    store.setTovikStore(&tovik);

    EXPECT_EQ(store.creditRepriseIfEligible(today), c.credited) << c.name;
    EXPECT_EQ(tovik.payload()->totalXp, xp + (c.credited ? 50 : 0)) << c.name;
    EXPECT_EQ(tovik.payload()->gold, gold) << c.name;
    EXPECT_EQ(store.lastRepriseISO(), c.credited ? std::optional(today) : c.lastReprise) << c.name;
    if (!c.credited) continue;
    EXPECT_EQ(tovik.payload()->restRewardReceiptIDs, QStringList{"reprise:2025-03-06"});
    EXPECT_EQ(local.readRecordFile<KingdomRestStore::Persisted>(kRestFile).lastRepriseISO, today);
    EXPECT_FALSE(store.creditRepriseIfEligible(today)) << c.name;
    EXPECT_EQ(tovik.payload()->totalXp, xp + 50);
  }
}

TEST_F(KingdomRestStoreTest, JudgesTheBonusInTheZoneFixedTheFirstTimeAndNotOnADeclaredToday) {
  KingdomRestStore::Persisted file;
  file.restDeclarations = {{"2025-03-04", "2025-03-03"}, {"2025-03-05", "2025-03-05"}, {"2025-03-06", "2025-03-01"}};
  file.lastActiveISO = QStringLiteral("2025-03-03");
  bed.putRecordFile(kRestFile, file);
  auto store = open();
  QStringList paid;
  store->setApplyReward([&](const QString& receipt, qint64 xp, qint64 gold) {
    paid.append(QStringLiteral("%1 %2 %3").arg(receipt).arg(xp).arg(gold));
    return true;
  });

  EXPECT_FALSE(store->creditRepriseIfEligible(QStringLiteral("2025-03-06")));
  EXPECT_EQ(store->timeZoneID(), std::nullopt);
  EXPECT_EQ(bed.readRecordFile<KingdomRestStore::Persisted>(kRestFile), file);

  // A zone the platform does not know is replaced by the app's.
  file.timeZoneID = QStringLiteral("Mars/Olympus");
  file.restDeclarations.remove(QStringLiteral("2025-03-06"));
  bed.putRecordFile(kRestFile, file);
  store = open();
  store->setApplyReward([&](const QString& receipt, qint64 xp, qint64 gold) {
    paid.append(QStringLiteral("%1 %2 %3").arg(receipt).arg(xp).arg(gold));
    return true;
  });
  bed.clock.setTimeZone(QTimeZone("America/New_York"));
  EXPECT_TRUE(store->creditRepriseIfEligible(QStringLiteral("2025-03-06")));
  EXPECT_EQ(paid, QStringList{"reprise:2025-03-06 50 0"});
  EXPECT_EQ(store->timeZoneID(), QStringLiteral("America/New_York"));

  // Kept from then on, whatever the app's zone becomes.
  bed.clock.setTimeZone(QTimeZone("Asia/Tokyo"));
  store->creditRepriseIfEligible(QStringLiteral("2025-03-20"));
  EXPECT_EQ(bed.readRecordFile<KingdomRestStore::Persisted>(kRestFile).timeZoneID,
            QStringLiteral("America/New_York"));
}

TEST_F(KingdomRestStoreTest, WithoutACharacterStoreNothingIsPaidAndOnlyTheZoneIsWritten) {
  KingdomRestStore::Persisted file;
  file.restDeclarations = {{"2025-03-04", "2025-03-03"}, {"2025-03-05", "2025-03-05"}};
  file.lastActiveISO = QStringLiteral("2025-03-03");
  bed.putRecordFile(kRestFile, file);
  auto store = open();
  EXPECT_FALSE(store->creditRepriseIfEligible(QStringLiteral("2025-03-06")));
  file.timeZoneID = QStringLiteral("Europe/Paris");
  EXPECT_EQ(bed.readRecordFile<KingdomRestStore::Persisted>(kRestFile), file);

  // Paid on another device already: remembered, not paid twice.
  TovikStore tovik(bed.folders, bed.cloud, bed.scheduler, bed.clock);
  ASSERT_TRUE(tovik.applyRestReward(QStringLiteral("reprise:2025-03-06"), 50, 0));
  const qint64 xp = tovik.payload()->totalXp;
  store->setTovikStore(&tovik);
  EXPECT_TRUE(store->creditRepriseIfEligible(QStringLiteral("2025-03-06")));
  EXPECT_EQ(tovik.payload()->totalXp, xp);
  EXPECT_EQ(store->lastRepriseISO(), QStringLiteral("2025-03-06"));
}

TEST_F(KingdomRestStoreTest, SaysANewAssessmentOnlyWhenItDiffers) {
  auto store = open();
  EXPECT_EQ(store->assessment(), Capacity::assess({}));
  QSignalSpy told(store.get(), &KingdomRestStore::assessmentChanged);
  store->setAssessment(Capacity::assess({}));
  store->setAssessment(Capacity::assess({3, 0, 0, 0, 0}));
  store->setAssessment(Capacity::assess({3, 0, 0, 0, 0}));
  EXPECT_EQ(told.count(), 1);
}

}  // namespace

#include "kingdom/panels/kingdom_rest_store_steps.h"

namespace {

TEST_F(KingdomRestStoreTest, AsTheRebuildsStepsItKeepsTheLoadAndPaysThroughTheBoundCharacterStore) {
  KingdomRestStore::Persisted file;
  file.restDeclarations = {{"2025-03-04", "2025-03-03"}, {"2025-03-05", "2025-03-05"}};
  file.lastActiveISO = QStringLiteral("2025-03-03");
  bed.putRecordFile(kRestFile, file);
  auto store = open();
  KingdomRestStoreSteps steps(*store);
  steps.setAssessment(Capacity::assess({7, 0, 0, 0, 0}));
  EXPECT_EQ(store->assessment().level, Capacity::Level::loaded);
  EXPECT_EQ(steps.assessment(), store->assessment());

  TovikStore tovik(bed.folders, bed.cloud, bed.scheduler, bed.clock);
  steps.setRewardStore(&tovik);
  steps.creditRepriseIfEligible(QStringLiteral("2025-03-06"));
  steps.noteActivity(QStringLiteral("2025-03-06"));
  EXPECT_EQ(tovik.payload()->restRewardReceiptIDs, QStringList{"reprise:2025-03-06"});
  EXPECT_EQ(store->lastActiveISO(), QStringLiteral("2025-03-06"));
}

}  // namespace
