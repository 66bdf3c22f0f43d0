#include "platform/color_scheme/portal_color_scheme.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");
constexpr int kTimeoutMs = 500;

std::optional<QVariant> call(const QDBusConnection& bus, const QString& method) {
  QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
  message << kNamespace << kKey;
  const QDBusMessage reply = bus.call(message, QDBus::Block, kTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
  return reply.arguments().first();
}

}  // namespace

PortalColorScheme::PortalColorScheme(QObject* parent) : SystemColorScheme(parent) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  // ReadOne where the portal has it, else the older Read.
  auto value = call(bus, QStringLiteral("ReadOne"));
  if (!value) value = call(bus, QStringLiteral("Read"));
  if (value) scheme_ = colorSchemeFromPortalValue(*value);
  bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
              SLOT(settingChanged(QString, QString, QDBusVariant)));
}

void PortalColorScheme::settingChanged(const QString& nameSpace, const QString& key,
                                       const QDBusVariant& value) {
  if (nameSpace != kNamespace || key != kKey) return;
  const ColorScheme scheme = colorSchemeFromPortalValue(value.variant());
  if (scheme == scheme_) return;
  scheme_ = scheme;
  emit changed(scheme_);
}
