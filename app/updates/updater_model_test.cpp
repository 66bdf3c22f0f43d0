/*
 * Drives the update model, its menu item and a fake updater through simulated days, with
 * preferences held in memory and time moved by hand. Each test stores its preferences first, then
 * builds the model, whose constructor starts the updater. The scheduler then has to run before the
 * updater's first answer or a scheduled check shows. A check or download that has begun lasts
 * until the test calls finish().
 */
#include "app/updates/updater_model.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include "app/updates/check_for_updates_view.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/preferences/memory_preferences.h"
#include "platform/updater/fake_updater.h"

namespace {

using Trigger = Updater::CheckTrigger;
using std::chrono::hours;
using std::chrono::minutes;

// The updater is built from the three members declared before it, and the scheduler from the
// clock. Members are constructed in declaration order and destroyed in reverse, so that order must
// stay.
struct Bed {
  explicit Bed(bool hasFeed = true) : updater({prefs, clock, scheduler}, hasFeed) {}

  // Counts back from the simulated present: at the starting 09:00 UTC, hoursAgo(20) is 13:00 the
  // day before.
  QDateTime hoursAgo(int count) const { return clock.now().addSecs(-3600 * count); }
  void lastCheck(const QDateTime& when) { prefs.set(QLatin1String(Updater::kLastCheckKey), when); }
  void automatic(bool on) { prefs.set(QLatin1String(Updater::kAutomaticChecksKey), on); }

  MemoryPreferences prefs;
  ManualClock clock{QDateTime(QDate(2025, 3, 5), QTime(9, 0), QTimeZone::utc()), QTimeZone("Europe/Paris")};
  ManualScheduler scheduler{clock};
  FakeUpdater updater;
};

TEST(UpdaterModel, TheMenuItemWaitsForTheFirstAnswerAndStaysOffDuringACheck) {
  Bed bed;
  // With no last check stored, a scheduled one would be due at once and runDue() would start it,
  // so the list of checks below would not hold the user's alone.
  bed.automatic(false);
  UpdaterModel model(bed.updater);
  CheckForUpdatesView item(model);
  EXPECT_EQ(item.text(), QStringLiteral("Rechercher les mises à jour…"));
  EXPECT_FALSE(model.canCheckForUpdates());
  EXPECT_FALSE(item.isEnabled());

  // The first answer comes through the scheduler, not from within the model's constructor, which
  // is why the item is still off above.
  bed.scheduler.runDue();
  EXPECT_TRUE(model.canCheckForUpdates());
  EXPECT_TRUE(item.isEnabled());

  item.trigger();
  EXPECT_EQ(bed.updater.checks(), QList<Trigger>{Trigger::user});
  EXPECT_FALSE(item.isEnabled());
  // Choosing it again while the check runs does nothing.
  item.trigger();
  model.checkForUpdates();
  EXPECT_EQ(bed.updater.checks().size(), 1);

  bed.updater.finish();
  EXPECT_TRUE(item.isEnabled());
  bed.updater.startDownload();
  EXPECT_FALSE(item.isEnabled());
  bed.updater.finish();
  EXPECT_TRUE(item.isEnabled());
}

TEST(UpdaterModel, ABuildWithoutFeedNeverChecks) {
  Bed bed(false);
  UpdaterModel model(bed.updater);
  CheckForUpdatesView item(model);
  // Three days pass, and with no last check stored a build with a feed would have checked at once.
  bed.scheduler.advance(hours(72));
  model.checkForUpdates();
  EXPECT_FALSE(item.isEnabled());
  EXPECT_TRUE(bed.updater.checks().isEmpty());
  EXPECT_FALSE(bed.updater.lastUpdateCheckDate());
}

TEST(UpdaterModel, TheDailyCheckRunsADayAfterTheLastOne) {
  struct Case {
    const char* what;
    // A negative value lies in the future: -300 minutes puts the last check at 14:00, five hours
    // after the start. None leaves the preference unset.
    std::optional<minutes> lastCheckAgo;
    // None leaves the preference unset, which the first row shows to behave as switched on.
    std::optional<bool> automatic;
    std::optional<minutes> firstCheckAfter;  // none: no check within three days
  };
  const Case cases[] = {
      {"last check an hour ago", minutes(60), std::nullopt, minutes(23 * 60)},
      {"last check 23 h 30 ago", minutes(23 * 60 + 30), true, minutes(30)},
      {"never checked", std::nullopt, std::nullopt, minutes(0)},
      {"a day is over", minutes(30 * 60), true, minutes(0)},
      {"a last check in the future", minutes(-5 * 60), std::nullopt, minutes(24 * 60)},
      {"automatic checks off", minutes(60), false, std::nullopt},
      {"automatic checks off, never checked", std::nullopt, false, std::nullopt},
  };
  for (const Case& c : cases) {
    Bed bed;
    if (c.lastCheckAgo) bed.lastCheck(bed.clock.now().addSecs(-c.lastCheckAgo->count() * 60));
    if (c.automatic) bed.automatic(*c.automatic);
    UpdaterModel model(bed.updater);
    // Taken before the scheduler moves the clock, as the due time below is counted from here.
    const QDateTime start = bed.clock.now();
    if (!c.firstCheckAfter) {
      bed.scheduler.advance(hours(72));
      EXPECT_TRUE(bed.updater.checks().isEmpty()) << c.what;
      continue;
    }
    // A check due at once has no minute before it to look at. For the others, say 23 hours,
    // nothing may have run after 22 h 59.
    if (*c.firstCheckAfter > minutes(0)) {
      bed.scheduler.advance(*c.firstCheckAfter - minutes(1));
      EXPECT_TRUE(bed.updater.checks().isEmpty()) << c.what;
    }
    // An absolute time serves both kinds of case: it adds the last minute after the look above, or
    // stays at the start and runs what is due there.
    bed.scheduler.advanceTo(start.addSecs(c.firstCheckAfter->count() * 60));
    ASSERT_EQ(bed.updater.checks(), QList<Trigger>{Trigger::scheduled}) << c.what;
    // The date is already stored while the check runs, as finish() comes only afterwards.
    EXPECT_EQ(bed.updater.lastUpdateCheckDate(), bed.clock.now()) << c.what;

    // The next one a day later.
    bed.updater.finish();
    bed.scheduler.advance(hours(24) - minutes(1));
    EXPECT_EQ(bed.updater.checks().size(), 1) << c.what;
    bed.scheduler.advance(minutes(1));
    EXPECT_EQ(bed.updater.checks().size(), 2) << c.what;
  }
}

// The stored check makes the next one due after 4 hours. The user's check at hour 2 replaces that:
// nothing more has run at hour 25, and the scheduled one comes at hour 26, a full day after the
// user's.
TEST(UpdaterModel, ACheckTheUserAsksForStartsTheDayAgain) {
  Bed bed;
  bed.lastCheck(bed.hoursAgo(20));
  UpdaterModel model(bed.updater);
  bed.scheduler.advance(hours(2));
  model.checkForUpdates();
  bed.updater.finish();
  EXPECT_EQ(bed.updater.lastUpdateCheckDate(), bed.clock.now());
  bed.scheduler.advance(hours(23));
  EXPECT_EQ(bed.updater.checks(), QList<Trigger>{Trigger::user});
  bed.scheduler.advance(hours(1));
  EXPECT_EQ(bed.updater.checks(), (QList<Trigger>{Trigger::user, Trigger::scheduled}));
}

TEST(UpdaterModel, SwitchingAutomaticChecksFollowsAtOnce) {
  Bed bed;
  bed.lastCheck(bed.hoursAgo(23));
  UpdaterModel model(bed.updater);
  bed.scheduler.runDue();
  // The daily check was one hour away, so the 48 hours below would have brought it had the switch
  // not cancelled it.
  bed.updater.setAutomaticallyChecksForUpdates(false);
  EXPECT_FALSE(bed.updater.automaticallyChecksForUpdates());
  EXPECT_EQ(bed.prefs.boolValue(QLatin1String(Updater::kAutomaticChecksKey)), false);
  bed.scheduler.advance(hours(48));
  EXPECT_TRUE(bed.updater.checks().isEmpty());
  // Back on once the day is over: a check at once.
  bed.updater.setAutomaticallyChecksForUpdates(true);
  bed.scheduler.runDue();
  EXPECT_EQ(bed.updater.checks(), QList<Trigger>{Trigger::scheduled});
}

// The check falls due after one hour, in the middle of a two-hour download. It is held back rather
// than dropped, and runs as a scheduled check once the download has finished and the scheduler
// runs.
TEST(UpdaterModel, ADailyCheckDueDuringADownloadWaitsForItsEnd) {
  Bed bed;
  bed.lastCheck(bed.hoursAgo(23));
  UpdaterModel model(bed.updater);
  bed.scheduler.runDue();
  bed.updater.startDownload();
  bed.scheduler.advance(hours(2));
  EXPECT_TRUE(bed.updater.checks().isEmpty());
  bed.updater.finish();
  bed.scheduler.runDue();
  EXPECT_EQ(bed.updater.checks(), QList<Trigger>{Trigger::scheduled});
}

}  // namespace
