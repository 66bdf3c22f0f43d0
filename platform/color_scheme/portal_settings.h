#pragma once
// Reading one value of the desktop's settings portal
// (org.freedesktop.portal.Settings), which the appearance and motion
// preferences come from.

#include <QString>
#include <QVariant>
#include <optional>

namespace PortalSettings {

// The value with the variants it may come wrapped in taken off (the older
// Read call answers variant<variant<...>>).
QVariant unwrap(const QVariant& value);

// The value under `nameSpace`/`key` from the session bus's portal, unwrapped;
// nothing when there is no bus, no portal or no such setting. Waits at most
// half a second.
std::optional<QVariant> read(const QString& nameSpace, const QString& key);

}  // namespace PortalSettings
