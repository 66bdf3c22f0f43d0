/*
 * Checks the daily body from both ends: what networkBody writes for counts out of range, what the
 * allow-list lets through, and what fromJson makes of a record with excessive counts.
 */
#include "rules/kingdom/world_boss_contribution.h"

#include <gtest/gtest.h>

#include "rules/quest/record_test_support.h"

namespace {

using namespace WorldBossContribution;

// Parses the body again so that the tests compare members and not the text's member order.
QJsonObject body(qint64 xp, qint64 quests, qint64 streak, std::optional<QString> vocation) {
  return Json::parse(networkBody("2026-12-16", xp, quests, streak, "Ada", "knight", vocation)).toObject();
}

TEST(WorldBossContribution, BodyHoldsTheClampedDayAndNothingElse) {
  const QJsonObject high = body(5000, 40, 90, QStringLiteral("erudit"));
  EXPECT_EQ(high, (QJsonObject{{"day", "2026-12-16"},
                               {"xp", 1500},
                               {"questsDone", 12},
                               {"streak", 30},
                               {"tovikName", "Ada"},
                               {"avatar", "knight"},
                               {"vocation", "erudit"}}));

  // Negative counts become 0 but keep their members; the absent vocation leaves no member, not
  // even a null.
  const QJsonObject low = body(-4, -1, -9, std::nullopt);
  EXPECT_EQ(memberNames(low), QStringList({"avatar", "day", "questsDone", "streak", "tovikName", "xp"}));
  EXPECT_EQ(low.value("xp"), QJsonValue(0));
  EXPECT_EQ(low.value("streak"), QJsonValue(0));
}

TEST(WorldBossContribution, SanitisingDropsForeignKeys) {
  const QJsonObject payload{
      {"day", "2026-12-16"}, {"questTitle", "Dentiste"}, {"apiKey", "secret"}, {"xp", 3}};
  EXPECT_EQ(memberNames(sanitizedNetworkPayload(payload)), QStringList({"day", "xp"}));
}

TEST(WorldBossContribution, ReadingClampsToo) {
  const auto read = fromJson<DailyAggregate>(Json::parse(
      R"({"day":"2026-12-16","xp":9999,"questsDone":99,"streak":99,"tovikName":"Ada","avatar":"knight"})"));
  EXPECT_EQ(read.xp, 1500);
  EXPECT_EQ(read.damage(), 1950);
  EXPECT_EQ(read.vocation, std::nullopt);
  // Takes one required member away from a good record and expects the failure to name it.
  EXPECT_EQ(decodeFailurePath<DailyAggregate>(without(toJson(read), "avatar")), "avatar");
  // 120 + 25 × 3 + 5 × 4 = 215, with no count near its cap.
  EXPECT_EQ(DailyAggregate("d", 120, 3, 4, "", "", std::nullopt).damage(), 215);
}

}  // namespace
