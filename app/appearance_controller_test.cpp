/*
 * Checks as a table that the mode wins over the desktop, then drives a live controller through
 * changes of both and looks at the palette and the signal count.
 */
#include "app/appearance_controller.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>

#include "app/ui/theme.h"
#include "platform/preferences/memory_preferences.h"

namespace {

TEST(Appearance, ModeFirstThenTheDesktop) {
  const struct {
    std::optional<QString> raw;
    ColorScheme desktop;
    Appearance result;
  } cases[] = {
      {QStringLiteral("dark"), ColorScheme::light, Appearance::dark},
      {QStringLiteral("light"), ColorScheme::dark, Appearance::light},
      {QStringLiteral("system"), ColorScheme::dark, Appearance::dark},
      {QStringLiteral("system"), ColorScheme::noPreference, Appearance::light},
      {std::nullopt, ColorScheme::dark, Appearance::dark},
      // Any other text follows the desktop.
      {QStringLiteral("Dark"), ColorScheme::light, Appearance::light},
      {QStringLiteral("sombre"), ColorScheme::dark, Appearance::dark},
  };
  // Matching is case-sensitive: "Dark" on a light desktop gives light, because it is not read as
  // the dark mode.
  for (const auto& c : cases) EXPECT_EQ(effectiveAppearance(c.raw, c.desktop), c.result);
  EXPECT_FALSE(preferredColorScheme(QStringLiteral("auto")).has_value());
}

TEST(Appearance, ControllerSwitchesThePaletteAtOnce) {
  MemoryPreferences prefs;
  FixedColorScheme desktop(ColorScheme::light);
  AppearanceController controller(prefs, desktop);
  // Needed for the first check, as the constructor leaves the palette alone.
  controller.apply();
  EXPECT_EQ(Theme::appearanceOf(nullptr), Appearance::light);
  QSignalSpy changed(&controller, &AppearanceController::changed);
  desktop.set(ColorScheme::dark);
  EXPECT_EQ(Theme::appearanceOf(nullptr), Appearance::dark);
  prefs.set(QStringLiteral("appearance.mode"), QStringLiteral("light"));
  EXPECT_EQ(controller.current(), Appearance::light);
  prefs.set(QStringLiteral("timeTravel.enabled"), true);  // another key changes nothing
  desktop.set(ColorScheme::noPreference);                 // the mode wins over the desktop
  // The desktop turning dark is the first signal and the mode "light" the second. The unrelated
  // key is filtered out, and the last desktop change still resolves to light, so neither adds one.
  EXPECT_EQ(changed.size(), 2);
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), Theme::base.resolve(Appearance::light));
}

}  // namespace
