#include "platform/notifications/testing/notification_test_daemon.h"

#include <QDBusMessage>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

}  // namespace

bool NotificationTestDaemon::start(const QString& connectionName) {
  connectionName_ = connectionName;
  bus_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName);
  if (!bus_.isConnected()) return false;
  return bus_.registerObject(kPath, this, QDBusConnection::ExportAllSlots) && bus_.registerService(kService);
}

void NotificationTestDaemon::stop() {
  if (connectionName_.isEmpty()) return;
  bus_.unregisterService(kService);
  bus_.unregisterObject(kPath);
  QDBusConnection::disconnectFromBus(connectionName_);
  connectionName_.clear();
}

uint NotificationTestDaemon::Notify(const QString& appName, uint replacesId, const QString&,
                                    const QString& summary, const QString& body, const QStringList& actions,
                                    const QVariantMap& hints, int expireTimeout) {
  notifies.append({appName, replacesId, summary, body, actions, hints, expireTimeout});
  return replacesId != 0 ? replacesId : ++lastId_;
}

QString NotificationTestDaemon::GetServerInformation(QString& vendor, QString& version,
                                                     QString& specVersion) {
  ++informationAsked;
  vendor = QStringLiteral("kelvara-tests");
  version = QStringLiteral("1");
  specVersion = QStringLiteral("1.2");
  return QStringLiteral("test daemon");
}

void NotificationTestDaemon::send(const QString& signal, const QVariantList& args) const {
  QDBusMessage message = QDBusMessage::createSignal(kPath, kService, signal);
  message.setArguments(args);
  bus_.send(message);
}

void NotificationTestDaemon::sendActionInvoked(uint id, const QString& key) const {
  send(QStringLiteral("ActionInvoked"), {id, key});
}
void NotificationTestDaemon::sendClosed(uint id, uint reason) const {
  send(QStringLiteral("NotificationClosed"), {id, reason});
}
void NotificationTestDaemon::sendActivationToken(uint id, const QString& token) const {
  send(QStringLiteral("ActivationToken"), {id, token});
}

ForeignNotificationPeer::ForeignNotificationPeer()
    : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                         QStringLiteral("kelvara-test-foreign-peer"))) {}

ForeignNotificationPeer::~ForeignNotificationPeer() {
  QDBusConnection::disconnectFromBus(QStringLiteral("kelvara-test-foreign-peer"));
}

void ForeignNotificationPeer::sendActionInvoked(uint id, const QString& key) const {
  QDBusMessage message = QDBusMessage::createSignal(kPath, kService, QStringLiteral("ActionInvoked"));
  message.setArguments({id, key});
  bus_.send(message);
}
