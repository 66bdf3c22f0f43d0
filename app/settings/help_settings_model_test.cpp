/*
 * Checks the help model against recording doubles: which links become rows and what the opener
 * accepts, then which settings program is started for a given set of installed ones. Nothing is
 * really opened or launched.
 */
#include "app/settings/help_settings_model.h"

#include <gtest/gtest.h>

#include "platform/process_launcher/recording_process_launcher.h"
#include "platform/url_opener/recording_url_opener.h"

namespace {

TEST(HelpSettings, OnlyTheConfiguredLinksShowAndOpenThroughTheUrlOpener) {
  RecordingUrlOpener opener;
  RecordingProcessLauncher launcher;
  HelpSettingsModel none({}, opener, launcher);
  EXPECT_TRUE(none.linkRows().isEmpty());

  HelpSettingsModel some({QStringLiteral("https://kelvara.example/aide"), QString(),
                          QStringLiteral("aide@kelvara.example"), QStringLiteral("https://kelvara.example")},
                         opener, launcher);
  const auto rows = some.linkRows();
  // The privacy address is missing, so the rows close up and "Nous écrire" moves from third place
  // to index 1.
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows.at(0).title, QStringLiteral("Assistance"));
  EXPECT_EQ(rows.at(1).title, QStringLiteral("Nous écrire"));
  EXPECT_EQ(rows.at(1).url, QUrl(QStringLiteral("mailto:aide@kelvara.example")));
  EXPECT_EQ(rows.at(2).symbol, QStringLiteral("safari"));
  for (const auto& row : rows) EXPECT_TRUE(some.open(row));
  EXPECT_EQ(opener.opened().size(), 3);

  // An address already given as mailto: is kept; another scheme is refused.
  HelpSettingsModel odd({QStringLiteral("file:///etc/passwd"), {}, QStringLiteral("mailto:a@b.fr"), {}},
                        opener, launcher);
  EXPECT_EQ(odd.linkRows().at(1).url, QUrl(QStringLiteral("mailto:a@b.fr")));
  // The row is listed although its scheme is not acceptable: `linkRows` filters out empty
  // addresses, and the refusal comes from the opener.
  EXPECT_FALSE(odd.open(odd.linkRows().at(0)));
}

TEST(HelpSettings, TheNotificationSettingsOfTheFirstDesktopInstalled) {
  // Each case gives the installed programs and the launch expected from them, with no value when
  // nothing should start.
  const struct {
    QStringList installed;
    std::optional<RecordingProcessLauncher::Launch> started;
  } cases[] = {
      {{}, std::nullopt},
      {{QStringLiteral("systemsettings")},
       RecordingProcessLauncher::Launch{QStringLiteral("/usr/bin/systemsettings"),
                                        {QStringLiteral("kcm_notifications")}}},
      {{QStringLiteral("systemsettings"), QStringLiteral("gnome-control-center")},
       RecordingProcessLauncher::Launch{QStringLiteral("/usr/bin/gnome-control-center"),
                                        {QStringLiteral("notifications")}}},
  };
  for (const auto& c : cases) {
    RecordingUrlOpener opener;
    RecordingProcessLauncher launcher;
    for (const QString& name : c.installed) launcher.install(name, QStringLiteral("/usr/bin/") + name);
    HelpSettingsModel model({}, opener, launcher);
    // Showing the button and starting the program must agree in each case.
    EXPECT_EQ(model.showsNotificationSettings(), c.started.has_value());
    EXPECT_EQ(model.openNotificationSettings(), c.started.has_value());
    if (c.started) {
      // Fatal on purpose, since `first()` on an empty list is not allowed.
      ASSERT_EQ(launcher.launches().size(), 1);
      EXPECT_EQ(launcher.launches().first(), *c.started);
    } else {
      EXPECT_TRUE(launcher.launches().isEmpty());
    }
  }
}

}  // namespace
