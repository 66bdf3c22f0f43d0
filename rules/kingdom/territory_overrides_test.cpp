#include "rules/kingdom/territory_overrides.h"

#include <gtest/gtest.h>

namespace {

using Scope = TerritoryOverride::Scope;

TerritoryOverrides sample() {
  TerritoryOverrides t;
  t.set(QStringLiteral("family"), Scope::calendar("cal-1"));
  t.set(QStringLiteral("tickets"), Scope::quest("quest_a"));
  t.set(QStringLiteral("factions"), Scope::quest("quest_b"));
  return t;
}

QString realmOf(const std::optional<TerritoryOverride>& o) { return o ? o->realm : QStringLiteral("-"); }

TEST(TerritoryOverrides, QuestOverrideBeatsCalendarOverride) {
  const TerritoryOverrides t = sample();
  const struct {
    const char* quest;
    std::optional<QString> calendar;
    const char* realm;
  } cases[] = {
      {"quest_a", QStringLiteral("cal-1"), "tickets"},
      {"quest_c", QStringLiteral("cal-1"), "family"},
      {"quest_c", std::nullopt, "-"},
      {"quest_c", QStringLiteral("CAL-1"), "-"},
      {"quest_b", std::nullopt, "factions"},  // kept and returned; the classifier ignores it
  };
  for (const auto& c : cases) {
    EXPECT_EQ(realmOf(t.resolve(QString::fromUtf8(c.quest), c.calendar)), QString::fromUtf8(c.realm))
        << c.quest;
  }
  EXPECT_EQ(t.resolve("quest_a", std::nullopt)->id(), "quest:quest_a");
  EXPECT_EQ(t.resolve("quest_c", QStringLiteral("cal-1"))->id(), "calendar:cal-1");
}

TEST(TerritoryOverrides, SetRemoveAndClear) {
  TerritoryOverrides t = sample();
  t.set(QStringLiteral("deadlines"), Scope::calendar("cal-1"));
  ASSERT_EQ(t.overrides.size(), 3);
  EXPECT_EQ(t.overrides.last(), (TerritoryOverride{Scope::calendar("cal-1"), "deadlines"}));
  EXPECT_EQ(t.overrides.first().scope, Scope::quest("quest_a"));

  EXPECT_FALSE(t.remove(Scope::quest("quest_z")));
  EXPECT_FALSE(t.clearResolved(QStringLiteral("quest_z"), std::nullopt));

  // Handing back a quest that follows its calendar frees the whole calendar.
  EXPECT_TRUE(t.clearResolved(QStringLiteral("quest_z"), QStringLiteral("cal-1")));
  EXPECT_FALSE(t.resolve(QStringLiteral("quest_y"), QStringLiteral("cal-1")));
  EXPECT_TRUE(t.remove(Scope::quest("quest_a")));
  EXPECT_EQ(t.overrides, (QList<TerritoryOverride>{{Scope::quest("quest_b"), "factions"}}));
}

TEST(TerritoryOverrides, UnknownScopesSurviveARewrite) {
  const QByteArray stored = R"({"overrides":[
      {"scope":{"kind":"Quest","id":"quest_a"},"realm":"family"},
      {"scope":{"kind":"project","id":"p1"},"realm":"tickets","note":"ignored"},
      {"scope":{"kind":"quest","id":"quest_b"},"realm":"personal"}]})";
  TerritoryOverrides t = fromJson<TerritoryOverrides>(Json::parse(stored));
  ASSERT_EQ(t.overrides.size(), 3);
  EXPECT_EQ(t.overrides[0].scope, Scope::unknown("Quest", "quest_a"));
  EXPECT_EQ(t.overrides[1].id(), "project:p1");
  EXPECT_FALSE(t.resolve(QStringLiteral("quest_a"), std::nullopt));

  t.set(QStringLiteral("family"), Scope::quest("quest_c"));
  const QJsonArray written = toJson(t).toObject()[QStringLiteral("overrides")].toArray();
  EXPECT_EQ(written[0].toObject()[QStringLiteral("scope")].toObject(),
            (QJsonObject{{"kind", "Quest"}, {"id", "quest_a"}}));
  EXPECT_EQ(written[1].toObject()[QStringLiteral("scope")].toObject(),
            (QJsonObject{{"kind", "project"}, {"id", "p1"}}));
  EXPECT_EQ(fromJson<TerritoryOverrides>(toJson(t)), t);
}

TEST(TerritoryOverrides, FileShapes) {
  EXPECT_TRUE(fromJson<TerritoryOverrides>(Json::parse("{}")).overrides.isEmpty());
  const struct {
    const char* json;
    const char* path;
  } broken[] = {
      {R"({"overrides":[{"scope":{"kind":"quest","id":"a"},"realm":"family"},{"scope":{"kind":"quest"},"realm":"x"}]})",
       "overrides[1].scope.id"},
      {R"({"overrides":[{"scope":{"kind":"quest","id":"a"}}]})", "overrides[0].realm"},
      {R"({"overrides":{}})", "overrides"},
  };
  for (const auto& b : broken) {
    try {
      fromJson<TerritoryOverrides>(Json::parse(b.json));
      ADD_FAILURE() << b.json;
    } catch (const DecodingError& e) {
      EXPECT_EQ(e.path, QString::fromUtf8(b.path));
    }
  }
}

}  // namespace
