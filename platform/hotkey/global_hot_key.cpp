/*
 * Tries each way of holding a desktop-wide key in turn and hands over the first that reports
 * itself usable.
 */
#include "platform/hotkey/global_hot_key.h"

#include <QDBusConnection>
#include <QGuiApplication>

#include "platform/hotkey/no_global_hot_key.h"
#include "platform/hotkey/portal_global_hot_key.h"
#include "platform/hotkey/xcb_global_hot_key.h"

std::unique_ptr<GlobalHotKey> desktopGlobalHotKey(const QString& shortcutId, const QString& description) {
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    auto x11 = std::make_unique<XcbGlobalHotKey>();
    // When this is false, the X11 object is destroyed and the portal is tried next, even under
    // xcb.
    if (x11->available()) return x11;
  }
  auto portal = std::make_unique<PortalGlobalHotKey>(QDBusConnection::sessionBus(), shortcutId, description);
  if (portal->offered()) return portal;
  // Keeps the result non-null, so callers need no check.
  return std::make_unique<NoGlobalHotKey>();
}
