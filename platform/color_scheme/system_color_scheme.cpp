/*
 * Maps a raw portal value to a scheme, after unwrapping it.
 */
#include "platform/color_scheme/system_color_scheme.h"

#include "platform/color_scheme/portal_settings.h"

ColorScheme colorSchemeFromPortalValue(const QVariant& value) {
  const QVariant v = PortalSettings::unwrap(value);
  // Without this check the text "1" would convert to 1 and count as dark.
  if (v.userType() != QMetaType::UInt && v.userType() != QMetaType::Int) return ColorScheme::noPreference;
  switch (v.toUInt()) {
    case 1:
      return ColorScheme::dark;
    case 2:
      return ColorScheme::light;
    default:
      return ColorScheme::noPreference;
  }
}
