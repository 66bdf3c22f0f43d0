/*
 * Turns the updater's state, the build version and the clock's time zone into the texts and flags
 * of the updates tab. Signals from the update model and its updater leave as one changed(), after
 * which a listener reads everything again; only the automatic-check setting is held as a copy.
 */
#include "app/settings/updates_settings_model.h"

#include "app/ui/localized.h"
#include "rules/core/date_skeleton.h"
#include "rules/core/format.h"

// The updater model and the clock are kept by reference, so both must outlive this object.
UpdatesSettingsModel::UpdatesSettingsModel(UpdaterModel& updater, BuildVersion version, const Clock& clock,
                                           QObject* parent)
    : QObject(parent), updater_(updater), version_(std::move(version)), clock_(clock) {
  connect(&updater_, &UpdaterModel::canCheckForUpdatesChanged, this, &UpdatesSettingsModel::changed);
  connect(&updater_.updater(), &Updater::lastUpdateCheckDateChanged, this, &UpdatesSettingsModel::changed);
  reloadAutoCheck();
}

QString UpdatesSettingsModel::appVersion(const BuildVersion& version) {
  const QString unknown = QStringLiteral("?");
  return version.version.value_or(unknown) + QStringLiteral(" (") + version.build.value_or(unknown) + u')';
}

QString UpdatesSettingsModel::versionLine() const {
  return Format::format(localized("Version %@"), {appVersion(version_)});
}

// Updates the copy and the updater together and emits no changed().
void UpdatesSettingsModel::setAutoCheck(bool on) {
  autoCheck_ = on;
  updater_.updater().setAutomaticallyChecksForUpdates(on);
}

void UpdatesSettingsModel::reloadAutoCheck() {
  autoCheck_ = updater_.updater().automaticallyChecksForUpdates();
}

QString UpdatesSettingsModel::lastCheckText(const QLocale& locale) const {
  // The feed is tested first, so a build without one never shows a date.
  if (!hasFeed())
    return localized("Cette version de Kelvara n'a pas de source de mises à jour : elle n'en cherche pas.");
  const std::optional<QDateTime> last = updater_.updater().lastUpdateCheckDate();
  if (!last) {
    return localized(
        "Kelvara cherche les mises à jour en arrière-plan et te préviendra dès qu'une nouvelle version est "
        "prête.");
  }
  // The date is shown in the clock's zone: 13:05 UTC reads 14:05 in Paris in March.
  return Format::format(localized("Dernière vérification : %@"),
                        {DateSkeleton::mediumDateShortTime(*last, clock_.timeZone(), locale.name())});
}
