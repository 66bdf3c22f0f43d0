/*
 * Checks the JSON form of the recap and of the records around it: outcomes, boss fights, level
 * rewards, physical state and event context. The tests encode a value, remove or replace a key,
 * and then compare either the decoded value or the path reported by the failure. They fix three
 * rules: absent optionals are left out, null reads as absent, and a required key fails the record.
 */
#include "rules/quest/day_recap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "rules/quest/event_context.h"
#include "rules/quest/physical_state.h"
#include "rules/quest/record_test_support.h"

namespace {

const Threat kThreat{2, QStringLiteral("Gobelin"), QStringLiteral("👺")};

QuestOutcome outcome() {
  return QuestOutcome{QStringLiteral("quest_e1"),
                      QStringLiteral("Le Conseil"),
                      QStringLiteral("reunion"),
                      QStringLiteral("📋"),
                      kThreat,
                      QStringLiteral("e1_opt0"),
                      QStringLiteral("Écouter"),
                      QStringLiteral("Sage."),
                      40,
                      {},
                      std::nullopt,
                      Rarity::rare,
                      false,
                      std::nullopt,
                      std::nullopt};
}

// Leaves loot, tomorrow and levelUps empty and sets no optional, so the tests start from the
// smallest recap that still has an outcome.
DayRecap freshDay() {
  DayRecap recap;
  recap.dateISO = QStringLiteral("2025-03-30");
  recap.outcomes = {outcome()};
  recap.totalXp = 40;
  recap.levelBefore = 1;
  recap.levelAfter = 1;
  recap.combo = 1;
  recap.gold = 5;
  recap.chaosDecayBonus = 2;
  return recap;
}

// Keys are checked one by one because a null written in place of a missing key would still decode
// to an equal recap.
TEST(DayRecap, FreshRecapLeavesItsFiveOptionalsOutAndRoundTrips) {
  const QJsonValue json = toJson(freshDay());
  for (const char* key : {"streak", "streakLost", "sleepHours", "steps", "isVigil", "bossQuestId"}) {
    EXPECT_FALSE(json.toObject().contains(key)) << key;
  }
  EXPECT_EQ(fromJson<DayRecap>(json), freshDay());
  EXPECT_EQ(json.toObject().value("gold").toInteger(), 5);
  EXPECT_EQ(json.toObject().value("chaosDecayBonus").toInteger(), 2);

  DayRecap vigil = freshDay();
  vigil.streak = 3;
  vigil.streakLost = 9;
  vigil.sleepHours = 7.25;
  vigil.steps = 12000;
  vigil.isVigil = true;
  // Goes through serialized bytes, so the numbers and the flag must survive the text form too, not
  // only the in-memory object.
  EXPECT_EQ(fromJson<DayRecap>(Json::parse(Json::serialize(toJson(vigil)))), vigil);
}

// An empty list is still required: levelUps has no entries in this recap, yet removing its key
// fails the record.
TEST(DayRecap, RequiredKeysFailTheRecordWhereverTheyAreMissing) {
  const QJsonValue json = toJson(freshDay());
  EXPECT_EQ(decodeFailurePath<DayRecap>(without(json, "combo")), "combo");
  EXPECT_EQ(decodeFailurePath<DayRecap>(without(json, "levelUps")), "levelUps");
  QJsonObject broken = json.toObject();
  broken.insert("outcomes", QJsonArray{Json::parse(without(toJson(outcome()), "rarityHint"))});
  EXPECT_EQ(decodeFailurePath<DayRecap>(Json::serialize(broken)), "outcomes[0].rarityHint");
  // Replaces the outcomes set above. The XP is now text, and the reader must refuse it rather than
  // convert "40" to a number.
  broken.insert("outcomes", QJsonArray{Json::parse(with(toJson(outcome()), "xpGained", "40"))});
  EXPECT_EQ(decodeFailurePath<DayRecap>(Json::serialize(broken)), "outcomes[0].xpGained");
}

// An explicit null must decode like a missing key, but a stored false is a value of its own and
// must survive the round trip.
TEST(QuestOutcome, NullOptionalsReadAsAbsentAndFalterIsNotAbsence) {
  QJsonObject json = toJson(outcome()).toObject();
  json.insert("loot", QJsonValue::Null);
  json.insert("boss", QJsonValue::Null);
  json.insert("heroicFaltered", QJsonValue::Null);
  EXPECT_EQ(fromJson<QuestOutcome>(json), outcome());
  // A stat change with nothing in it is written as an empty object.
  EXPECT_EQ(Json::serialize(toJson(outcome()).toObject().value("statDelta")), QByteArray("{}"));

  QuestOutcome held = outcome();
  held.heroicFaltered = false;
  EXPECT_NE(held, outcome());
  EXPECT_EQ(fromJson<QuestOutcome>(toJson(held)), held);
}

TEST(BossFight, ResultIsABareRawValue) {
  const BossFight fight{BossResult::victoire, 12, 12, kThreat};
  const QJsonValue json = toJson(fight);
  EXPECT_EQ(json.toObject().value("result"), QJsonValue("victoire"));
  EXPECT_EQ(fromJson<BossFight>(json), fight);
  // Raw values are matched with their case, so a capital letter makes the result unknown and fails
  // the fight at "result".
  EXPECT_FALSE(fromString<BossResult>(QStringLiteral("Victoire")).has_value());
  EXPECT_EQ(decodeFailurePath<BossFight>(with(json, "result", "Victoire")), "result");
}

// Loot may be missing or null, but isMajor has no default to fall back on when reading.
TEST(LevelReward, ItemIsOptionalButMajorIsRequired) {
  const LevelReward reward{5, 100, std::nullopt, true};
  const QJsonValue json = toJson(reward);
  EXPECT_FALSE(json.toObject().contains("loot"));
  EXPECT_EQ(fromJson<LevelReward>(json), reward);
  EXPECT_EQ(fromJson<LevelReward>(Json::parse(with(json, "loot", QJsonValue::Null))), reward);
  EXPECT_EQ(decodeFailurePath<LevelReward>(without(json, "isMajor")), "isMajor");
}

// With every field optional, an empty object is a full and valid record in both directions.
TEST(PhysicalStateAndEventContext, EmptyValuesAreEmptyObjects) {
  EXPECT_EQ(Json::serialize(toJson(PhysicalState{})), QByteArray("{}"));
  EXPECT_EQ(fromJson<PhysicalState>(QJsonObject()), PhysicalState{});
  EXPECT_EQ(Json::serialize(toJson(EventContext{})), QByteArray("{}"));
  EXPECT_EQ(fromJson<EventContext>(QJsonObject()), EventContext{});

  const EventContext context{QStringLiteral("Bureau"), true, 4, 0.75};
  EXPECT_EQ(fromJson<EventContext>(toJson(context)), context);
  // JSON has no not-a-number, so encoding throws instead of writing null, which would read back as
  // absent.
  EXPECT_THROW(toJson(PhysicalState{std::nan(""), 10}), EncodingError);
}

}  // namespace
