/*
 * Asks the portal on first use and keeps the answer in a function-local static, which the test
 * override writes as well.
 */
#include "platform/color_scheme/desktop_motion.h"

#include "platform/color_scheme/portal_settings.h"

namespace DesktopMotion {

namespace {

std::optional<bool>& cached() {
  static std::optional<bool> value;
  return value;
}

}  // namespace

bool animationsFromPortalValue(const std::optional<QVariant>& value) {
  if (!value) return true;
  const QVariant v = PortalSettings::unwrap(*value);
  // The type is tested first, so 0u or the text "false", which toBool would turn into false, leave
  // animations on.
  return v.userType() != QMetaType::Bool || v.toBool();
}

bool animationsEnabled() {
  if (!cached())
    cached() = animationsFromPortalValue(
        PortalSettings::read(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations")));
  return *cached();
}

void overrideForTesting(std::optional<bool> enabled) { cached() = enabled; }

}  // namespace DesktopMotion
