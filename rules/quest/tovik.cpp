/*
 * Converts a character to a JSON object and back, the two functions mirroring each other key by
 * key. Nested records go through their own converters, and the reader carries the path so that a
 * failure deep inside can be named from the root. A field added to one function must be added to
 * the other, or a round trip loses it.
 */
#include "rules/quest/tovik.h"

#include "rules/core/json_counter.h"

namespace {
// Named functions because the Writer takes a converter to call, and a constructor's address cannot
// be taken.
QJsonValue text(const QString& s) { return QJsonValue(s); }
QJsonValue integer(qint64 n) { return QJsonValue(n); }
}  // namespace

QJsonValue toJson(const Tovik& tovik) {
  Json::Writer w;
  w.set("name", tovik.name);
  w.set("totalXp", tovik.totalXp);
  w.set("stats", toJson(tovik.stats));
  w.setList("inventory", tovik.inventory, [](const LootItem& item) { return toJson(item); });
  w.setList("equipped", tovik.equipped, text);
  w.set("gold", tovik.gold);
  w.set("streak", tovik.streak);
  // An absent optional leaves its key out, whereas the lists are written even when empty because
  // the reader requires their keys.
  w.setOptional("lastReplayDateISO", tovik.lastReplayDateISO, text);
  w.setList("archivedRecaps", tovik.archivedRecaps, [](const DayRecap& recap) { return toJson(recap); });
  w.setOptional("tally", tovik.tally, [](const DeedTally& tally) { return toJson(tally); });
  w.setOptional("rivalry", tovik.rivalry, integer);
  w.setOptional("dungeonWeek", tovik.dungeonWeek, integer);
  w.setOptional("lastDungeonDateISO", tovik.lastDungeonDateISO, text);
  w.setOptional("lastVigilISO", tovik.lastVigilISO, text);
  w.setOptional("pronoun", tovik.pronoun, text);
  w.setOptional("vocation", tovik.vocation, text);
  w.setOptional("avatar", tovik.avatar, text);
  w.setOptional("equippedTitleID", tovik.equippedTitleID, text);
  w.setOptional("tagline", tovik.tagline, text);
  w.set("cosmeticsVersion", tovik.cosmeticsVersion);
  return w.object();
}

template <>
Tovik fromJson<Tovik>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  Tovik tovik;
  tovik.name = r.string("name");
  // Counters go through a range check instead of a plain read: 2^53 is accepted, 2^53 + 1 is
  // refused.
  tovik.totalXp = Json::counter(r, "totalXp");
  tovik.stats = r.get<Stats>("stats");
  tovik.inventory = r.listOf<LootItem>("inventory");
  tovik.equipped = r.list("equipped", Json::toString);
  tovik.gold = Json::counter(r, "gold");
  tovik.streak = Json::counter(r, "streak");
  tovik.lastReplayDateISO = r.optString("lastReplayDateISO");
  tovik.archivedRecaps = r.listOf<DayRecap>("archivedRecaps");
  tovik.tally = r.opt<DeedTally>("tally");
  tovik.rivalry = Json::optCounter(r, "rivalry");
  tovik.dungeonWeek = Json::optCounter(r, "dungeonWeek");
  tovik.lastDungeonDateISO = r.optString("lastDungeonDateISO");
  tovik.lastVigilISO = r.optString("lastVigilISO");
  tovik.pronoun = r.optString("pronoun");
  tovik.vocation = r.optString("vocation");
  tovik.avatar = r.optString("avatar");
  tovik.equippedTitleID = r.optString("equippedTitleID");
  tovik.tagline = r.optString("tagline");
  tovik.cosmeticsVersion = Json::counter(r, "cosmeticsVersion");
  return tovik;
}
