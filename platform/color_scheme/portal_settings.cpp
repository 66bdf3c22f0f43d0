/*
 * Fetches a setting by a blocking call on the session bus and strips the D-Bus wrapping from the
 * answer. Reading tries the newer method and then the older one, and both go through the same
 * helper.
 */
#include "platform/color_scheme/portal_settings.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace PortalSettings {

namespace {

constexpr int kTimeoutMs = 500;

std::optional<QVariant> call(const QDBusConnection& bus, const QString& method, const QString& nameSpace,
                             const QString& key) {
  QDBusMessage message = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
      QStringLiteral("org.freedesktop.portal.Settings"), method);
  message << nameSpace << key;
  const QDBusMessage reply = bus.call(message, QDBus::Block, kTimeoutMs);
  // An error reply, a timeout included, gives nothing here, and that is what sends read on to the
  // older method.
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
  return unwrap(reply.arguments().first());
}

}  // namespace

QVariant unwrap(const QVariant& value) {
  QVariant v = value;
  // Takes off one layer per round: variant<variant<1u>> becomes variant<1u>, then 1u, and the
  // third round stops. The bound ends the loop after four layers, however deep the value is.
  for (int depth = 0; depth < 4; ++depth) {
    if (v.userType() == qMetaTypeId<QDBusVariant>()) {
      v = v.value<QDBusVariant>().variant();
    } else if (v.userType() == qMetaTypeId<QDBusArgument>()) {
      QDBusVariant inner;
      v.value<QDBusArgument>() >> inner;
      v = inner.variant();
    } else {
      break;
    }
  }
  return v;
}

std::optional<QVariant> read(const QString& nameSpace, const QString& key) {
  const QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return std::nullopt;
  // ReadOne where the portal has it, else the older Read.
  if (auto value = call(bus, QStringLiteral("ReadOne"), nameSpace, key)) return value;
  return call(bus, QStringLiteral("Read"), nameSpace, key);
}

}  // namespace PortalSettings
