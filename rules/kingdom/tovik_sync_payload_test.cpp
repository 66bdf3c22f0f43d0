#include "rules/kingdom/tovik_sync_payload.h"

#include <gtest/gtest.h>

#include "rules/quest/record_test_support.h"
#include "rules/quest/vocations.h"

namespace {

const QByteArray kFiveKeys = R"({"name":"Aria","totalXp":1200,"gold":40,"streak":3,"avatar":"🧙"})";

LootItem sword() {
  return fromJson<LootItem>(Json::parse(
      R"({"id":"loot_1","name":"Épée","emoji":"🗡","rarity":"rare","effect":"+1","templateId":"epee","slot":"main"})"));
}

TovikSyncPayload fullRecord() {
  TovikSyncPayload p = fromJson<TovikSyncPayload>(Json::parse(kFiveKeys));
  p.vocation = "ERUDIT";
  p.vocationName = "Érudit";
  p.vocationEmoji = "📚";
  p.identityVersion = 2;
  p.goldVersion = 7;
  p.pronoun = "elle";
  p.equipped = {sword()};
  p.equippedTitleID = "title.first";
  p.tagline = "En avant";
  p.unlockedTitleIDs = {"deed.b", "deed.a"};
  p.cosmeticsVersion = 4;
  p.lastReplayDateISO = "2025-03-04";
  p.expeditionRewardReceiptIDs = {"E2", "E1"};
  p.worldQuestRewardReceiptIDs = {"wq:2025-03-04:invitations"};
  p.campaignRewardReceiptIDs = {"campaign:2025-03-04:c1:ch2"};
  p.weeklyBossRewardReceiptIDs = {"weekboss:2025-W10:o1"};
  p.restRewardReceiptIDs = {"reprise:2025-03-04"};
  p.cosmeticRewardReceiptIDs = {"cosmetic:banner"};
  p.worldBossRewardReceiptIDs = {"worldboss:2025-W10:victory"};
  p.sideQuestRewardReceiptIDs = {"sidequest:2025-03-04T08:00:00Z:vault:maison.md|Bain|"};
  return p;
}

TEST(TovikSyncPayload, FiveKeysAreAWholeRecordWrittenWithoutNulls) {
  const TovikSyncPayload p = fromJson<TovikSyncPayload>(Json::parse(kFiveKeys));
  EXPECT_EQ(p.name, "Aria");
  EXPECT_EQ(p.totalXp, 1200);
  EXPECT_FALSE(p.vocation || p.pronoun || p.tagline || p.lastReplayDateISO);
  EXPECT_EQ(p.identityVersion + p.goldVersion + p.cosmeticsVersion, 0);
  EXPECT_TRUE(p.equipped.isEmpty() && p.unlockedTitleIDs.isEmpty() && p.worldBossRewardReceiptIDs.isEmpty());

  const QJsonValue written = toJson(p);
  EXPECT_EQ(memberNames(written),
            (QStringList{"avatar", "campaignRewardReceiptIDs", "cosmeticRewardReceiptIDs", "cosmeticsVersion",
                         "equipped", "expeditionRewardReceiptIDs", "gold", "goldVersion", "identityVersion",
                         "name", "restRewardReceiptIDs", "sideQuestRewardReceiptIDs", "streak", "totalXp",
                         "unlockedTitleIDs", "weeklyBossRewardReceiptIDs", "worldBossRewardReceiptIDs",
                         "worldQuestRewardReceiptIDs"}));
  EXPECT_FALSE(Json::serialize(written).contains("null"));
  EXPECT_EQ(fromJson<TovikSyncPayload>(written), p);
}

TEST(TovikSyncPayload, FullRecordRoundTripsAndListOrderMatters) {
  const TovikSyncPayload p = fullRecord();
  EXPECT_EQ(fromJson<TovikSyncPayload>(Json::parse(Json::serialize(toJson(p)))), p);
  TovikSyncPayload reordered = p;
  reordered.unlockedTitleIDs = {"deed.a", "deed.b"};
  EXPECT_NE(reordered, p);
}

TEST(TovikSyncPayload, NullsReadAsAbsentOrEmpty) {
  const QJsonValue five = Json::parse(kFiveKeys);
  QJsonObject nulls = five.toObject();
  for (const char* key :
       {"vocation", "identityVersion", "equipped", "unlockedTitleIDs", "lastReplayDateISO"}) {
    nulls.insert(key, QJsonValue::Null);
  }
  nulls.insert("mascot", "🐉");
  EXPECT_EQ(fromJson<TovikSyncPayload>(nulls), fromJson<TovikSyncPayload>(five));
}

TEST(TovikSyncPayload, RefusesWrongTypesEvenInOptionalKeys) {
  const QJsonValue five = Json::parse(kFiveKeys);
  const struct {
    QByteArray json;
    QString path;
  } cases[] = {
      {with(five, "gold", "40"), "gold"},
      {with(five, "goldVersion", "1"), "goldVersion"},
      {with(five, "totalXp", 1.5), "totalXp"},
      {without(five, "avatar"), "avatar"},
      {with(five, "name", QJsonValue::Null), "name"},
      {with(five, "unlockedTitleIDs", QJsonArray{1}), "unlockedTitleIDs[0]"},
      {with(five, "equipped", QJsonArray{QJsonObject{}}), "equipped[0].id"},
      {with(five, "restRewardReceiptIDs", "reprise:2025-03-04"), "restRewardReceiptIDs"},
      {with(five, "sideQuestRewardReceiptIDs", QJsonArray{QJsonValue::Null}), "sideQuestRewardReceiptIDs[0]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decodeFailurePath<TovikSyncPayload>(c.json), c.path) << c.json.constData();
  }
}

TEST(TovikSyncPayload, FromACharacter) {
  Tovik tovik;
  tovik.name = "Aria";
  tovik.totalXp = 2500;
  tovik.gold = 75;
  tovik.streak = 4;
  tovik.vocation = "ERUDIT";
  tovik.inventory = {sword(), fromJson<LootItem>(Json::parse(with(toJson(sword()), "id", "loot_2")))};
  tovik.equipped = {"loot_2", "missing"};
  tovik.tally = DeedTally{0, 0, 0, 0, 0, {{"sport", 15}, {"reunion", 20}}};
  tovik.cosmeticsVersion = 6;
  tovik.lastReplayDateISO = "2025-03-04";

  const TovikSyncPayload p = TovikSyncPayload::fromTovik(tovik, RPGMode::darkEpic);
  EXPECT_EQ(p.avatar, "🧙");
  EXPECT_EQ(p.vocation, "ERUDIT");
  const auto erudit = Vocations::display(VocationRole::erudit, RPGMode::darkEpic);
  EXPECT_EQ(p.vocationName, erudit.name);
  EXPECT_EQ(p.vocationEmoji, erudit.emoji);
  EXPECT_EQ(p.equipped, QList<LootItem>{tovik.inventory[1]});
  EXPECT_EQ(p.unlockedTitleIDs, (QStringList{"maitre_reunions", "athlete_foyer"}));
  EXPECT_EQ(p.identityVersion + p.goldVersion, 0);
  EXPECT_EQ(p.cosmeticsVersion, 6);
  EXPECT_EQ(p.lastReplayDateISO, "2025-03-04");
  EXPECT_TRUE(p.campaignRewardReceiptIDs.isEmpty());

  tovik.vocation = "astronaute";
  tovik.avatar = "🦊";
  const TovikSyncPayload unknown = TovikSyncPayload::fromTovik(tovik, RPGMode::comic);
  EXPECT_EQ(unknown.vocation, "astronaute");
  EXPECT_FALSE(unknown.vocationName || unknown.vocationEmoji);
  EXPECT_EQ(unknown.avatar, "🦊");
}

TEST(TovikSyncPayload, IdentityFingerprint) {
  TovikSyncPayload p = fromJson<TovikSyncPayload>(Json::parse(kFiveKeys));
  EXPECT_EQ(p.identityFingerprint(), "Aria|||||🧙");
  p.vocation = "erudit";
  p.vocationName = "Érudit";
  p.vocationEmoji = "📚";
  EXPECT_EQ(p.identityFingerprint(), "Aria||erudit|Érudit|📚|🧙");
}

TEST(TovikSyncPayload, ApplyCopiesProgressAndOnlyMovesTheReplayDateForward) {
  const struct {
    std::optional<QString> record;
    std::optional<QString> character;
    std::optional<QString> expected;
  } cases[] = {
      {"2025-03-04", "2025-03-05", "2025-03-05"}, {"2025-03-04", std::nullopt, "2025-03-04"},
      {std::nullopt, "2025-03-05", "2025-03-05"}, {"2025-03-06", "2025-03-05", "2025-03-06"},
      {"", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    TovikSyncPayload p = fullRecord();
    p.lastReplayDateISO = c.record;
    Tovik tovik;
    tovik.vocation = "guerrier";
    tovik.lastReplayDateISO = c.character;
    p.apply(tovik);
    EXPECT_EQ(tovik.lastReplayDateISO, c.expected);
    EXPECT_EQ(tovik.name, "Aria");
    EXPECT_EQ(tovik.totalXp, 1200);
    EXPECT_EQ(tovik.gold, 40);
    EXPECT_EQ(tovik.avatar, "🧙");
    EXPECT_EQ(tovik.vocation, "guerrier");
    EXPECT_TRUE(tovik.equipped.isEmpty());
  }
}

TEST(TovikSyncPayload, CosmeticsAndFreshCharacters) {
  TovikSyncPayload p = fullRecord();
  p.equippedTitleID.reset();
  Tovik tovik;
  tovik.equippedTitleID = "title.old";
  p.applyCosmetics(tovik);
  EXPECT_EQ(tovik.equippedTitleID, std::nullopt);
  EXPECT_EQ(tovik.tagline, "En avant");
  EXPECT_EQ(tovik.cosmeticsVersion, 4);

  const Tovik fresh = fullRecord().makeTovik();
  EXPECT_EQ(fresh.stats, (Stats{0, 60, 0, 0, 20}));
  EXPECT_EQ(fresh.tally, DeedTally{});
  EXPECT_TRUE(fresh.inventory.isEmpty() && fresh.equipped.isEmpty() && fresh.archivedRecaps.isEmpty());
  EXPECT_EQ(fresh.vocation, "ERUDIT");
  EXPECT_EQ(fresh.lastReplayDateISO, "2025-03-04");
  EXPECT_EQ(fresh.cosmeticsVersion, 4);
  EXPECT_FALSE(fresh.rivalry || fresh.dungeonWeek || fresh.lastVigilISO);
}

TEST(TovikSyncPayload, ReceiptMergesKeepTheNewest) {
  TovikSyncPayload local;
  TovikSyncPayload remote;
  for (int day = 0; day < 512; ++day) {
    local.worldQuestRewardReceiptIDs.append(QStringLiteral("wq:%1:ticketDone").arg(10000 + day));
  }
  remote.worldQuestRewardReceiptIDs = {"wq:99999:ticketDone", ""};
  for (int i = 0; i < 128; ++i) local.expeditionRewardReceiptIDs.append(QStringLiteral("E%1").arg(i));
  remote.expeditionRewardReceiptIDs = {"E5", "NEW"};
  remote.campaignRewardReceiptIDs = {""};
  // A copy that does not know the side quests' list (an older one) takes
  // nothing away from it.
  local.sideQuestRewardReceiptIDs = {"sidequest:2025-03-04T08:00:00Z:reminder:perso/a.ics"};

  TovikSyncPayload merged = local;
  merged.mergeRewardReceipts(remote);
  EXPECT_EQ(merged.worldQuestRewardReceiptIDs.size(), 512);
  EXPECT_EQ(merged.worldQuestRewardReceiptIDs.first(), "wq:10001:ticketDone");
  EXPECT_EQ(merged.worldQuestRewardReceiptIDs.last(), "wq:99999:ticketDone");
  EXPECT_EQ(merged.expeditionRewardReceiptIDs.size(), 128);
  EXPECT_EQ(merged.expeditionRewardReceiptIDs.first(), "E1");
  EXPECT_EQ(merged.expeditionRewardReceiptIDs.last(), "NEW");
  EXPECT_TRUE(merged.campaignRewardReceiptIDs.isEmpty());
  EXPECT_EQ(merged.sideQuestRewardReceiptIDs, local.sideQuestRewardReceiptIDs);
  TovikSyncPayload older = remote;
  older.mergeRewardReceipts(local);
  EXPECT_EQ(older.sideQuestRewardReceiptIDs, local.sideQuestRewardReceiptIDs);
}

}  // namespace
