#include "rules/quest/xp.h"

#include <gtest/gtest.h>

#include <limits>

#include "rules/core/loc.h"

namespace {

TEST(Xp, CurveValues) {
  const std::pair<qint64, qint64> perLevel[] = {
      {0, 0},     {1, 120},   {2, 306},    {3, 536},  {4, 800},
      {5, 1094},  {6, 1416},  {7, 1762},   {8, 2130}, {9, 2520},
      {10, 2930}, {20, 7955}, {30, 14345}, {-3, 0},   {qint64(1) << 62, std::numeric_limits<qint64>::max()}};
  for (auto [level, xp] : perLevel) EXPECT_EQ(Xp::xpForLevel(level), xp) << level;
  const std::pair<qint64, qint64> totals[] = {{-1, 0},  {0, 0},    {1, 0},      {2, 120},    {3, 426},
                                              {4, 962}, {5, 1762}, {10, 10684}, {20, 61310}, {30, 168626}};
  for (auto [level, total] : totals) EXPECT_EQ(Xp::totalXpToReach(level), total) << level;
}

TEST(Xp, LevelFromTotal) {
  const struct {
    qint64 total;
    LevelInfo expected;
  } cases[] = {
      {-50, {1, 0, 120, 0.0}},           {0, {1, 0, 120, 0.0}},
      {119, {1, 119, 120, 119.0 / 120}}, {120, {2, 0, 306, 0.0}},
      {425, {2, 305, 306, 305.0 / 306}}, {426, {3, 0, 536, 0.0}},
      {10684, {10, 0, 2930, 0.0}},
  };
  for (const auto& c : cases) EXPECT_EQ(Xp::levelFromTotalXp(c.total), c.expected) << c.total;
}

TEST(Xp, EveryLevelStartsAtItsTotal) {
  for (qint64 level = 1; level <= 30; ++level) {
    const LevelInfo info = Xp::levelFromTotalXp(Xp::totalXpToReach(level));
    EXPECT_EQ(info.level, level);
    EXPECT_EQ(info.xpIntoLevel, 0);
  }
}

TEST(Xp, TitlesFollowTheHighestThresholdReached) {
  const struct {
    qint64 level;
    RPGMode mode;
    const char* title;
  } cases[] = {
      {7, RPGMode::heroicPapa, "Chevalier du Quotidien"},
      {45, RPGMode::comic, "GOAT du Quotidien"},
      {0, RPGMode::donjon, "PNJ de Niveau 1"},
      {-4, RPGMode::darkEpic, "Âme Éveillée"},
      {15, RPGMode::darkEpic, "Seigneur des Veilles"},
      {16, RPGMode::mythological, "Titan du Quotidien"},
      {29, RPGMode::fairyTale, "Légende du Conte"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Xp::titleForLevel(c.level, c.mode), QString::fromUtf8(c.title)) << c.level;
}

TEST(Xp, TitlesFollowTheLanguageInForce) {
  const QString title =
      Loc::withLanguage(QStringLiteral("en"), [] { return Xp::titleForLevel(12, RPGMode::comic); });
  EXPECT_EQ(title, QStringLiteral("Over-Caffeinated Brain"));
}

TEST(LevelInfo, JsonRequiresEveryMember) {
  const LevelInfo info{2, 305, 306, 305.0 / 306};
  EXPECT_EQ(fromJson<LevelInfo>(Json::parse(Json::serialize(toJson(info)))), info);
  EXPECT_THROW(fromJson<LevelInfo>(Json::parse(R"({"level":1,"xpIntoLevel":0,"xpForNext":120})")),
               DecodingError);
}

}  // namespace
