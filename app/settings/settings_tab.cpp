/*
 * Gives each settings tab its title, put through localized at the call, and the name of its
 * symbol; SettingsView reads both once per tab while it is being built.
 */
#include "app/settings/settings_tab.h"

#include "app/ui/localized.h"

namespace SettingsTabs {

QString title(SettingsTab tab) {
  switch (tab) {
    case SettingsTab::general:
      return localized("Général");
    case SettingsTab::tovik:
      return localized("Héros");
    case SettingsTab::guild:
      return localized("Guilde");
    case SettingsTab::integrations:
      return localized("Intégrations");
    case SettingsTab::timezones:
      return localized("Fuseaux");
    case SettingsTab::updates:
      return localized("Mises à jour");
    // Help leaves the switch for the return below it, so every path returns a value. With no
    // default label, a compiler can still warn when a new tab has no case.
    case SettingsTab::help:
      break;
  }
  return localized("Aide");
}

QString symbol(SettingsTab tab) {
  switch (tab) {
    case SettingsTab::general:
      return QStringLiteral("gearshape");
    case SettingsTab::tovik:
      return QStringLiteral("person.crop.circle");
    case SettingsTab::guild:
      return QStringLiteral("shield.checkered");
    case SettingsTab::integrations:
      return QStringLiteral("point.3.connected.trianglepath.dotted");
    case SettingsTab::timezones:
      return QStringLiteral("clock");
    case SettingsTab::updates:
      return QStringLiteral("sparkles");
    case SettingsTab::help:
      break;
  }
  return QStringLiteral("questionmark.circle");
}

}  // namespace SettingsTabs
