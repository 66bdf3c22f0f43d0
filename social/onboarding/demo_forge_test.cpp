/*
 * Checks the demo's appointment logic against fixed Paris times in March 2025, with no widgets and
 * no system clock. The cases cover the walk through the samples, the switch from a real
 * appointment to samples, and the wording of the time line.
 */
#include "social/onboarding/demo_forge.h"
#include "rules/core/testing/paris_zone.h"

#include <gtest/gtest.h>

namespace {

// The days used here fall before the change to summer time on 30 March, so Paris is one hour ahead
// of UTC: 16:00 becomes 15:00 UTC.
QDateTime paris(int day, int hour, int minute = 0) {
  return QDateTime(QDate(2025, 3, day), QTime(hour, minute), kParis);
}

TEST(DemoForge, SamplesStartTodayAtTheirHourAndTheDieWalksThemInTurn) {
  // 19:00 is later than the start of every sample, which shows that a past hour stays on the
  // current day and does not roll to tomorrow.
  const QDateTime evening = paris(4, 19);
  DemoForge forge;
  forge.show(std::nullopt, evening, kParis);
  ASSERT_TRUE(forge.forge(RPGMode::heroicPapa, kParis));
  EXPECT_EQ(forge.event()->title, QStringLiteral("Réunion d'équipe"));
  EXPECT_EQ(forge.event()->attendees, 5);
  EXPECT_EQ(forge.timeLine(evening, kParis), QStringLiteral("Ton agenda"));
  EXPECT_EQ(forge.sampleButtonTitle(), QStringLiteral("Un autre exemple"));
  EXPECT_TRUE(forge.subtitle(RPGMode::comic).startsWith(QStringLiteral("Un rendez-vous du quotidien")));
  EXPECT_TRUE(forge.subtitle(RPGMode::comic).endsWith(QStringLiteral("— dans ton registre 🤪 Comique.")));

  struct Step {
    int index;
    const char* title;
    int hour;
    qint64 attendees;
  };
  // show() has already given sample 0, so the walk starts at 1 and its last row proves the wrap
  // back to 0.
  const Step walk[] = {{1, "Goûter avec les enfants", 16, 0},
                       {2, "Rendez-vous chez le pédiatre", 9, 0},
                       {3, "Footing", 7, 0},  // in the past at 19:00, still today
                       {4, "Courses au supermarché", 18, 0},
                       {0, "Réunion d'équipe", 10, 5}};
  for (const Step& step : walk) {
    forge.reroll(evening, kParis);
    const DayEvent& event = *forge.event();
    EXPECT_EQ(event.id, QStringLiteral("preview_%1").arg(step.index));
    EXPECT_EQ(event.title, QString::fromUtf8(step.title));
    EXPECT_EQ(event.startDate.toDateTime(), paris(4, step.hour).toUTC()) << step.title;
    EXPECT_EQ(event.endDate.toDateTime(), paris(4, step.hour + 1).toUTC()) << step.title;
    EXPECT_EQ(event.attendees, step.attendees);
    EXPECT_FALSE(event.allDay);
  }
}

TEST(DemoForge, ARealAppointmentGivesWayToTheSecondSampleForGood) {
  const QDateTime now = paris(4, 10);
  DayEvent real;
  real.id = QStringLiteral("perso/dentist.ics");
  real.title = QStringLiteral("Dentiste");
  real.startDate = Instant::fromDateTime(paris(4, 14, 30));
  real.endDate = Instant::fromDateTime(paris(4, 15, 30));
  DemoForge forge;
  forge.show(real, now, kParis);
  ASSERT_TRUE(forge.forge(RPGMode::darkEpic, kParis));
  EXPECT_TRUE(forge.usingRealEvent());
  EXPECT_EQ(forge.event()->id, real.id);
  EXPECT_EQ(forge.timeLine(now, kParis), QStringLiteral("Aujourd'hui · 14:30"));
  EXPECT_EQ(forge.sampleButtonTitle(), QStringLiteral("Voir un exemple"));
  EXPECT_TRUE(forge.subtitle(RPGMode::darkEpic).startsWith(QStringLiteral("Ton prochain rendez-vous")));
  // A copy, because the next forge() overwrites the quest held inside the object and a reference
  // would then compare it with itself.
  const Quest dark = *forge.quest();

  // Another mode forges the same appointment anew.
  ASSERT_TRUE(forge.forge(RPGMode::fairyTale, kParis));
  EXPECT_EQ(forge.event()->id, real.id);
  EXPECT_NE(forge.quest()->name, dark.name);

  forge.reroll(now, kParis);
  EXPECT_FALSE(forge.usingRealEvent());
  // This is sample 1, not 0: show() left the index at 0 and reroll() steps before it reads.
  EXPECT_EQ(forge.event()->title, QStringLiteral("Goûter avec les enfants"));
  EXPECT_EQ(forge.event()->startDate.toDateTime(), paris(4, 16).toUTC());
}

// The last case tells the zone from UTC: 00:30 in Paris on the 5th is 23:30 UTC on the 4th, which
// would read as today if the start were not converted.
TEST(DemoForge, TheTimeLineNamesTodayAndTomorrowElseTheDate) {
  const QDateTime now = paris(4, 23, 30);
  EXPECT_EQ(DemoForge::when(paris(4, 23, 45), now, kParis), QStringLiteral("Aujourd'hui · 23:45"));
  EXPECT_EQ(DemoForge::when(paris(5, 9, 5), now, kParis), QStringLiteral("Demain · 09:05"));
  // Weekday and month names depend on the locale of the machine, so just the day number and the
  // time are checked.
  const QString later = DemoForge::when(paris(7, 8, 0), now, kParis);
  EXPECT_TRUE(later.endsWith(QStringLiteral("· 08:00"))) << later.toStdString();
  EXPECT_TRUE(later.contains(QStringLiteral("7"))) << later.toStdString();
  // The start is read in the zone, not in UTC.
  EXPECT_EQ(DemoForge::when(paris(5, 0, 30).toUTC(), now, kParis), QStringLiteral("Demain · 00:30"));
}

}  // namespace
