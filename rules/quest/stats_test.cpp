/*
 * Checks subscript access and the JSON forms of the small quest values. The failing cases go
 * through one helper that turns a decoding error into the path it carries, so the tests can state
 * which member was blamed and not merely that something threw.
 */
#include "rules/quest/stats.h"

#include <gtest/gtest.h>

namespace {

// Another type of exception is not caught here and fails the calling test.
QString decodeFailurePath(const char* json, const std::function<void(const QJsonValue&)>& decode) {
  try {
    decode(Json::parse(json));
  } catch (const DecodingError& e) {
    return e.path;
  }
  // The marker stands for success; its angle brackets keep it apart from the member paths the
  // tests expect.
  return QStringLiteral("<decoded>");
}

TEST(Stats, SubscriptReachesExactlyItsField) {
  for (StatKey key : StatsCore::order()) {
    Stats stats;
    stats[key] = 5;
    Stats expected;
    // The pointers must follow StatsCore::order(), because the key's index in that list picks the
    // field to set.
    qint64* fields[] = {&expected.love, &expected.energy, &expected.wisdom, &expected.strength,
                        &expected.chaos};
    *fields[StatsCore::order().indexOf(key)] = 5;
    // Comparing whole structs also catches a subscript that writes to a second field.
    EXPECT_EQ(stats, expected) << qPrintable(toString(key));
    EXPECT_EQ(std::as_const(stats)[key], 5);
  }
}

TEST(Stats, JsonUsesFieldNamesAndRequiresEveryStat) {
  const Stats stats{1, -2, 3, 40, 100};
  // QJsonObject keeps its members sorted by name, so the text starts with chaos whatever order
  // they were written in.
  EXPECT_EQ(Json::serialize(toJson(stats)),
            QByteArray(R"({"chaos":100,"energy":-2,"love":1,"strength":40,"wisdom":3})"));
  EXPECT_EQ(fromJson<Stats>(toJson(stats)), stats);
  EXPECT_EQ(decodeFailurePath(R"({"love":1,"energy":0,"wisdom":0,"chaos":0})",
                              [](const QJsonValue& v) { fromJson<Stats>(v, QStringLiteral("tovik.stats")); }),
            QStringLiteral("tovik.stats.strength"));
}

TEST(StatMap, RoundTripsAsObjectKeyedByRawValue) {
  const QJsonValue json = Json::parse(R"({"wisdom":6,"chaos":-4})");
  const StatMap map = fromJson<StatMap>(json);
  EXPECT_EQ(map, (StatMap{{StatKey::wisdom, 6}, {StatKey::chaos, -4}}));
  EXPECT_EQ(toJson(map), json);
  EXPECT_EQ(Json::serialize(toJson(StatMap{})), QByteArray("{}"));
}

TEST(StatMap, UnknownStatOrNonIntegerFailsNamingTheMember) {
  // Each case has one offending member, or no object at all; for the array there is no member to
  // name, so the path stays "delta".
  const struct {
    const char* json;
    const char* path;
  } cases[] = {
      {R"({"Love":1})", "delta.Love"},
      {R"({"love":1,"charm":2})", "delta.charm"},
      {R"({"wisdom":2.5})", "delta.wisdom"},
      {R"({"wisdom":"2"})", "delta.wisdom"},
      {R"([1])", "delta"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        decodeFailurePath(c.json, [](const QJsonValue& v) { fromJson<StatMap>(v, QStringLiteral("delta")); }),
        QString::fromUtf8(c.path))
        << c.json;
  }
}

TEST(Slot, RawValuesMatchExactly) {
  EXPECT_EQ(allCases<Slot>(), (QList<Slot>{Slot::tete, Slot::main, Slot::talisman}));
  EXPECT_EQ(fromString<Slot>(QStringLiteral("tete")), Slot::tete);
  // The accented "tête" is refused: the raw value is the plain "tete", matched without folding
  // accents or case.
  for (const char* raw : {"Tete", "tête", "TALISMAN", ""})
    EXPECT_FALSE(fromString<Slot>(QString::fromUtf8(raw)));
  EXPECT_THROW(Json::toEnum<Slot>(QJsonValue(QStringLiteral("tête")), QString()), DecodingError);
}

TEST(RealQuest, RewardMustBeAnInteger) {
  const RealQuest quest{QStringLiteral("Demain : bouger le corps 20 min, même fatigué."), 25};
  EXPECT_EQ(fromJson<RealQuest>(toJson(quest)), quest);
  const auto decode = [](const QJsonValue& v) { fromJson<RealQuest>(v, QStringLiteral("realQuest")); };
  EXPECT_EQ(decodeFailurePath(R"({"title":"t","reward":2.5})", decode), QStringLiteral("realQuest.reward"));
  EXPECT_EQ(decodeFailurePath(R"({"reward":2})", decode), QStringLiteral("realQuest.title"));
  // 2.0 counts as an integer because its fraction is zero, and a member the record does not know
  // is ignored.
  EXPECT_EQ(decodeFailurePath(R"({"title":"t","reward":2.0,"extra":true})", decode),
            QStringLiteral("<decoded>"));
}

TEST(ArchetypeXp, RoundTripsAndRequiresMult) {
  const ArchetypeXp xp{QStringLiteral("sport"), 1.15};
  EXPECT_EQ(fromJson<ArchetypeXp>(toJson(xp)), xp);
  EXPECT_EQ(decodeFailurePath(R"({"archetype":"sport"})",
                              [](const QJsonValue& v) { fromJson<ArchetypeXp>(v, QStringLiteral("mods")); }),
            QStringLiteral("mods.mult"));
  // JSON has no way to write NaN, so encoding must fail rather than store something else.
  EXPECT_THROW(toJson(ArchetypeXp{QStringLiteral("sport"), std::nan("")}), EncodingError);
}

}  // namespace
