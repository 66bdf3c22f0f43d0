/*
 * Checks how a quest and its choices are written to JSON, read back and compared. A sample quest
 * without its optional fields is the base: tests add fields to it, or spoil one key of its JSON
 * and look at the path the decoding error names. One test also changes a quest after copying it,
 * to show that the copies keep their own linked item.
 */
#include "rules/quest/quest.h"

#include <gtest/gtest.h>

namespace {

// Biome, biomeKey and linkedItem are left unset on purpose, and only the second choice has a
// follow-up quest, so both the absent and the present form are covered.
Quest sampleQuest() {
  Quest quest;
  quest.id = QStringLiteral("quest_e42");
  quest.name = QStringLiteral("Le Conseil des Anciens");
  quest.emoji = QStringLiteral("⚔️");
  quest.intro = QStringLiteral("On te convoque a la grande table ronde.");
  quest.baseXp = 30;
  quest.rarity = Rarity::common;
  quest.threat = Threat{2, QStringLiteral("Gobelin du Planning"), QStringLiteral("👺")};
  quest.timeOfDay = TimeOfDay::jour;
  quest.rawTitle = QStringLiteral("Réunion budget");
  // The fraction .125 is exactly representable in binary, so the start can be compared for
  // equality after a round trip.
  quest.startDate = Instant{770000400.125};
  quest.durationMin = 45;
  quest.archetypeId = QStringLiteral("reunion");
  quest.choices = {
      ChoiceOption{QStringLiteral("e42_opt0"), QStringLiteral("Trancher"), QStringLiteral("+15"),
                   StatMap{{StatKey::wisdom, 1}, {StatKey::chaos, -2}}, 6, std::nullopt},
      ChoiceOption{QStringLiteral("e42_optTovik"), QStringLiteral("Héros"), QStringLiteral("Gloire"),
                   StatMap{}, 10, RealQuest{QStringLiteral("Demain : dormir."), 20}}};
  quest.intensityHot = true;
  quest.needsResponse = false;
  return quest;
}

// Equal JSON alone isn't enough: a field the encoder forgot would be missing on both sides and go
// unnoticed. The optional fields, the choices and the start are therefore compared directly as
// well.
void expectSameQuest(const Quest& a, const Quest& b) {
  EXPECT_EQ(toJson(a), toJson(b));
  EXPECT_EQ(a.biome, b.biome);
  EXPECT_EQ(a.biomeKey, b.biomeKey);
  EXPECT_EQ(a.linkedItem, b.linkedItem);
  EXPECT_EQ(a.choices, b.choices);
  EXPECT_EQ(a.startDate, b.startDate);
}

// Decodes under the root name "quest", which is why the expected paths begin with it. Success
// returns a marker that no path can equal, so a case that wrongly decodes fails its comparison.
QString failurePath(const QJsonObject& object) {
  try {
    fromJson<Quest>(object, QStringLiteral("quest"));
  } catch (const DecodingError& e) {
    return e.path;
  }
  return QStringLiteral("<decoded>");
}

TEST(Quest, AbsentOptionalsAreLeftOutAndReadBack) {
  const Quest quest = sampleQuest();
  const QJsonObject json = toJson(quest).toObject();
  for (const char* key : {"biome", "biomeKey", "linkedItem"}) EXPECT_FALSE(json.contains(key)) << key;
  EXPECT_FALSE(json["choices"].toArray()[0].toObject().contains("realQuest"));
  EXPECT_EQ(json["startDate"], QJsonValue(770000400.125));
  expectSameQuest(fromJson<Quest>(json), quest);

  // An explicit null must read like a missing key, although the encoder itself leaves the key out.
  QJsonObject withNulls = json;
  for (const char* key : {"biome", "biomeKey", "linkedItem"}) withNulls.insert(key, QJsonValue::Null);
  expectSameQuest(fromJson<Quest>(withNulls), quest);
}

TEST(Quest, PresentOptionalsRoundTrip) {
  Quest quest = sampleQuest();
  quest.biome = QStringLiteral("La Tour des Scribes");
  quest.biomeKey = QStringLiteral("work");
  quest.linkedItem = CalendarLinkedItem{TodoistTimeBlockMetadata{
      QStringLiteral("b1"), QStringLiteral("t9"), QStringLiteral("Payer la cantine"), std::nullopt}};
  // Goes through serialized text and not just the JSON object, so number formatting and string
  // escaping are part of the round trip.
  expectSameQuest(fromJson<Quest>(Json::parse(Json::serialize(toJson(quest)))), quest);
}

// The linked item is shared by the copies of a quest (a window's lists hold
// several): a copy goes on reading the item it was made with whatever the
// quest it came from is given afterwards.
TEST(Quest, CopiesKeepTheirLinkedItemWhenTheOriginalChanges) {
  const auto item = [](const char* title) {
    return CalendarLinkedItem{TodoistTimeBlockMetadata{QStringLiteral("b1"), QStringLiteral("t9"),
                                                       QString::fromUtf8(title), std::nullopt}};
  };
  Quest original = sampleQuest();
  original.linkedItem = item("Payer la cantine");
  // Copies are taken before the original changes, one alone and two in a list, so they start out
  // sharing the item.
  const Quest copied = original;
  const QList<Quest> listed{original, original};

  // Assigning must give the original a new item. Writing into the shared one would change the
  // title seen through `copied` and `listed` too.
  original.linkedItem = item("Rappeler le garage");
  ASSERT_TRUE(copied.linkedItem.has_value());
  EXPECT_EQ(copied.linkedItem->todoistTask()->title, QStringLiteral("Payer la cantine"));
  EXPECT_EQ(listed.at(1).linkedItem->todoistTask()->title, QStringLiteral("Payer la cantine"));
  EXPECT_EQ(original.linkedItem->todoistTask()->title, QStringLiteral("Rappeler le garage"));
  EXPECT_FALSE(toJson(copied) == toJson(original));

  // Resetting drops the item from the original alone; the copy still encodes the first one.
  original.linkedItem.reset();
  EXPECT_FALSE(original.linkedItem);
  EXPECT_EQ(toJson(copied).toObject().value("linkedItem"), toJson(item("Payer la cantine")));
  EXPECT_FALSE(toJson(original).toObject().contains("linkedItem"));
}

TEST(Quest, RequiredKeysAndRawValuesFailNamingTheKey) {
  const QJsonObject good = toJson(sampleQuest()).toObject();
  // Both helpers work on a copy of the good JSON, so a case has one fault and the reported path
  // can't come from another.
  const auto without = [&](const char* key) {
    QJsonObject o = good;
    o.remove(key);
    return o;
  };
  const auto with = [&](const char* key, const QJsonValue& value) {
    QJsonObject o = good;
    o.insert(key, value);
    return o;
  };
  QJsonArray badChoices = good["choices"].toArray();
  QJsonObject badChoice = badChoices[1].toObject();
  // "Love" is not a stat name. The fault sits in the second choice so that the expected path has
  // to carry the index [1] as well as the inner key.
  badChoice.insert("statDelta", QJsonObject{{"Love", 1}});
  badChoices[1] = badChoice;

  // Raw enum values are case-sensitive, 30.5 is refused for a whole number and not rounded, and a
  // date must be a number. An empty linkedItem object is an error at its own path, unlike null,
  // which means absent.
  const struct {
    QJsonObject json;
    const char* path;
  } cases[] = {
      {without("choices"), "quest.choices"},
      {with("rarity", "Rare"), "quest.rarity"},
      {with("timeOfDay", "Nuit"), "quest.timeOfDay"},
      {with("baseXp", 30.5), "quest.baseXp"},
      {with("startDate", "2025-05-29T08:00:00Z"), "quest.startDate"},
      {with("threat", QJsonObject{{"tier", 2}, {"label", "x"}}), "quest.threat.emoji"},
      {with("choices", badChoices), "quest.choices[1].statDelta.Love"},
      {with("linkedItem", QJsonObject{}), "quest.linkedItem"},
      {without("needsResponse"), "quest.needsResponse"},
  };
  for (const auto& c : cases) EXPECT_EQ(failurePath(c.json), QString::fromUtf8(c.path)) << c.path;
  // The counterpart of the "Rare" case: the same replacement with a valid value decodes, so the
  // failure above comes from the spelling.
  EXPECT_EQ(failurePath(with("rarity", "rare")), QStringLiteral("<decoded>"));
}

TEST(ChoiceOption, EqualityComparesTheFollowUpEvenWhenOneIsAbsent) {
  ChoiceOption a{QStringLiteral("e1_opt0"),
                 QStringLiteral("l"),
                 QStringLiteral("c"),
                 StatMap{{StatKey::wisdom, 1}, {StatKey::chaos, -2}},
                 6,
                 std::nullopt};
  // The copies differ in nothing but the follow-up, first absent in both and then present in one,
  // so the inequality can come from that field alone.
  ChoiceOption b = a;
  EXPECT_EQ(a, b);
  b.realQuest = RealQuest{QStringLiteral("Demain : x."), 5};
  EXPECT_NE(a, b);
  EXPECT_EQ(toJson(a).toObject()["statDelta"], QJsonValue(QJsonObject{{"wisdom", 1}, {"chaos", -2}}));
}

}  // namespace
