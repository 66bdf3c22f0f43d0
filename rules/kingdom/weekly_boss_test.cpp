#include "rules/kingdom/weekly_boss.h"

#include <gtest/gtest.h>

#include "rules/quest/record_test_support.h"

namespace {

using namespace WeeklyBoss;

// As a file may hold it: not clamped.
Objective stored(const char* id, qint64 hp, bool completed) {
  Objective o;
  o.id = id;
  o.title = id;
  o.hp = hp;
  o.completed = completed;
  return o;
}

Boss boss(QList<Objective> objectives) {
  Boss b;
  b.id = "boss-1";
  b.weekKey = "2026-W51";
  b.title = "Le Golem";
  b.source = Source::campaign("camp-7");
  b.realm = WorldQuests::Realm::tickets;
  b.objectives = objectives;
  b.rewardXP = 120;
  b.rewardGold = 40;
  return b;
}

TEST(WeeklyBoss, HitPointsAndOutcome) {
  const struct {
    const char* label;
    QList<Objective> objectives;
    qint64 maxHP, damage, remaining;
    double progress;
    bool defeated;
    Outcome outcome;
  } cases[] = {
      {"no objectives", {}, 0, 0, 0, 0.0, false, Outcome::calm},
      {"half struck",
       {{"a", "A", 30, true, false}, {"b", "B", 30, false, false}},
       60,
       30,
       30,
       0.5,
       false,
       Outcome::progressed},
      {"all done at 0 hp", {{"a", "A", 0, true, false}}, 0, 0, 0, 0.0, true, Outcome::defeated},
      {"negative hp from a file",
       {stored("a", 10, true), stored("b", -5, false)},
       5,
       10,
       0,
       2.0,
       false,
       Outcome::progressed},
  };
  for (const auto& c : cases) {
    const Boss b = boss(c.objectives);
    EXPECT_EQ(b.maxHP(), c.maxHP) << c.label;
    EXPECT_EQ(b.damage(), c.damage) << c.label;
    EXPECT_EQ(b.remainingHP(), c.remaining) << c.label;
    EXPECT_DOUBLE_EQ(b.progress(), c.progress) << c.label;
    EXPECT_EQ(b.isDefeated(), c.defeated) << c.label;
    const Summary s = summary(b);
    EXPECT_EQ(s.outcome, c.outcome) << c.label;
    EXPECT_EQ(s.objectivesTotal, c.objectives.size()) << c.label;
    EXPECT_EQ(s.weekKey, "2026-W51");
  }
  EXPECT_EQ(Objective("a", "A", -5, false, false).hp, 0);
}

TEST(WeeklyBoss, EvaluationCompletesOnceAndNeverUndoes) {
  const Boss start =
      boss({{"x", "X", 10, false, false}, {"y", "Y", 20, false, false}, {"x", "X2", 5, false, false}});

  const Evaluation none = evaluate(start, {});
  EXPECT_EQ(none.boss, start);
  EXPECT_TRUE(none.newlyCompleted.isEmpty());

  const Evaluation first = evaluate(start, {"x"});
  ASSERT_EQ(first.newlyCompleted.size(), 2);  // both objectives named "x"
  EXPECT_TRUE(first.newlyCompleted[0].completed);
  EXPECT_EQ(first.boss.damage(), 15);
  EXPECT_TRUE(evaluate(first.boss, {"x"}).newlyCompleted.isEmpty());
  EXPECT_EQ(evaluate(first.boss, {"y"}).boss.damage(), 35);
  EXPECT_TRUE(first.boss.objectives[0].completed);  // a later call without "x" keeps it
  EXPECT_EQ(evaluate(first.boss, {"z"}).boss, first.boss);
}

TEST(WeeklyBoss, CreditsAndResolution) {
  const Boss start = boss({{"x", "X", 10, false, false}, {"x", "X2", 5, false, false}});
  const Boss credited = markObjectiveCredited(start, "x");
  EXPECT_TRUE(credited.objectives[0].completed);
  EXPECT_TRUE(credited.objectives[0].credited);
  EXPECT_FALSE(credited.objectives[1].completed);
  EXPECT_EQ(markObjectiveCredited(start, "nope"), start);
  EXPECT_TRUE(markFinalCredited(start).finalCredited);

  const Boss resolved = resolve(resolve(start, Instant{100}), Instant{200});
  EXPECT_EQ(resolved.resolvedAt, Instant{100});

  EXPECT_EQ(objectiveReceiptID("2026-W51", "boss-1", "x"), "weekboss:2026-W51:boss-1:x");
  EXPECT_EQ(finalReceiptID("2026-W51", "boss-1"), "weekboss-final:2026-W51:boss-1");
}

TEST(WeeklyBoss, IsoWeeksInTheZone) {
  const QTimeZone paris("Europe/Paris");
  const auto at = [&](const char* text) { return QDateTime::fromString(text, Qt::ISODate); };
  const struct {
    const char* instant;
    const char* key;
  } cases[] = {
      {"2026-12-16T12:00:00Z", "2026-W51"}, {"2026-12-31T12:00:00Z", "2026-W53"},
      {"2027-01-01T12:00:00Z", "2026-W53"}, {"2027-01-04T12:00:00Z", "2027-W01"},
      {"2025-12-29T12:00:00Z", "2026-W01"}, {"2027-01-03T23:30:00Z", "2027-W01"},  // already Monday in Paris
  };
  for (const auto& c : cases) EXPECT_EQ(weekKey(at(c.instant), paris), c.key) << c.instant;
  EXPECT_EQ(weekKey(QDateTime(), paris), "0000-W00");

  // The week holding the spring-forward Sunday lasts 167 hours.
  const auto week = weekInterval(at("2025-03-30T12:00:00Z"), paris);
  ASSERT_TRUE(week);
  EXPECT_EQ(week->start.toDateTime(), at("2025-03-23T23:00:00Z"));
  EXPECT_EQ(week->durationSeconds(), 167 * 3600);
  EXPECT_EQ(weekStart(at("2025-03-30T12:00:00Z"), paris), at("2025-03-23T23:00:00Z"));
  EXPECT_FALSE(weekInterval(QDateTime(), paris));
}

TEST(WeeklyBoss, JsonRoundTripAndStrictness) {
  Boss b = boss({{"x", "X", 10, true, true}});
  b.createdAt = Instant{813345600.25};
  EXPECT_EQ(fromJson<Boss>(toJson(b)), b);
  EXPECT_EQ(memberNames(toJson(b)).contains("resolvedAt"), false);
  EXPECT_EQ(toJson(b).toObject().value("source"),
            QJsonValue(QJsonObject{{"kind", "campaign"}, {"value", "camp-7"}}));

  b.source = Source::risk();
  EXPECT_EQ(toJson(b).toObject().value("source"), QJsonValue(QJsonObject{{"kind", "risk"}, {"value", ""}}));
  EXPECT_EQ(fromJson<Boss>(toJson(b)), b);

  const struct {
    const char* json;
    Source source;
  } sources[] = {
      {R"({"kind":"campaign"})", Source::campaign("")},
      {R"({"kind":"risk","value":"ignored"})", Source::risk()},
      {R"({"kind":"guild","value":"g-2"})", Source::unknown("guild", "g-2")},
  };
  for (const auto& s : sources) {
    const Source read = fromJson<Source>(Json::parse(s.json));
    EXPECT_EQ(read, s.source) << s.json;
  }
  EXPECT_EQ(toJson(Source::unknown("guild", "g-2")),
            QJsonValue(QJsonObject{{"kind", "guild"}, {"value", "g-2"}}));

  EXPECT_EQ(
      fromJson<Objective>(Json::parse(R"({"id":"a","title":"A","hp":-5,"completed":false,"credited":false})"))
          .hp,
      -5);
  const QJsonValue good = toJson(boss({{"x", "X", 10, false, false}}));
  EXPECT_EQ(decodeFailurePath<Boss>(with(good, "realm", "sky")), "realm");
  QJsonObject broken = good.toObject();
  QJsonObject objective = broken["objectives"].toArray()[0].toObject();
  objective.remove("credited");
  broken["objectives"] = QJsonArray{objective};
  EXPECT_EQ(decodeFailurePath<Boss>(Json::serialize(broken)), "objectives[0].credited");
}

}  // namespace
