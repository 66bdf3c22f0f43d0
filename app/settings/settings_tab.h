#pragma once
// The seven tabs of the settings window, in the order the tab bar shows
// them; the raw value is what "settings.selectedTab" holds.

#include <QString>

#include "rules/core/enum_coding.h"

enum class SettingsTab { general, tovik, guild, integrations, timezones, updates, help };

template <>
struct EnumTable<SettingsTab> {
  static constexpr EnumCase<SettingsTab> cases[] = {{SettingsTab::general, "general"},
                                                    {SettingsTab::tovik, "tovik"},
                                                    {SettingsTab::guild, "guild"},
                                                    {SettingsTab::integrations, "integrations"},
                                                    {SettingsTab::timezones, "timezones"},
                                                    {SettingsTab::updates, "updates"},
                                                    {SettingsTab::help, "help"}};
};

namespace SettingsTabs {

// "Général", "Héros", "Guilde", "Intégrations", "Fuseaux", "Mises à jour", "Aide".
QString title(SettingsTab tab);
// The symbol of the tab's label.
QString symbol(SettingsTab tab);

}  // namespace SettingsTabs
