#pragma once
// Whether the desktop lets interfaces animate. Desktops that offer the
// choice publish it through the settings portal as
// org.gnome.desktop.interface "enable-animations"; anywhere else animations
// stay on.

#include <QVariant>
#include <optional>

namespace DesktopMotion {

// The portal's value as read: off only for a Boolean false.
bool animationsFromPortalValue(const std::optional<QVariant>& value);

// Read from the portal on first use, then kept for the process.
bool animationsEnabled();

// Replaces the desktop's answer (nothing: ask the desktop again).
void overrideForTesting(std::optional<bool> enabled);

}  // namespace DesktopMotion
