/*
 * Converts an item to JSON and back, member by member. The two functions mirror each other: a
 * member written under one name is read under the same name, so a field added to one has to be
 * added to the other, or a saved item loses it on reload. Optional fields go through the optional
 * calls on both sides, which keeps an absent value distinct from a present but empty one.
 */
#include "rules/quest/loot_item.h"

namespace {
// Gives setOptional a callable for plain strings, since a constructor cannot be passed as a
// function.
QJsonValue text(const QString& s) { return QJsonValue(s); }
}  // namespace

QJsonValue toJson(const LootItem& item) {
  Json::Writer w;
  w.set("id", item.id);
  w.set("name", item.name);
  w.set("emoji", item.emoji);
  w.setEnum("rarity", item.rarity);
  w.set("effect", item.effect);
  w.setOptional("slot", item.slot, Json::fromEnum<Slot>);
  // The lambda picks the ItemMods overload; the bare name toJson stands for several functions
  // here.
  w.setOptional("mods", item.mods, [](const ItemMods& m) { return toJson(m); });
  w.setOptional("set", item.set, text);
  w.set("templateId", item.templateId);
  w.setOptional("originMode", item.originMode, text);
  return w.object();
}

template <>
LootItem fromJson<LootItem>(const QJsonValue& value, const QString& path) {
  // The reader carries the path so that a failure deep inside is reported from the root, as in
  // `mods.statBonus.Love`.
  const Json::Reader r(value, path);
  LootItem item;
  item.id = r.string("id");
  item.name = r.string("name");
  item.emoji = r.string("emoji");
  item.rarity = r.enumValue<Rarity>("rarity");
  item.effect = r.string("effect");
  item.slot = r.optEnum<Slot>("slot");
  item.mods = r.opt<ItemMods>("mods");
  item.set = r.optString("set");
  item.templateId = r.string("templateId");
  item.originMode = r.optString("originMode");
  return item;
}
