/*
 * Holds the last known scheme: the constructor reads it once from the portal, then the
 * SettingChanged signal of the session bus keeps it current.
 */
#include "platform/color_scheme/portal_color_scheme.h"

#include <QDBusConnection>

#include "platform/color_scheme/portal_settings.h"

namespace {

const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

}  // namespace

PortalColorScheme::PortalColorScheme(QObject* parent) : SystemColorScheme(parent) {
  if (const auto value = PortalSettings::read(kNamespace, kKey)) scheme_ = colorSchemeFromPortalValue(*value);
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  // The SLOT text is matched at run time, so a change to the parameters of settingChanged has to
  // be repeated here.
  bus.connect(QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
              QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"), this,
              SLOT(settingChanged(QString, QString, QDBusVariant)));
}

void PortalColorScheme::settingChanged(const QString& nameSpace, const QString& key,
                                       const QDBusVariant& value) {
  if (nameSpace != kNamespace || key != kKey) return;
  const ColorScheme scheme = colorSchemeFromPortalValue(value.variant());
  // Compares schemes, not raw values: a change from 0 to 7 stays noPreference and emits nothing.
  if (scheme == scheme_) return;
  scheme_ = scheme;
  emit changed(scheme_);
}
