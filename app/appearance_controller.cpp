/*
 * Resolves the stored mode and the desktop scheme into one appearance and keeps the application
 * palette in step with it. Changes of either source lead to recompute(), which reads both again
 * and acts only when the result differs.
 */
#include "app/appearance_controller.h"

#include <QApplication>

#include "app/ui/theme.h"
#include "rules/calendar/display_preferences.h"

std::optional<Appearance> preferredColorScheme(const std::optional<QString>& appearanceRaw) {
  switch (appearanceModeOrSystem(appearanceRaw)) {
    case AppearanceMode::light:
      return Appearance::light;
    case AppearanceMode::dark:
      return Appearance::dark;
    case AppearanceMode::system:
      return std::nullopt;
  }
  return std::nullopt;
}

Appearance effectiveAppearance(const std::optional<QString>& appearanceRaw, ColorScheme desktop) {
  if (const auto chosen = preferredColorScheme(appearanceRaw)) return *chosen;
  return desktop == ColorScheme::dark ? Appearance::dark : Appearance::light;
}

// The constructor works out the appearance but installs no palette. The owner must call apply()
// once, since recompute() returns early as long as the result stays the same.
AppearanceController::AppearanceController(Preferences& preferences, SystemColorScheme& desktop,
                                           QObject* parent)
    : QObject(parent),
      preferences_(preferences),
      desktop_(desktop),
      current_(effectiveAppearance(preferences.stringValue(appearanceModeKey()), desktop.current())) {
  connect(&preferences_, &Preferences::changed, this, [this](const QString& key) {
    if (key == appearanceModeKey()) recompute();
  });
  connect(&desktop_, &SystemColorScheme::changed, this, &AppearanceController::recompute);
}

void AppearanceController::apply() { QApplication::setPalette(Theme::palette(current_)); }

void AppearanceController::recompute() {
  const Appearance next =
      effectiveAppearance(preferences_.stringValue(appearanceModeKey()), desktop_.current());
  if (next == current_) return;
  // The new value is stored before apply(), which reads it, and the signal comes last so that its
  // listeners already find the new palette.
  current_ = next;
  apply();
  emit changed(current_);
}
