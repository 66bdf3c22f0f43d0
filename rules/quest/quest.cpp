/*
 * Writes quests, with their threat and answers, as JSON objects and reads them back. The
 * converters nest: a quest calls those of Threat and ChoiceOption, which in turn call those of the
 * stat map and the follow-up task. Key names are spelled out separately in the two directions, so
 * a renamed key must change in both.
 */
#include "rules/quest/quest.h"

QJsonValue toJson(const Threat& threat) {
  return Json::Writer()
      .set("tier", threat.tier)
      .set("label", threat.label)
      .set("emoji", threat.emoji)
      .object();
}

template <>
Threat fromJson<Threat>(const QJsonValue& value, const QString& path) {
  Json::Reader r(value, path);
  // The values fill Threat by position, in its declaration order. Label and emoji are both
  // strings, so swapping them would still compile.
  return Threat{r.integer("tier"), r.string("label"), r.string("emoji")};
}

QJsonValue toJson(const ChoiceOption& option) {
  return Json::Writer()
      .set("id", option.id)
      .set("label", option.label)
      .set("consequence", option.consequence)
      .set("statDelta", toJson(option.statDelta))
      .set("xpDelta", option.xpDelta)
      .setOptional("realQuest", option.realQuest, [](const RealQuest& q) { return toJson(q); })
      .object();
}

template <>
ChoiceOption fromJson<ChoiceOption>(const QJsonValue& value, const QString& path) {
  Json::Reader r(value, path);
  // Positional as well: id, label and consequence share one type, so this order must follow the
  // fields of ChoiceOption.
  return ChoiceOption{r.string("id"),          r.string("label"),
                      r.string("consequence"), r.get<StatMap>("statDelta"),
                      r.integer("xpDelta"),    r.opt<RealQuest>("realQuest")};
}

QJsonValue toJson(const Quest& quest) {
  // setOptional takes a function that encodes the value when there is one; this one serves both
  // optional texts.
  const auto text = [](const QString& s) { return QJsonValue(s); };
  return Json::Writer()
      .set("id", quest.id)
      .set("name", quest.name)
      .set("emoji", quest.emoji)
      .set("intro", quest.intro)
      .set("baseXp", quest.baseXp)
      .setEnum("rarity", quest.rarity)
      .set("threat", toJson(quest.threat))
      .setOptional("biome", quest.biome, text)
      .setOptional("biomeKey", quest.biomeKey, text)
      .setEnum("timeOfDay", quest.timeOfDay)
      .set("rawTitle", quest.rawTitle)
      .set("startDate", Json::encodeInstant(quest.startDate))
      .set("durationMin", quest.durationMin)
      .set("archetypeId", quest.archetypeId)
      .setList("choices", quest.choices, [](const ChoiceOption& c) { return toJson(c); })
      .set("intensityHot", quest.intensityHot)
      .set("needsResponse", quest.needsResponse)
      .setOptional("linkedItem", quest.linkedItem.toOptional(),
                   [](const CalendarLinkedItem& item) { return toJson(item); })
      .object();
}

template <>
Quest fromJson<Quest>(const QJsonValue& value, const QString& path) {
  Json::Reader r(value, path);
  // Fields are assigned by name here, so a field added to Quest but forgotten below would compile
  // and keep its default after a round trip.
  Quest quest;
  quest.id = r.string("id");
  quest.name = r.string("name");
  quest.emoji = r.string("emoji");
  quest.intro = r.string("intro");
  quest.baseXp = r.integer("baseXp");
  quest.rarity = r.enumValue<Rarity>("rarity");
  quest.threat = r.get<Threat>("threat");
  quest.biome = r.optString("biome");
  quest.biomeKey = r.optString("biomeKey");
  quest.timeOfDay = r.enumValue<TimeOfDay>("timeOfDay");
  quest.rawTitle = r.string("rawTitle");
  // The date goes through decodeInstant, the counterpart of the encodeInstant used when writing;
  // the two must keep the same unit and reference date.
  quest.startDate = r.decode("startDate", Json::decodeInstant);
  quest.durationMin = r.integer("durationMin");
  quest.archetypeId = r.string("archetypeId");
  quest.choices = r.listOf<ChoiceOption>("choices");
  quest.intensityHot = r.boolean("intensityHot");
  quest.needsResponse = r.boolean("needsResponse");
  quest.linkedItem = r.opt<CalendarLinkedItem>("linkedItem");
  return quest;
}
