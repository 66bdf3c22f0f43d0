#include "platform/color_scheme/system_color_scheme.h"

#include <QDBusArgument>
#include <QDBusVariant>

ColorScheme colorSchemeFromPortalValue(const QVariant& value) {
  QVariant v = value;
  // Unwrap nested variants (the older Read call answers variant<variant<u>>).
  for (int depth = 0; depth < 4; ++depth) {
    if (v.canConvert<QDBusVariant>() && v.userType() == qMetaTypeId<QDBusVariant>()) {
      v = v.value<QDBusVariant>().variant();
    } else if (v.userType() == qMetaTypeId<QDBusArgument>()) {
      QDBusVariant inner;
      v.value<QDBusArgument>() >> inner;
      v = inner.variant();
    } else {
      break;
    }
  }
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
