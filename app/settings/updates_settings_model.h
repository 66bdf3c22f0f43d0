#pragma once
// What the "Mises à jour" tab shows and does: the app's name and version,
// the check the user asks for (enabled while the update model allows one),
// the automatic-check switch (the updater's own setting, read each time the
// tab is shown and written at each change) and the date of the last check.
// In a build without an update feed the button and the switch are off and
// the footer says so.

#include <QLocale>
#include <QObject>
#include <optional>

#include "app/updates/updater_model.h"
#include "platform/clock/clock.h"

class UpdatesSettingsModel : public QObject {
  Q_OBJECT

 public:
  struct BuildVersion {
    std::optional<QString> version;  // "2.0"
    std::optional<QString> build;    // "105"
  };

  UpdatesSettingsModel(UpdaterModel& updater, BuildVersion version, const Clock& clock,
                       QObject* parent = nullptr);

  // "2.0 (105)", "?" in place of a missing value.
  static QString appVersion(const BuildVersion& version);
  // "Version 2.0 (105)".
  QString versionLine() const;

  bool hasFeed() const { return updater_.updater().hasFeed(); }
  bool canCheck() const { return updater_.canCheckForUpdates(); }
  void checkForUpdates() { updater_.checkForUpdates(); }

  // The switch: the updater's setting as read when the tab was last shown.
  bool autoCheck() const { return autoCheck_; }
  void setAutoCheck(bool on);
  // The tab is shown: the switch takes the updater's setting again.
  void reloadAutoCheck();

  // "Dernière vérification : " and the date in the locale's medium date and
  // short time styles; before any check, the background-check sentence; in
  // a build without a feed, the sentence that says so.
  QString lastCheckText(const QLocale& locale = QLocale()) const;

 signals:
  // The button's state or the footer changed.
  void changed();

 private:
  UpdaterModel& updater_;
  BuildVersion version_;
  const Clock& clock_;
  bool autoCheck_ = true;
};
