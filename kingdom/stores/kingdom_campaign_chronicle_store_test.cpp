#include "kingdom/stores/kingdom_campaign_chronicle_store.h"

#include <gtest/gtest.h>

#include <QFile>

#include "data/testing/store_test_bed.h"

namespace {

const QString kChronicleFile = QString::fromLatin1(KingdomCampaignChronicleStore::kFileName);
const QByteArray kCampaign =
    R"({"id":"c1","title":"Refonte","intent":"","realm":"tickets","chapters":[],"status":"completed","finalCredited":true})";

QByteArray entry(const QByteArray& rest) { return R"({"campaign":)" + kCampaign + "," + rest + "}"; }

}  // namespace

TEST(KingdomCampaignChronicleStore, ReadsEntriesAndKeepsAnUnreadableFileAside) {
  using KingdomCampaignChronicle::Outcome;
  const struct {
    const char* name;
    QByteArray file;
    QList<std::pair<Outcome, bool>> read;  // outcome and seen of each entry
    bool keptAside;
  } cases[] = {
      {"no file", {}, {}, false},
      {"without seen",
       "[" + entry(R"("outcome":"completed","endedAt":1.5)") + "]",
       {{Outcome::completed, true}},
       false},
      {"unseen, unknown outcome",
       "[" + entry(R"("outcome":"abandoned","endedAt":1,"seen":false)") + "," +
           entry(R"("outcome":"closed","endedAt":2,"seen":null)") + "]",
       {{Outcome::closed, false}, {Outcome::closed, true}},
       false},
      {"one without endedAt",
       "[" + entry(R"("outcome":"completed","endedAt":1)") + "," + entry(R"("outcome":"completed")") + "]",
       {},
       true},
      {"truncated", "[" + entry(R"("outcome":"comp)"), {}, true},
  };
  for (const auto& c : cases) {
    StoreTestBed bed;
    if (!c.file.isEmpty()) bed.writeFile(kChronicleFile, c.file);
    KingdomCampaignChronicleStore store(bed.folders, bed.clock);
    QList<std::pair<Outcome, bool>> read;
    for (const auto& e : store.entries()) read.append({e.outcome, e.seen});
    EXPECT_EQ(read, c.read) << c.name;
    EXPECT_EQ(bed.keptAside(kChronicleFile).size(), c.keptAside ? 1 : 0) << c.name;
    EXPECT_EQ(store.lastProblem().isEmpty(), !c.keptAside) << c.name;
  }
}

TEST(KingdomCampaignChronicleStore, MarkSeenWritesOnlyWhatChanges) {
  StoreTestBed bed;
  bed.writeFile(kChronicleFile, "[" + entry(R"("outcome":"completed","endedAt":1,"seen":false)") + "]");
  KingdomCampaignChronicleStore store(bed.folders, bed.clock);
  store.markSeen("unknown");
  EXPECT_TRUE(bed.keptAside(kChronicleFile).isEmpty());
  QFile::remove(store.savePath());
  store.markSeen("unknown");
  EXPECT_FALSE(QFile::exists(store.savePath()));

  store.markSeen("c1");
  EXPECT_TRUE(store.entries().first().seen);
  const QByteArray written = bed.readFile(kChronicleFile);
  EXPECT_TRUE(written.contains(R"("seen":true)"));
  EXPECT_TRUE(written.contains(R"("outcome":"completed")"));
  QFile::remove(store.savePath());
  store.markSeen("c1");  // already seen
  EXPECT_FALSE(QFile::exists(store.savePath()));
}
