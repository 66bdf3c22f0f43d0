#pragma once
// Light or dark for every window: the user's "appearance.mode" when it says
// "light" or "dark", else the desktop's colour scheme (light when the desktop
// states no preference). A change of either switches the application palette
// at once, and with it every colour of the theme on screen.

#include <QObject>
#include <optional>

#include "app/ui/color_pair.h"
#include "platform/color_scheme/system_color_scheme.h"
#include "platform/preferences/preferences.h"

// The scheme a window is asked to take: "light", "dark", or none (follow the desktop).
std::optional<Appearance> preferredColorScheme(const std::optional<QString>& appearanceRaw);
Appearance effectiveAppearance(const std::optional<QString>& appearanceRaw, ColorScheme desktop);

class AppearanceController : public QObject {
  Q_OBJECT

 public:
  AppearanceController(Preferences& preferences, SystemColorScheme& desktop, QObject* parent = nullptr);

  Appearance current() const { return current_; }
  // Installs the palette of the current appearance in the application.
  void apply();

 signals:
  void changed(Appearance appearance);

 private:
  void recompute();

  Preferences& preferences_;
  SystemColorScheme& desktop_;
  Appearance current_;
};
