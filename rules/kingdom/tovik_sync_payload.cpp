#include "rules/kingdom/tovik_sync_payload.h"

#include "rules/core/json_counter.h"
#include "rules/core/text.h"
#include "rules/kingdom/expedition_reward_receipts.h"
#include "rules/kingdom/reward_receipts.h"
#include "rules/progression/achievements.h"
#include "rules/progression/equipment.h"
#include "rules/quest/vocations.h"

TovikSyncPayload TovikSyncPayload::fromTovik(const Tovik& tovik, RPGMode mode) {
  TovikSyncPayload p;
  p.name = tovik.name;
  p.totalXp = tovik.totalXp;
  p.gold = tovik.gold;
  p.streak = tovik.streak;
  p.avatar = tovik.avatar.value_or(QStringLiteral("🧙"));
  p.vocation = tovik.vocation;
  if (const auto display = Vocations::display(tovik.vocation, mode)) {
    p.vocationName = display->name;
    p.vocationEmoji = display->emoji;
  }
  p.pronoun = tovik.pronoun;
  p.equipped = Equipment::equippedItems(tovik);
  p.equippedTitleID = tovik.equippedTitleID;
  p.tagline = tovik.tagline;
  for (const Deed& deed : Achievements::unlockedDeeds(tovik, RPGMode::heroicPapa)) {
    p.unlockedTitleIDs.append(deed.id);
  }
  p.cosmeticsVersion = tovik.cosmeticsVersion;
  p.lastReplayDateISO = tovik.lastReplayDateISO;
  return p;
}

QString TovikSyncPayload::identityFingerprint() const {
  const QString absent;
  return QStringList{name,
                     pronoun.value_or(absent),
                     vocation.value_or(absent),
                     vocationName.value_or(absent),
                     vocationEmoji.value_or(absent),
                     avatar}
      .join(QLatin1Char('|'));
}

void TovikSyncPayload::apply(Tovik& tovik) const {
  tovik.name = name;
  tovik.totalXp = totalXp;
  tovik.gold = gold;
  tovik.streak = streak;
  tovik.avatar = avatar;
  if (lastReplayDateISO) {
    const QString current = tovik.lastReplayDateISO.value_or(QString());
    if (Text::scalarLess(current, *lastReplayDateISO)) tovik.lastReplayDateISO = lastReplayDateISO;
  }
}

void TovikSyncPayload::applyCosmetics(Tovik& tovik) const {
  tovik.equippedTitleID = equippedTitleID;
  tovik.tagline = tagline;
  tovik.cosmeticsVersion = cosmeticsVersion;
}

Tovik TovikSyncPayload::makeTovik() const {
  Tovik tovik;
  tovik.name = name;
  tovik.totalXp = totalXp;
  tovik.gold = gold;
  tovik.streak = streak;
  tovik.lastReplayDateISO = lastReplayDateISO;
  tovik.pronoun = pronoun;
  tovik.vocation = vocation;
  tovik.avatar = avatar;
  tovik.equippedTitleID = equippedTitleID;
  tovik.tagline = tagline;
  tovik.cosmeticsVersion = cosmeticsVersion;
  tovik.stats = Stats{0, 60, 0, 0, 20};
  tovik.tally = DeedTally{};
  return tovik;
}

void TovikSyncPayload::mergeRewardReceipts(const TovikSyncPayload& other) {
  expeditionRewardReceiptIDs = ExpeditionRewardReceipts::merged(
      expeditionRewardReceiptIDs, other.expeditionRewardReceiptIDs, ExpeditionRewardReceipts::kLimit);
  const auto merge = [](QStringList& local, const QStringList& remote) {
    local = WorldQuests::mergeReceipts(local, remote, WorldQuests::kReceiptLimit);
  };
  merge(worldQuestRewardReceiptIDs, other.worldQuestRewardReceiptIDs);
  merge(campaignRewardReceiptIDs, other.campaignRewardReceiptIDs);
  merge(weeklyBossRewardReceiptIDs, other.weeklyBossRewardReceiptIDs);
  merge(restRewardReceiptIDs, other.restRewardReceiptIDs);
  merge(cosmeticRewardReceiptIDs, other.cosmeticRewardReceiptIDs);
  merge(worldBossRewardReceiptIDs, other.worldBossRewardReceiptIDs);
  merge(sideQuestRewardReceiptIDs, other.sideQuestRewardReceiptIDs);
}

namespace {

QJsonValue text(const QString& s) { return QJsonValue(s); }

QStringList optTexts(const Json::Reader& r, const QString& key) {
  return r.optList(key, Json::toString).value_or(QStringList());
}

qint64 counterOrZero(const Json::Reader& r, const QString& key) {
  return Json::optCounter(r, key).value_or(0);
}

}  // namespace

QJsonValue toJson(const TovikSyncPayload& p) {
  Json::Writer w;
  w.set("name", p.name);
  w.set("totalXp", p.totalXp);
  w.set("gold", p.gold);
  w.set("streak", p.streak);
  w.set("avatar", p.avatar);
  w.setOptional("vocation", p.vocation, text);
  w.setOptional("vocationName", p.vocationName, text);
  w.setOptional("vocationEmoji", p.vocationEmoji, text);
  w.set("identityVersion", p.identityVersion);
  w.set("goldVersion", p.goldVersion);
  w.setOptional("pronoun", p.pronoun, text);
  w.setList("equipped", p.equipped, [](const LootItem& item) { return toJson(item); });
  w.setOptional("equippedTitleID", p.equippedTitleID, text);
  w.setOptional("tagline", p.tagline, text);
  w.setList("unlockedTitleIDs", p.unlockedTitleIDs, text);
  w.set("cosmeticsVersion", p.cosmeticsVersion);
  w.setOptional("lastReplayDateISO", p.lastReplayDateISO, text);
  w.setList("expeditionRewardReceiptIDs", p.expeditionRewardReceiptIDs, text);
  w.setList("worldQuestRewardReceiptIDs", p.worldQuestRewardReceiptIDs, text);
  w.setList("campaignRewardReceiptIDs", p.campaignRewardReceiptIDs, text);
  w.setList("weeklyBossRewardReceiptIDs", p.weeklyBossRewardReceiptIDs, text);
  w.setList("restRewardReceiptIDs", p.restRewardReceiptIDs, text);
  w.setList("cosmeticRewardReceiptIDs", p.cosmeticRewardReceiptIDs, text);
  w.setList("worldBossRewardReceiptIDs", p.worldBossRewardReceiptIDs, text);
  w.setList("sideQuestRewardReceiptIDs", p.sideQuestRewardReceiptIDs, text);
  return w.object();
}

// Keys are read in a fixed order so that the first fault reported is always the same one.
template <>
TovikSyncPayload fromJson<TovikSyncPayload>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  TovikSyncPayload p;
  p.name = r.string("name");
  p.totalXp = Json::counter(r, "totalXp");
  p.gold = Json::counter(r, "gold");
  p.streak = Json::counter(r, "streak");
  p.avatar = r.string("avatar");
  p.vocation = r.optString("vocation");
  p.pronoun = r.optString("pronoun");
  p.equipped = r.optList("equipped", [](const QJsonValue& v, const QString& at) {
                  return fromJson<LootItem>(v, at);
                }).value_or(QList<LootItem>());
  p.vocationName = r.optString("vocationName");
  p.vocationEmoji = r.optString("vocationEmoji");
  p.identityVersion = counterOrZero(r, "identityVersion");
  p.goldVersion = counterOrZero(r, "goldVersion");
  p.equippedTitleID = r.optString("equippedTitleID");
  p.tagline = r.optString("tagline");
  p.unlockedTitleIDs = optTexts(r, "unlockedTitleIDs");
  p.cosmeticsVersion = counterOrZero(r, "cosmeticsVersion");
  p.lastReplayDateISO = r.optString("lastReplayDateISO");
  p.expeditionRewardReceiptIDs = optTexts(r, "expeditionRewardReceiptIDs");
  p.worldQuestRewardReceiptIDs = optTexts(r, "worldQuestRewardReceiptIDs");
  p.campaignRewardReceiptIDs = optTexts(r, "campaignRewardReceiptIDs");
  p.weeklyBossRewardReceiptIDs = optTexts(r, "weeklyBossRewardReceiptIDs");
  p.restRewardReceiptIDs = optTexts(r, "restRewardReceiptIDs");
  p.cosmeticRewardReceiptIDs = optTexts(r, "cosmeticRewardReceiptIDs");
  p.worldBossRewardReceiptIDs = optTexts(r, "worldBossRewardReceiptIDs");
  p.sideQuestRewardReceiptIDs = optTexts(r, "sideQuestRewardReceiptIDs");
  return p;
}
