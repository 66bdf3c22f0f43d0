/*
 * Pins down how two copies of a player record merge, through adopt, which returns the merged
 * record with a changed flag, and writeBack, which returns a record alone. Fields move in groups
 * with separate rules: XP, streak and equipment follow the higher XP, while identity, gold and
 * cosmetics follow version counters of their own. Titles and receipts gathered on either side are
 * kept, and the later replay date wins. Many cases run both functions on the same pair, since the
 * two must agree on these values.
 */
#include "rules/kingdom/tovik_sync.h"

#include <gtest/gtest.h>

namespace {

using namespace TovikSync;

// Only the id varies between items, so comparing two equipped lists shows which record they came
// from.
LootItem item(const QString& id) {
  return fromJson<LootItem>(Json::parse(
      QStringLiteral(R"({"id":"%1","name":"n","emoji":"e","rarity":"common","effect":"","templateId":"t"})")
          .arg(id)
          .toUtf8()));
}

// Derives the values from the two arguments so that a merged field betrays its origin: 900 XP
// gives 90 gold and a streak of 9, 1200 XP gives 120 and 12. The version counters keep their
// defaults, so two fresh records tie on all of them.
TovikSyncPayload record(qint64 totalXp, const QString& name) {
  TovikSyncPayload p;
  p.name = name;
  p.totalXp = totalXp;
  p.gold = totalXp / 10;
  p.streak = totalXp / 100;
  p.avatar = name == "Aria" ? "🧙" : "🦊";
  p.equipped = {item(name)};
  p.vocation = name.toLower();
  p.pronoun = name == "Aria" ? "elle" : "il";
  p.tagline = name + " avance";
  p.unlockedTitleIDs = {"deed.first"};
  return p;
}

TEST(TovikSync, MoreXpElsewhereBringsProgressButNotGold) {
  const TovikSyncPayload local = record(900, "Aria");
  const TovikSyncPayload remote = record(1200, "Bram");
  // The braced list holds its own payloads, so the temporary Adoption may be gone by the time the
  // body runs.
  for (const TovikSyncPayload& result : {adopt(local, remote).record, writeBack(local, remote)}) {
    EXPECT_EQ(result.totalXp, 1200);
    EXPECT_EQ(result.streak, 12);
    EXPECT_EQ(result.equipped, remote.equipped);
    EXPECT_EQ(result.name, "Bram");  // same identity version: the progress group brings it
    EXPECT_EQ(result.avatar, "🦊");
    EXPECT_EQ(result.gold, 90);  // equal gold versions: local gold stays
    // On an identity tie only the name and avatar travel with the progress; the vocation stays
    // local.
    EXPECT_EQ(result.vocation, "aria");
  }
  EXPECT_TRUE(adopt(local, remote).changed);
}

TEST(TovikSync, NameAndAvatarFollowTheNewerIdentityEvenAgainstMoreXp) {
  TovikSyncPayload local = record(900, "Aria");
  local.identityVersion = 3;
  TovikSyncPayload remote = record(1200, "Bram");
  remote.identityVersion = 2;
  for (const TovikSyncPayload& result : {adopt(local, remote).record, writeBack(local, remote)}) {
    EXPECT_EQ(result.totalXp, 1200);
    // Version 3 against 2 keeps the local name although the other copy brings its 1200 XP.
    EXPECT_EQ(result.name, "Aria");
    EXPECT_EQ(result.avatar, "🧙");
    EXPECT_EQ(result.identityVersion, 3);
  }
}

TEST(TovikSync, NewerIdentityElsewhereBringsIdentityOnly) {
  const TovikSyncPayload local = record(900, "Aria");
  TovikSyncPayload remote = record(300, "Bram");
  remote.identityVersion = 1;
  remote.vocationName = "Voleur";
  const TovikSyncPayload result = adopt(local, remote).record;
  EXPECT_EQ(result.name, "Bram");
  EXPECT_EQ(result.avatar, "🦊");
  EXPECT_EQ(result.vocation, "bram");
  // The local record had no vocationName, so this value can only come from the newer identity.
  EXPECT_EQ(result.vocationName, "Voleur");
  EXPECT_EQ(result.vocationEmoji, std::nullopt);
  EXPECT_EQ(result.pronoun, "il");
  EXPECT_EQ(result.identityVersion, 1);
  // 900 against 300: the progress group stays local even while the identity is replaced.
  EXPECT_EQ(result.totalXp, 900);
  EXPECT_EQ(result.streak, 9);
  EXPECT_EQ(result.equipped, local.equipped);
}

TEST(TovikSync, GoldAndCosmeticsNeedAGreaterCounter) {
  TovikSyncPayload local = record(900, "Aria");
  TovikSyncPayload remote = record(900, "Aria");
  remote.gold = 500;
  remote.tagline.reset();
  EXPECT_EQ(adopt(local, remote).record.gold, 90);
  EXPECT_EQ(writeBack(local, remote).gold, 90);
  // The copies differ in gold and tagline, yet with tied counters nothing is taken, so no change
  // is reported.
  EXPECT_FALSE(adopt(local, remote).changed);

  remote.goldVersion = 1;
  remote.cosmeticsVersion = 1;
  const Adoption taken = adopt(local, remote);
  EXPECT_EQ(taken.record.gold, 500);
  EXPECT_EQ(taken.record.goldVersion, 1);
  EXPECT_EQ(taken.record.tagline, std::nullopt);  // taken whole, absent values included
  EXPECT_EQ(taken.record.cosmeticsVersion, 1);
}

TEST(TovikSync, ReplayDatesEndAtTheLater) {
  TovikSyncPayload local = record(900, "Aria");
  // Copied before the dates are set, so the dates are the only difference between the two records.
  TovikSyncPayload remote = local;
  local.lastReplayDateISO = "2025-03-02";
  remote.lastReplayDateISO = "2025-03-01";
  EXPECT_EQ(adopt(local, remote).record.lastReplayDateISO, "2025-03-02");
  EXPECT_FALSE(adopt(local, remote).changed);
  EXPECT_EQ(writeBack(local, remote).lastReplayDateISO, "2025-03-02");
  // The arguments are swapped to show that the later date wins from either side.
  EXPECT_EQ(adopt(remote, local).record.lastReplayDateISO, "2025-03-02");
  EXPECT_EQ(writeBack(remote, local).lastReplayDateISO, "2025-03-02");

  // A missing date loses to a present one, whichever side lacks it.
  local.lastReplayDateISO.reset();
  EXPECT_EQ(adopt(local, remote).record.lastReplayDateISO, "2025-03-01");
  EXPECT_EQ(writeBack(local, remote).lastReplayDateISO, "2025-03-01");
  EXPECT_EQ(writeBack(remote, local).lastReplayDateISO, "2025-03-01");
}

TEST(TovikSync, UnlockedTitlesAreUnitedBothWays) {
  TovikSyncPayload local = record(900, "Aria");
  local.unlockedTitleIDs = {"a", "fleautueur"};
  TovikSyncPayload remote = local;
  remote.unlockedTitleIDs = {};
  EXPECT_EQ(adopt(local, remote), (Adoption{local, false}));
  EXPECT_EQ(writeBack(local, remote).unlockedTitleIDs, (QStringList{"a", "fleautueur"}));

  // Same titles in another order change nothing; a copy that lacks one never takes it away.
  remote.unlockedTitleIDs = {"fleautueur", "a"};
  EXPECT_EQ(adopt(local, remote), (Adoption{local, false}));
  remote.unlockedTitleIDs = {"b", "a"};
  const Adoption adopted = adopt(local, remote);
  EXPECT_TRUE(adopted.changed);
  // The local order comes first and unknown titles follow: {a, fleautueur} with {b, a} gives {a,
  // fleautueur, b}.
  EXPECT_EQ(adopted.record.unlockedTitleIDs, (QStringList{"a", "fleautueur", "b"}));
  EXPECT_EQ(writeBack(local, remote).unlockedTitleIDs, (QStringList{"a", "fleautueur", "b"}));

  local.unlockedTitleIDs = {};
  EXPECT_EQ(writeBack(local, remote).unlockedTitleIDs, (QStringList{"b", "a"}));
}

TEST(TovikSync, ReceiptsAloneMakeAChange) {
  const TovikSyncPayload local = record(900, "Aria");
  TovikSyncPayload remote = local;
  // XP and versions are equal here, so the receipts are the only thing that can set the changed
  // flag.
  remote.restRewardReceiptIDs = {"reprise:2025-03-04"};
  remote.expeditionRewardReceiptIDs = {"E9"};
  const Adoption adopted = adopt(local, remote);
  EXPECT_TRUE(adopted.changed);
  EXPECT_EQ(adopted.record.restRewardReceiptIDs, remote.restRewardReceiptIDs);
  EXPECT_EQ(adopted.record.expeditionRewardReceiptIDs, remote.expeditionRewardReceiptIDs);
  EXPECT_EQ(writeBack(local, remote).restRewardReceiptIDs, remote.restRewardReceiptIDs);
}

TEST(TovikSync, MissingCopies) {
  const TovikSyncPayload remote = record(1200, "Bram");
  // Without a local record the remote one is taken whole and counts as a change.
  EXPECT_EQ(adopt(std::nullopt, remote), (Adoption{remote, true}));
  const TovikSyncPayload local = record(10, "Aria");
  EXPECT_EQ(writeBack(local, std::nullopt), local);

  // A reseed needs a local record with XP above both 0 and the cloud figure: 10 against 9 does, 10
  // against 10 does not, and 0 against -1 does not either.
  const struct {
    std::optional<TovikSyncPayload> local;
    qint64 cloud;
    bool reseed;
  } cases[] = {
      {std::nullopt, -1, false},     {record(0, "Aria"), -1, false},  {record(10, "Aria"), -1, true},
      {record(10, "Aria"), 9, true}, {record(10, "Aria"), 10, false},
  };
  for (const auto& c : cases) EXPECT_EQ(shouldReseed(c.local, c.cloud), c.reseed) << c.cloud;
}

}  // namespace
