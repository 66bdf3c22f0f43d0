/*
 * Checks the breakdown's numbers against hand-worked values and against the quest forged from the
 * same event. A small builder makes one-hour meetings in the Paris zone, and the tests vary the
 * hour, attendees, intensity, title or notes. The comparison with eventToQuest matters as much as
 * the fixed numbers, since the engine and the breakdown run the calculation separately.
 */
#include "rules/quest/quest_breakdown.h"

#include <gtest/gtest.h>

#include <limits>

#include "rules/calendar/kelvara_event_metadata.h"
#include "rules/core/calendar_time.h"
#include "rules/core/testing/paris_zone.h"
#include "rules/quest/quest_engine.h"

namespace {

// The hour is a Paris wall-clock hour, so the tests must pass kParis to the engine too, or 23
// might no longer count as night.
DayEvent meeting(int hour, qint64 attendees, std::optional<double> intensity) {
  DayEvent event;
  event.id = QStringLiteral("e1");
  event.title = QStringLiteral("Réunion");
  event.startDate =
      Instant::fromDateTime(CalendarTime::resolveWallClock(QDate(2025, 3, 3), QTime(hour, 0), kParis));
  event.endDate = event.startDate.addingSeconds(3600);
  event.attendees = attendees;
  event.intensity = intensity;
  return event;
}

TEST(QuestBreakdown, ExplainsEachFactorOfTheThreat) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    int hour;
    qint64 attendees;
    std::optional<double> intensity;
    qint64 bonus;
    std::optional<double> intensityMult;
    double score;
    // In the first row the score is 39 * 1.15 + 12 = 56.85: the intensity scales the XP, and the
    // attendee bonus is added afterwards. The second row multiplies that total by 1.25 for the
    // night. An infinite intensity scores like an absent one, and 7 attendees give 20 where 3 give
    // 12, so the bonus is not proportional.
    qint64 tier;
  } cases[] = {
      {10, 3, 0.5, 12, 1.15, 56.85, 3},
      {23, 3, 0.5, 12, 1.15, 71.0625, 4},
      {10, 0, std::nullopt, 0, std::nullopt, 39, 3},
      {10, 0, inf, 0, std::nullopt, 39, 3},
      {10, 7, std::nullopt, 20, std::nullopt, 59, 4},
  };
  for (const auto& c : cases) {
    const DayEvent event = meeting(c.hour, c.attendees, c.intensity);
    const QuestBreakdown b = QuestEngine::breakdown(event, RPGMode::heroicPapa, kParis);
    EXPECT_EQ(b.archetypeId, QStringLiteral("reunion"));
    EXPECT_EQ(b.archetypeLabel, QStringLiteral("Réunion"));
    EXPECT_EQ(b.archetypeBaseXp, 30);
    EXPECT_EQ(b.durationMin, 60);
    // 60 / 120 + 0.8 = 1.3, and 30 * 1.3 gives the 39 XP expected below.
    EXPECT_DOUBLE_EQ(b.durationMult, 1.3);
    EXPECT_EQ(b.xp, 39);
    EXPECT_EQ(b.attendeesBonus, c.bonus);
    // Stops the test on a mismatch, so the dereference below cannot reach an empty optional.
    ASSERT_EQ(b.intensityMult.has_value(), c.intensityMult.has_value()) << c.hour;
    if (c.intensityMult) {
      EXPECT_NEAR(*b.intensityMult, *c.intensityMult, 1e-12);
    }
    EXPECT_EQ(b.isNight, c.hour == 23);
    EXPECT_EQ(b.nightMult, c.hour == 23 ? 1.25 : 1.0);
    EXPECT_NEAR(b.threatScore, c.score, 1e-9);
    EXPECT_EQ(b.threat.tier, c.tier);
    // The quest beside it shows the same numbers.
    const Quest quest = QuestEngine::eventToQuest(event, RPGMode::heroicPapa, kParis);
    EXPECT_EQ(quest.threat, b.threat);
    EXPECT_EQ(quest.baseXp, b.xp);
  }
}

TEST(QuestBreakdown, LabelsAndTheTitleItClassifies) {
  DayEvent event = meeting(10, 0, std::nullopt);
  // The label comes from the archetype the title is classified into, so changing the title alone
  // changes it.
  event.title = QStringLiteral("Câlin avec ma moitié");
  EXPECT_EQ(QuestEngine::breakdown(event, RPGMode::heroicPapa, kParis).archetypeLabel,
            QStringLiteral("Soin Couple"));
  event.title = QStringLiteral("Cache-cache");
  EXPECT_EQ(QuestEngine::breakdown(event, RPGMode::heroicPapa, kParis).archetypeLabel,
            QStringLiteral("Jeu avec enfant"));
  // A time block names its task in the notes: the breakdown classifies that
  // title, as the quest does, not the event's.
  event.title = QStringLiteral("Le Duel des Regards");
  event.notes = KelvaraEventMetadata::todoistTimeBlock("B", "T", QStringLiteral("Faire les courses"),
                                                       std::nullopt, true);
  EXPECT_EQ(QuestEngine::breakdown(event, RPGMode::heroicPapa, kParis).archetypeId,
            QuestEngine::eventToQuest(event, RPGMode::heroicPapa, kParis).archetypeId);
  // The previous check would also pass if both sides ignored the notes; this one pins the
  // archetype to the task's title.
  EXPECT_EQ(QuestEngine::breakdown(event, RPGMode::heroicPapa, kParis).archetypeId,
            QStringLiteral("courses"));
}

}  // namespace
