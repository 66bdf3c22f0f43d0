/*
 * Checks the character's JSON form in both directions: which keys are written, what survives a
 * round trip, and which inputs are refused and under which path. The tests start from bare(),
 * which sets no optional, and add crown() and playedDay() where nested records matter. Bad
 * documents are made by encoding a good character and altering one spot, so that a failure can be
 * blamed on that spot alone.
 */
#include "rules/quest/tovik.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rules/quest/record_test_support.h"

namespace {

// Wears "ghost", an id matching no inventory item, to show that decoding keeps it. The accent in
// the name exercises non-ASCII text.
Tovik bare() {
  Tovik t;
  t.name = QStringLiteral("Léa");
  t.totalXp = 426;
  t.stats = Stats{1, 60, 2, 3, 20};
  t.equipped = {QStringLiteral("loot_1_0"), QStringLiteral("ghost")};
  t.gold = 150;
  t.streak = 2;
  return t;
}

LootItem crown() {
  ItemMods mods;
  mods.xpMult = 1.1;
  mods.bossPower = 2;
  mods.statBonus = StatMap{{StatKey::love, 5}};
  mods.archetypeXp = ArchetypeXp{QStringLiteral("reunion"), 1.3};
  return LootItem{QStringLiteral("loot_1_0"),
                  QStringLiteral("Couronne du Père"),
                  QStringLiteral("👑"),
                  Rarity::legendary,
                  QStringLiteral("TÊTE · +5 Amour"),
                  Slot::tete,
                  mods,
                  QStringLiteral("reliques_pere"),
                  QStringLiteral("couronne_legendaire"),
                  QStringLiteral("heroicPapa")};
}

// Holds two outcomes so that nested optionals are encoded both present and absent within one
// recap.
DayRecap playedDay() {
  const Threat threat{3, QStringLiteral("Hydre des mails"), QStringLiteral("🐉")};
  QuestOutcome boss{QStringLiteral("quest_e1"),
                    QStringLiteral("Le Conseil"),
                    QStringLiteral("reunion"),
                    QStringLiteral("📋"),
                    threat,
                    QStringLiteral("e1_optTovik"),
                    QStringLiteral("Foncer"),
                    QStringLiteral("Ça passe."),
                    140,
                    StatMap{{StatKey::chaos, -2}},
                    crown(),
                    Rarity::epic,
                    true,
                    BossFight{BossResult::victoire, 12, 12, threat},
                    false};
  // A copy of the boss outcome with its loot, fight and heroicFaltered cleared; isBoss is lowered
  // too so that the record stays consistent.
  QuestOutcome plain = boss;
  plain.questId = QStringLiteral("quest_e2");
  plain.loot.reset();
  plain.isBoss = false;
  plain.boss.reset();
  plain.heroicFaltered.reset();
  DayRecap recap;
  recap.dateISO = QStringLiteral("2025-03-30");
  recap.outcomes = {boss, plain};
  recap.totalXp = 280;
  recap.levelBefore = 2;
  recap.levelAfter = 3;
  recap.loot = {crown()};
  recap.tomorrow = {RealQuest{QStringLiteral("Demain : marcher 20 min."), 25}};
  recap.combo = 1;
  recap.bossQuestId = QStringLiteral("quest_e1");
  recap.energyRegen = 2;
  recap.chaosDecayBonus = 1;
  recap.gold = 30;
  recap.levelUps = {LevelReward{3, 50, crown(), false}};
  recap.streak = 4;
  recap.streakLost = 0;
  recap.sleepHours = 6.5;
  recap.steps = 8000;
  recap.isVigil = true;
  return recap;
}

// The empty inventory and archivedRecaps still appear. Names are expected alphabetically, the
// order in which QJsonObject keeps its keys.
TEST(Tovik, WithEveryOptionalAbsentEncodesTheRequiredMembersOnly) {
  const Tovik t = bare();
  const QJsonValue json = toJson(t);
  EXPECT_EQ(memberNames(json), QStringList({"archivedRecaps", "cosmeticsVersion", "equipped", "gold",
                                            "inventory", "name", "stats", "streak", "totalXp"}));
  EXPECT_EQ(fromJson<Tovik>(json), t);
}

TEST(Tovik, EveryFieldAndNestedRecordRoundTrips) {
  Tovik t = bare();
  t.inventory = {crown()};
  t.lastReplayDateISO = QStringLiteral("2025-03-30");
  t.archivedRecaps = {playedDay(), DayRecap{}};
  t.tally = DeedTally{1, 2, 1, 1, 4, {{QStringLiteral("reunion"), 3}}};
  t.rivalry = 2;
  t.dungeonWeek = 13;
  t.lastDungeonDateISO = QStringLiteral("2025-03-28");
  t.lastVigilISO = QStringLiteral("2025-03-29");
  t.pronoun = QStringLiteral("elle");
  t.vocation = QStringLiteral("Paladin");
  t.avatar = QStringLiteral("🧙‍♀️");
  t.equippedTitleID = QStringLiteral("dragon_1");
  t.tagline = QStringLiteral("Jamais sans mon café");
  t.cosmeticsVersion = 7;
  const QJsonValue json = toJson(t);
  // Nine required keys plus eleven optionals, all set above; a new field changes this number.
  EXPECT_EQ(json.toObject().size(), 20);
  // Going through text also covers what serializing and parsing do to numbers and emoji.
  EXPECT_EQ(fromJson<Tovik>(Json::parse(Json::serialize(json))), t);
}

// A missing required key fails under its own name, while an explicit null for an optional is
// equivalent to leaving the key out.
TEST(Tovik, RequiredKeysMustBePresentAndNullOptionalsReadAsAbsent) {
  const QJsonValue json = toJson(bare());
  EXPECT_EQ(decodeFailurePath<Tovik>(without(json, "cosmeticsVersion")), "cosmeticsVersion");
  EXPECT_EQ(decodeFailurePath<Tovik>(without(json, "archivedRecaps")), "archivedRecaps");
  EXPECT_FALSE(fromJson<Tovik>(Json::parse(with(json, "tally", QJsonValue::Null))).tally.has_value());
  EXPECT_FALSE(fromJson<Tovik>(Json::parse(with(json, "vocation", QJsonValue::Null))).vocation.has_value());
}

TEST(Tovik, OneBadNestedValueFailsTheWholeRecordNamingItsPath) {
  Tovik t = bare();
  t.inventory = {crown()};
  t.archivedRecaps = {playedDay()};
  QJsonObject json = toJson(t).toObject();

  QJsonObject item = toJson(crown()).toObject();
  // Enum names match by exact case: "Legendary" is refused where "legendary" is accepted.
  item.insert("rarity", "Legendary");
  json.insert("inventory", QJsonArray{item});
  EXPECT_EQ(decodeFailurePath<Tovik>(Json::serialize(json)), "inventory[0].rarity");

  // Starts from a fresh item, since the previous one still carries the bad rarity, which could be
  // reported first.
  item = toJson(crown()).toObject();
  item.remove("templateId");
  json.insert("inventory", QJsonArray{item});
  EXPECT_EQ(decodeFailurePath<Tovik>(Json::serialize(json)), "inventory[0].templateId");
}

TEST(Tovik, CountersBeyondWhatPlayCanReachAreRefused) {
  const QJsonValue json = toJson(bare());
  // Up to 2^53 a double holds each integer exactly; 2^53 + 1 is the first it cannot.
  const qint64 limit = qint64(1) << 53;
  EXPECT_EQ(fromJson<Tovik>(Json::parse(with(json, "gold", QJsonValue(limit)))).gold, limit);
  // rivalry is absent from bare(), so this list also covers the optional counter reader.
  for (const char* key : {"gold", "totalXp", "streak", "cosmeticsVersion", "rivalry"}) {
    EXPECT_EQ(decodeFailurePath<Tovik>(with(json, key, QJsonValue(limit + 1))), key);
    EXPECT_EQ(decodeFailurePath<Tovik>(with(json, key, QJsonValue(std::numeric_limits<qint64>::min()))), key);
  }
  QJsonObject stats = json.toObject().value("stats").toObject();
  stats.insert("chaos", std::numeric_limits<qint64>::max());
  EXPECT_EQ(decodeFailurePath<Tovik>(with(json, "stats", stats)), "stats.chaos");
}

TEST(Tovik, NonFiniteDoubleFailsEncodingInsteadOfWritingNull) {
  // JSON has no NaN or infinity, so encoding must throw; the bad value sits inside an archived
  // recap to show that the error reaches the outer call.
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
    Tovik t = bare();
    DayRecap recap = playedDay();
    recap.sleepHours = bad;
    t.archivedRecaps = {recap};
    EXPECT_THROW(toJson(t), EncodingError);
  }
}

}  // namespace
