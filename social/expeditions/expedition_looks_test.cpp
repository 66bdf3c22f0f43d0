/*
 * Checks the values the expedition screens display without building a widget: lit segments and
 * percentage, the focus clock and laps, and the result of a finished run. Most cases sit in small
 * tables whose failure message carries the input, so a failing row can be told from its
 * neighbours. The expeditions come from one helper with a fixed start instant, which makes every
 * expected time an exact offset from it. The expected texts are the French ones, apart from one
 * English check.
 */
#include <gtest/gtest.h>

#include "app/settings/testing/language_guard.h"
#include "app/ui/theme.h"
#include "social/expeditions/expedition_focus_model.h"
#include "social/expeditions/expedition_progress_bar.h"
#include "social/expeditions/expedition_result_model.h"

namespace {

const Instant kLookStart{760000000};

// The issue decides the phase: without one the run is still focused, with one it is resolved. The
// reward defaults to 120 XP and 30 gold.
ExpeditionState expeditionOf(qint64 minutes, std::optional<ExpeditionIssue> issue = {},
                             std::optional<Instant> resolvedAt = {}, ExpeditionReward reward = {120, 30}) {
  return {
      QStringLiteral("RUN"),
      {ExpeditionTarget::Kind::vaultTask, QStringLiteral("t1"), QStringLiteral("Ranger le garage"), reward},
      kLookStart,
      minutes,
      issue ? ExpeditionPhase::resolved : ExpeditionPhase::focused,
      issue,
      resolvedAt};
}

}  // namespace

TEST(ExpeditionProgressBar, LightsOneSegmentPerLapAndReadsAsAPercentage) {
  LanguageGuard guard;
  // One lap is worth 5 %, so 5 laps read 25 % and 20 fill the bar. The French form has a no-break
  // space before the sign, and -1 must behave like 0.
  const struct {
    int laps;
    int lit;
    const char* french;
  } cases[] = {{0, 0, "0\u00a0%"}, {5, 5, "25\u00a0%"}, {20, 20, "100\u00a0%"}, {-1, 0, "0\u00a0%"}};
  for (const auto& c : cases) {
    int lit = 0;
    // Adds up the lit segments, so this checks how many are lit and not which ones.
    for (int i = 0; i < ExpeditionProgressBar::kSegments; ++i) lit += ExpeditionProgressBar::isLit(i, c.laps);
    EXPECT_EQ(lit, c.lit) << c.laps;
    EXPECT_EQ(ExpeditionProgressBar::valueText(c.laps), QString::fromUtf8(c.french)) << c.laps;
  }
  // Comes last because it switches the language that valueText reads; the French cases must
  // already have run.
  Loc::setAppLanguage(QStringLiteral("en"));
  EXPECT_EQ(ExpeditionProgressBar::valueText(5), QStringLiteral("25%"));
}

TEST(ExpeditionFocusLook, TheClockCountsDownInWholeMinutesAndNeverBelowZero) {
  // Seconds are rounded up before they are split: 59.2 becomes 60 and reads 1:00, and 0.001 still
  // shows 0:01. Thus 0:00 appears only when nothing is left.
  const struct {
    double remaining;
    const char* clock;
  } clocks[] = {{1500, "25:00"}, {1499, "24:59"}, {59.2, "1:00"},    {0, "0:00"},
                {-30, "0:00"},   {3000, "50:00"}, {10800, "180:00"}, {0.001, "0:01"}};
  for (const auto& c : clocks)
    EXPECT_EQ(ExpeditionFocusLook::clockText(c.remaining), QString::fromLatin1(c.clock)) << c.remaining;

  const ExpeditionState run = expeditionOf(25);
  // The run lasts 1500 s, so each of its 20 laps takes 75 s. At 75 s one lap is done and 1425 s
  // remain, which is 23:45. Long past the end both values stay at their limits, and a time 10 s
  // before the start shows 25:10 with no negative lap.
  const struct {
    double after;
    const char* clock;
    int laps;
  } moments[] = {{0, "25:00", 0},    {1, "24:59", 0},    {75, "23:45", 1},
                 {1500, "0:00", 20}, {9000, "0:00", 20}, {-10, "25:10", 0}};
  for (const auto& m : moments) {
    const ExpeditionFocusLook look = ExpeditionFocusLook::at(run, kLookStart.addingSeconds(m.after));
    EXPECT_EQ(look.clock, QString::fromLatin1(m.clock)) << m.after;
    EXPECT_EQ(look.completedLaps, m.laps) << m.after;
    EXPECT_EQ(look.targetTitle, QStringLiteral("Ranger le garage"));
  }
  EXPECT_EQ(ExpeditionFocusLook::shadeTop(Appearance::dark), 0.34);
  EXPECT_EQ(ExpeditionFocusLook::shadeTop(Appearance::light), 0.48);
}

TEST(ExpeditionResultLook, AVictoryShowsItsRewardEvenOfNothingAndARetreatNone) {
  const Instant deadline = kLookStart.addingSeconds(25 * 60);
  const Instant retreatedAt = kLookStart.addingSeconds(300);

  // A reward of zero must still produce both pills, which keeps an empty victory distinct from a
  // retreat, where the pills give way to the no-reward text.
  const ExpeditionResultLook zero =
      ExpeditionResultLook::of(expeditionOf(25, ExpeditionIssue::defeated, deadline, ExpeditionReward(0, 0)));
  EXPECT_TRUE(zero.victory);
  EXPECT_EQ(zero.outcome, QStringLiteral("VAINCU"));
  EXPECT_EQ(zero.outcomeColor, Theme::primaryBright);
  EXPECT_EQ(zero.xpPill, QStringLiteral("+0 XP"));
  EXPECT_EQ(zero.goldPill, QStringLiteral("+0 🪙"));
  EXPECT_FALSE(zero.noReward);
  EXPECT_EQ(zero.button, QStringLiteral("Rentrer au royaume"));
  EXPECT_EQ(zero.backdrop, QStringLiteral("expedition_return_victory"));
  EXPECT_EQ(zero.walkStart, deadline);

  const ExpeditionResultLook won =
      ExpeditionResultLook::of(expeditionOf(25, ExpeditionIssue::defeated, deadline));
  EXPECT_EQ(won.xpPill, QStringLiteral("+120 XP"));
  EXPECT_EQ(won.goldPill, QStringLiteral("+30 🪙"));

  // The second row is an expedition without an issue, which is presented as a retreat. Having no
  // resolution date, its walk starts from the planned deadline, 1500 s after the start, whereas
  // the real retreat starts from its own date at 300 s.
  const struct {
    const char* what;
    std::optional<ExpeditionIssue> issue;
    std::optional<Instant> resolvedAt;
    Instant walkStart;
  } retreats[] = {{"a retreat", ExpeditionIssue::retreated, retreatedAt, retreatedAt},
                  {"no issue, no date", std::nullopt, std::nullopt, deadline}};
  for (const auto& r : retreats) {
    const ExpeditionResultLook look = ExpeditionResultLook::of(expeditionOf(25, r.issue, r.resolvedAt));
    EXPECT_FALSE(look.victory) << r.what;
    EXPECT_EQ(look.outcome, QStringLiteral("REPLIÉ")) << r.what;
    EXPECT_EQ(look.outcomeColor, Theme::ember) << r.what;
    EXPECT_EQ(look.noReward, QStringLiteral("Aucune récompense")) << r.what;
    EXPECT_FALSE(look.xpPill) << r.what;
    EXPECT_EQ(look.button, QStringLiteral("Retour à la carte")) << r.what;
    EXPECT_EQ(look.buttonTint, Theme::ember) << r.what;
    EXPECT_EQ(look.backdrop, QStringLiteral("expedition_return_retreat")) << r.what;
    EXPECT_EQ(look.walkStart, r.walkStart) << r.what;
  }
  EXPECT_EQ(ExpeditionResultLook::shadeTop(Appearance::dark), 0.34);
  // The light shade is 0.50 here against 0.48 on the focus screen; the dark one is the same.
  EXPECT_EQ(ExpeditionResultLook::shadeTop(Appearance::light), 0.50);
}
