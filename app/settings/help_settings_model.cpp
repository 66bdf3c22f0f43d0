/*
 * Turns build-time addresses into the rows of help links and finds a program that can show the
 * desktop's notification settings. `linkRows` prepares the addresses and leaves out empty ones;
 * `open` hands a row's address to the URL opener. The notification side shares one ordered list of
 * programs: the same lookup decides whether the button is shown and what it starts.
 */
#include "app/settings/help_settings_model.h"

#include "app/ui/localized.h"

#ifndef KELVARA_SUPPORT_URL
// A definition given by the build wins. It has to be a quoted string literal, because
// `QStringLiteral` below accepts nothing else.
#define KELVARA_SUPPORT_URL ""
#endif
#ifndef KELVARA_PRIVACY_URL
#define KELVARA_PRIVACY_URL ""
#endif
#ifndef KELVARA_CONTACT_EMAIL
#define KELVARA_CONTACT_EMAIL ""
#endif
#ifndef KELVARA_WEBSITE_URL
#define KELVARA_WEBSITE_URL ""
#endif

HelpLinks HelpLinks::fromBuild() {
  return {QStringLiteral(KELVARA_SUPPORT_URL), QStringLiteral(KELVARA_PRIVACY_URL),
          QStringLiteral(KELVARA_CONTACT_EMAIL), QStringLiteral(KELVARA_WEBSITE_URL)};
}

HelpSettingsModel::HelpSettingsModel(HelpLinks links, UrlOpener& urlOpener, ProcessLauncher& launcher)
    : links_(std::move(links)), urlOpener_(urlOpener), launcher_(launcher) {}

QList<HelpSettingsModel::LinkRow> HelpSettingsModel::linkRows() const {
  QString mail = links_.contactEmail.trimmed();
  // A bare address gets the scheme in front; one already starting with "mailto:", in upper or
  // lower case, is left alone so the scheme is not doubled. A blank address stays blank, so its
  // row is dropped below.
  if (!mail.isEmpty() && !mail.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
    mail.prepend(QStringLiteral("mailto:"));
  const QList<LinkRow> all{
      {localized("Assistance"), QStringLiteral("questionmark.circle"), QUrl(links_.support.trimmed())},
      {localized("Politique de confidentialité"), QStringLiteral("hand.raised"),
       QUrl(links_.privacy.trimmed())},
      {localized("Nous écrire"), QStringLiteral("envelope"), QUrl(mail)},
      {localized("Site web"), QStringLiteral("safari"), QUrl(links_.website.trimmed())},
  };
  QList<LinkRow> out;
  for (const LinkRow& row : all) {
    if (!row.url.isEmpty()) out.append(row);
  }
  return out;
}

bool HelpSettingsModel::open(const LinkRow& row) { return urlOpener_.open(row.url); }

const QList<HelpSettingsModel::SettingsProgram>& HelpSettingsModel::settingsPrograms() {
  static const QList<SettingsProgram> programs{
      {QStringLiteral("gnome-control-center"), {QStringLiteral("notifications")}},
      {QStringLiteral("systemsettings"), {QStringLiteral("kcm_notifications")}},
  };
  return programs;
}

std::optional<HelpSettingsModel::SettingsProgram> HelpSettingsModel::notificationSettings() const {
  for (const SettingsProgram& program : settingsPrograms()) {
    // An empty path means the program is not installed.
    if (!launcher_.findProgram(program.name).isEmpty()) return program;
  }
  return std::nullopt;
}

bool HelpSettingsModel::openNotificationSettings() {
  // Looked up afresh at each call, so a program removed since the button was shown gives false
  // here.
  const auto program = notificationSettings();
  if (!program) return false;
  return launcher_.startDetached(launcher_.findProgram(program->name), program->arguments);
}

QString HelpSettingsModel::notificationsFooter() {
  return localized(
      "Kelvara t'annonce chaque quête à venir. Gère l'autorisation dans les réglages de ton bureau.");
}

QString HelpSettingsModel::creditLine() {
  return localized(
      "Chaque mise à jour de Kelvara est vérifiée par sa signature Ed25519 avant de t'être proposée.");
}
