#include "rules/kingdom/guild_contribution.h"

#include <gtest/gtest.h>

#include "rules/quest/record_test_support.h"

namespace {

using GuildContribution::DailyAggregate;

TEST(GuildContribution, CountsStayInBoundsWhicheverWayTheRecordIsMade) {
  const DailyAggregate built(QStringLiteral("2026-12-16"), 7000, -3, 4000, QStringLiteral("Ada"),
                             QStringLiteral("comic"), std::nullopt);
  EXPECT_EQ(built.xp, 5000);
  EXPECT_EQ(built.questsDone, 0);
  EXPECT_EQ(built.streak, 3650);

  const auto read = fromJson<DailyAggregate>(Json::parse(
      R"({"day":"2026-12-16","xp":7000,"questsDone":-3,"streak":4000,"tovikName":"Ada","mode":"comic"})"));
  EXPECT_EQ(read, built);
}

TEST(GuildContribution, VocationIsLeftOutWhenAbsent) {
  DailyAggregate aggregate(QStringLiteral("2026-12-16"), 10, 1, 2, QStringLiteral("Ada"),
                           QStringLiteral("heroicPapa"), std::nullopt);
  EXPECT_EQ(memberNames(toJson(aggregate)),
            QStringList({"day", "mode", "questsDone", "streak", "tovikName", "xp"}));

  aggregate.vocation = QStringLiteral("erudit");
  EXPECT_EQ(fromJson<DailyAggregate>(toJson(aggregate)), aggregate);
  EXPECT_EQ(decodeFailurePath<DailyAggregate>(without(toJson(aggregate), "mode")), "mode");
  EXPECT_EQ(decodeFailurePath<DailyAggregate>(with(toJson(aggregate), "xp", "12")), "xp");
}

TEST(GuildContribution, OnlyAllowedKeysLeaveTheDevice) {
  QJsonObject payload{{"day", "2026-12-16"},      {"xp", 12},   {"level", 3}, {"avatar", QJsonValue()},
                      {"questTitle", "Dentiste"}, {"Streak", 4}};
  const QJsonObject sent = GuildContribution::sanitizedNetworkPayload(payload);
  EXPECT_EQ(memberNames(sent), QStringList({"avatar", "day", "level", "xp"}));
  EXPECT_TRUE(sent.value("avatar").isNull());  // a null the caller chose stays
  EXPECT_EQ(GuildContribution::allowedNetworkPayloadKeys().size(), 11);
}

}  // namespace
