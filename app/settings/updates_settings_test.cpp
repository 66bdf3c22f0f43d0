/*
 * Runs the updates model and tab against a fake updater, with a manual clock and scheduler, so
 * that nothing happens until a test asks. runDue() lets the updater give its first answer and
 * start a check that is due, and finish() ends a running check. The setting lives in the bed's
 * preferences, which outlast each model and tab.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimeZone>

#include "app/settings/testing/language_guard.h"
#include "app/settings/updates_settings_model.h"
#include "app/settings/updates_settings_tab.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/preferences/memory_preferences.h"
#include "platform/updater/fake_updater.h"
#include "rules/core/loc.h"

namespace {

struct Bed {
  // The updater is built from prefs, clock and scheduler, so those members must stay declared
  // above it. Automatic checks are turned off so that runDue() starts no check of its own.
  explicit Bed(bool hasFeed = true) : updater({prefs, clock, scheduler}, hasFeed) {
    prefs.set(QLatin1String(Updater::kAutomaticChecksKey), false);
  }

  // The model has no parent: a tab adopts it or the test holds it in a unique_ptr.
  UpdatesSettingsModel* model(UpdatesSettingsModel::BuildVersion version = {}) {
    return new UpdatesSettingsModel(updates, std::move(version), clock);
  }

  MemoryPreferences prefs;
  // 13:05 UTC: 14:05 in Paris.
  ManualClock clock{QDateTime(QDate(2025, 3, 5), QTime(13, 5), QTimeZone::utc()), QTimeZone("Europe/Paris")};
  ManualScheduler scheduler{clock};
  FakeUpdater updater;
  UpdaterModel updates{updater};
};

TEST(UpdatesSettings, TheVersionLineShowsAQuestionMarkForWhatIsMissing) {
  struct Case {
    std::optional<QString> version;
    std::optional<QString> build;
    const char* line;
  };
  const Case cases[] = {
      {QStringLiteral("2.0"), QStringLiteral("105"), "Version 2.0 (105)"},
      {QStringLiteral("1.4"), QStringLiteral("27"), "Version 1.4 (27)"},
      {std::nullopt, std::nullopt, "Version ? (?)"},
      {QStringLiteral("0.1.0"), std::nullopt, "Version 0.1.0 (?)"},
  };
  Bed bed;
  for (const Case& c : cases) {
    std::unique_ptr<UpdatesSettingsModel> model(bed.model({c.version, c.build}));
    EXPECT_EQ(model->versionLine(), QString::fromLatin1(c.line));
  }
}

TEST(UpdatesSettings, TheFooterGivesTheLastCheckInTheCurrentLocale) {
  LanguageGuard guard;
  Bed bed;
  std::unique_ptr<UpdatesSettingsModel> model(bed.model());
  const QLocale french(QLocale::French, QLocale::France);
  EXPECT_EQ(
      model->lastCheckText(french),
      QStringLiteral("Kelvara cherche les mises à jour en arrière-plan et te préviendra dès qu'une nouvelle "
                     "version est prête."));
  // Gives the updater its first answer, before which no check is allowed.
  bed.scheduler.runDue();
  QSignalSpy changed(model.get(), &UpdatesSettingsModel::changed);
  model->checkForUpdates();
  EXPECT_GE(changed.count(), 1);
  // The date is there although finish() was not called: starting the check is enough.
  EXPECT_EQ(model->lastCheckText(french), QStringLiteral("Dernière vérification\u00A0: 5 mars 2025, 14:05"));
  // The sentence follows the app's language and the date follows the locale passed in, so both are
  // changed.
  Loc::setAppLanguage(QStringLiteral("en"));
  EXPECT_EQ(model->lastCheckText(QLocale(QLocale::English, QLocale::UnitedStates)),
            QStringLiteral("Last checked: Mar 5, 2025, 2:05\u202FPM"));
}

TEST(UpdatesSettings, WithoutAFeedTheTabSaysSoAndOffersNothing) {
  Bed bed(false);
  // With the first answer given, only the missing feed can explain the disabled button.
  bed.scheduler.runDue();
  UpdatesSettingsTab tab(bed.model({QStringLiteral("2.0"), QStringLiteral("105")}));
  EXPECT_FALSE(tab.findChild<QPushButton*>(QStringLiteral("checkForUpdates"))->isEnabled());
  EXPECT_FALSE(tab.findChild<SettingsForm::Switch*>(QStringLiteral("automaticChecks"))->isEnabled());
  EXPECT_EQ(
      tab.model().lastCheckText(),
      QStringLiteral("Cette version de Kelvara n'a pas de source de mises à jour\u00A0: elle n'en cherche pas."));
}

TEST(UpdatesSettings, TheTabFollowsTheModelAndKeepsTheSwitchThroughAReopening) {
  Bed bed;
  // Drops the bed's "off", so the updater's default, on, applies and a daily check is due.
  bed.prefs.remove(QLatin1String(Updater::kAutomaticChecksKey));
  {
    // The inner block destroys this tab and its model, so the reopened one can learn the setting
    // only from the bed.
    UpdatesSettingsTab tab(bed.model({QStringLiteral("2.0"), QStringLiteral("105")}));
    tab.show();
    EXPECT_EQ(tab.findChild<QLabel*>(QStringLiteral("appName"))->text(), QStringLiteral("Kelvara"));
    EXPECT_EQ(tab.findChild<QLabel*>(QStringLiteral("versionLine"))->text(),
              QStringLiteral("Version 2.0 (105)"));
    auto* check = tab.findChild<QPushButton*>(QStringLiteral("checkForUpdates"));
    auto* automatic = tab.findChild<SettingsForm::Switch*>(QStringLiteral("automaticChecks"));
    EXPECT_EQ(check->text(), QStringLiteral("Rechercher les mises à jour…"));
    EXPECT_FALSE(check->isEnabled());
    EXPECT_TRUE(automatic->isChecked());

    // The first answer; then the daily check, due at once, runs.
    bed.scheduler.runDue();
    // The button is now off for another reason: the daily check is running.
    EXPECT_FALSE(check->isEnabled());
    bed.updater.finish();
    EXPECT_TRUE(check->isEnabled());
    check->click();
    // Two checks: the daily one and the one just clicked.
    EXPECT_EQ(bed.updater.checks().size(), 2);
    EXPECT_FALSE(check->isEnabled());
    bed.updater.finish();
    EXPECT_TRUE(check->isEnabled());

    automatic->click();
    EXPECT_FALSE(automatic->isChecked());
    EXPECT_FALSE(bed.updater.automaticallyChecksForUpdates());
  }
  // A new model reads the setting from the updater, so the "off" clicked above must come back.
  UpdatesSettingsTab reopened(bed.model());
  reopened.show();
  EXPECT_FALSE(reopened.findChild<SettingsForm::Switch*>(QStringLiteral("automaticChecks"))->isChecked());
}

}  // namespace
