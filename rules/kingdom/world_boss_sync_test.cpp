/*
 * Checks the two records the devices share and how a push is merged into today's damage. The
 * enlistment cases feed in a record that holds a key and follow it through reading and writing.
 */
#include "rules/kingdom/world_boss_sync.h"

#include <gtest/gtest.h>

#include "rules/quest/record_test_support.h"

namespace {

using namespace WorldBossSync;

TEST(WorldBossSync, EnrollmentNeverCarriesTheKey) {
  const Enrollment enrollment{"raider-42"};
  EXPECT_EQ(Json::serialize(toJson(enrollment)), R"({"raiderId":"raider-42"})");

  // A record written with the key is read without it, and written back clean.
  const auto old = fromJson<Enrollment>(Json::parse(R"({"raiderId":"raider-42","apiKey":"wb_secret"})"));
  EXPECT_EQ(old, enrollment);
  EXPECT_FALSE(Json::serialize(toJson(old)).contains("wb_secret"));

  // The key alone is no enlistment: raiderId is required, and its absence is what gets reported.
  EXPECT_EQ(decodeFailurePath<Enrollment>(R"({"apiKey":"wb_secret"})"), "raiderId");
  EXPECT_EQ(QString(apiKeySecretAccount), "worldboss.apiKey");
}

TEST(WorldBossSync, SelfPushCountsOnlyOnItsOwnDay) {
  // The extra "device" member is ignored, so records with more members than these still read.
  const auto push = fromJson<SelfPush>(Json::parse(R"({"day":"2026-12-16","damage":800,"device":"phone"})"));
  EXPECT_EQ(push, (SelfPush{"2026-12-16", 800}));
  EXPECT_EQ(fromJson<SelfPush>(toJson(push)), push);
  EXPECT_EQ(decodeFailurePath<SelfPush>(R"({"day":"2026-12-16"})"), "damage");

  EXPECT_EQ(todaysDamage(300, push, "2026-12-16"), 800);
  EXPECT_EQ(todaysDamage(900, push, "2026-12-16"), 900);
  EXPECT_EQ(todaysDamage(300, push, "2026-12-17"), 300);
  EXPECT_EQ(todaysDamage(300, std::nullopt, "2026-12-16"), 300);
}

}  // namespace
