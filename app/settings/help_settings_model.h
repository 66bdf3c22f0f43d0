#pragma once
// The "Aide" tab: the maker's four help links (addresses set when the app is
// built, a link without one not shown), the desktop's notification settings
// (the first settings program installed, started with its fixed arguments
// and no shell; not shown when there is none) and the credit line of the
// update checks.

#include <QList>
#include <QUrl>
#include <optional>

#include "platform/process_launcher/process_launcher.h"
#include "platform/url_opener/url_opener.h"

struct HelpLinks {
  QString support;       // the support page
  QString privacy;       // the privacy policy
  QString contactEmail;  // an address, "mailto:" in front or not
  QString website;       // the home page

  // The addresses this build was made with (empty unless configured).
  static HelpLinks fromBuild();
};

class HelpSettingsModel {
 public:
  struct LinkRow {
    QString title;
    QString symbol;
    QUrl url;
  };

  // A program that shows the desktop's notification settings.
  struct SettingsProgram {
    QString name;
    QStringList arguments;
    bool operator==(const SettingsProgram&) const = default;
  };

  HelpSettingsModel(HelpLinks links, UrlOpener& urlOpener, ProcessLauncher& launcher);

  // Assistance, Politique de confidentialité, Nous écrire, Site web: those
  // with an address.
  QList<LinkRow> linkRows() const;
  // Through the URL opener; false when it refused or failed.
  bool open(const LinkRow& row);

  // GNOME's, then KDE's.
  static const QList<SettingsProgram>& settingsPrograms();
  // The first one installed.
  std::optional<SettingsProgram> notificationSettings() const;
  bool showsNotificationSettings() const { return notificationSettings().has_value(); }
  // False when none is installed or it did not start.
  bool openNotificationSettings();

  static QString notificationsFooter();
  static QString creditLine();

 private:
  HelpLinks links_;
  UrlOpener& urlOpener_;
  ProcessLauncher& launcher_;
};
