#include "rules/kingdom/rest_sanctuary.h"

#include <gtest/gtest.h>

namespace {

using namespace RestSanctuary;

const QTimeZone paris("Europe/Paris");

TEST(RestSanctuary, CountsDaysAcrossDaylightSavingChanges) {
  EXPECT_EQ(daysBetween("2025-03-29", "2025-04-01", paris), 3);
  EXPECT_EQ(gapDays("2025-03-29", "2025-04-01", paris), (QStringList{"2025-03-30", "2025-03-31"}));
  EXPECT_EQ(daysBetween("2025-10-27", "2025-10-25", paris), -2);
  EXPECT_EQ(gapDays("2025-10-25", "2025-10-28", paris), (QStringList{"2025-10-26", "2025-10-27"}));

  // A gap day starts at midnight even where midnight repeats or is skipped.
  const QTimeZone santiago("America/Santiago");
  EXPECT_EQ(gapDays("2024-09-06", "2024-09-09", santiago), (QStringList{"2024-09-07", "2024-09-08"}));

  for (const auto& [from, to] : {std::pair{"2025-03-10", "2025-03-11"}, std::pair{"2025-03-10", "2025-03-10"},
                                 std::pair{"2025-03-12", "2025-03-10"}}) {
    EXPECT_TRUE(gapDays(from, to, paris).isEmpty()) << from << " " << to;
  }
}

TEST(RestSanctuary, UnreadableKeysStandForTheStartOf1970) {
  const QTimeZone utc = QTimeZone::utc();
  EXPECT_EQ(daysBetween("not a day", "1970-01-03", utc), 2);
  EXPECT_EQ(daysBetween("2025-02-30", "1970-01-02", utc), 1);
  EXPECT_EQ(gapDays("", "1970-01-03", utc), QStringList{"1970-01-02"});
  // Fifty years away with nothing declared: refused at the first day.
  EXPECT_FALSE(bridgesStreak("garbage", "2025-03-13", {}, utc));
  EXPECT_FALSE(repriseEligible("2025-03-13", QStringLiteral("garbage"), std::nullopt, {}, utc));
}

TEST(RestSanctuary, ChosenRestBridgesTheRunAndEarnsTheComeback) {
  const Declarations both{{"2025-03-11", "2025-03-09"}, {"2025-03-12", "2025-03-12"}};
  const Declarations late{{"2025-03-11", "2025-03-09"}, {"2025-03-12", "2025-03-13"}};
  const Declarations half{{"2025-03-11", "2025-03-09"}};
  const struct {
    const char* label;
    const char* lastActive;
    const char* today;
    Declarations declarations;
    bool bridges;
    bool eligible;
  } cases[] = {
      {"next day", "2025-03-10", "2025-03-11", {}, true, false},
      {"both chosen", "2025-03-10", "2025-03-13", both, true, true},
      {"declared afterwards", "2025-03-10", "2025-03-13", late, false, false},
      {"one undeclared", "2025-03-10", "2025-03-13", half, false, false},
      {"today before last active", "2025-03-13", "2025-03-10", {}, true, false},
  };
  for (const auto& c : cases) {
    const QString lastActive = QString::fromUtf8(c.lastActive);
    const QString today = QString::fromUtf8(c.today);
    EXPECT_EQ(bridgesStreak(lastActive, today, c.declarations, paris), c.bridges) << c.label;
    EXPECT_EQ(repriseEligible(today, lastActive, std::nullopt, c.declarations, paris), c.eligible) << c.label;
  }
  EXPECT_FALSE(repriseEligible("2025-03-13", std::nullopt, std::nullopt, both, paris));
}

TEST(RestSanctuary, ComebackBonusWaitsSevenDays) {
  const Declarations rest{{"2025-03-12", "2025-03-01"}, {"2025-03-13", "2025-03-01"}};
  EXPECT_FALSE(
      repriseEligible("2025-03-13", QStringLiteral("2025-03-11"), QStringLiteral("2025-03-07"), rest, paris));
  EXPECT_TRUE(
      repriseEligible("2025-03-14", QStringLiteral("2025-03-11"), QStringLiteral("2025-03-07"), rest, paris));
  EXPECT_EQ(repriseReceiptID("2025-03-13"), "reprise:2025-03-13");
}

}  // namespace
