#include "platform/notifications/dbus_notification_server.h"

#include <QDBusPendingCallWatcher>
#include <QVariantMap>

namespace {

const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// Runs `then` with the reply (an error message on failure) once the call ends.
void whenAnswered(const QDBusPendingCall& call, QObject* context,
                  std::function<void(const QDBusMessage&)> then) {
  auto* watcher = new QDBusPendingCallWatcher(call, context);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, then = std::move(then)] {
    then(watcher->reply());
    watcher->deleteLater();
  });
}

QDBusMessage serverCall(const QString& method) {
  return QDBusMessage::createMethodCall(QString::fromLatin1(DBusNotificationServer::kService),
                                        QString::fromLatin1(DBusNotificationServer::kPath), kInterface,
                                        method);
}

QString escaped(QString text) {
  text.replace(u'&', QStringLiteral("&amp;"));
  text.replace(u'<', QStringLiteral("&lt;"));
  text.replace(u'>', QStringLiteral("&gt;"));
  return text;
}

}  // namespace

DBusNotificationServer::DBusNotificationServer(QDBusConnection bus, QObject* parent)
    : NotificationServer(parent), bus_(std::move(bus)) {
  if (!bus_.isConnected()) return;
  const QString service = QString::fromLatin1(kService);
  const QString path = QString::fromLatin1(kPath);
  // Any sender: the owner is checked here, against the name's current owner.
  bus_.connect(QString(), path, kInterface, QStringLiteral("ActionInvoked"), this,
               SLOT(onActionInvoked(QDBusMessage)));
  bus_.connect(QString(), path, kInterface, QStringLiteral("NotificationClosed"), this,
               SLOT(onClosed(QDBusMessage)));
  bus_.connect(QString(), path, kInterface, QStringLiteral("ActivationToken"), this,
               SLOT(onActivationToken(QDBusMessage)));
  watcher_.setConnection(bus_);
  watcher_.addWatchedService(service);
  watcher_.setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
  connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
          [this](const QString&, const QString&, const QString& newOwner) {
            owner_ = newOwner;
            capabilities_.reset();  // another server may show other things
            tokens_.clear();
          });
  lookUpOwner();
}

void DBusNotificationServer::lookUpOwner() {
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetNameOwner"));
  call << QString::fromLatin1(kService);
  whenAnswered(bus_.asyncCall(call), this, [this](const QDBusMessage& reply) {
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() && owner_.isEmpty())
      owner_ = reply.arguments().constFirst().toString();
  });
}

bool DBusNotificationServer::fromOwner(const QDBusMessage& message) const {
  return !owner_.isEmpty() && message.service() == owner_;
}

QString DBusNotificationServer::bodyText(const ServerNotice& notice, bool markup) {
  const auto text = [markup](const QString& t) { return markup ? escaped(t) : t; };
  if (notice.subtitle.isEmpty()) return text(notice.body);
  if (notice.body.isEmpty()) return text(notice.subtitle);
  return text(notice.subtitle) + u'\n' + text(notice.body);
}

void DBusNotificationServer::withCapabilities(std::function<void()> then) {
  if (capabilities_) {
    then();
    return;
  }
  waitingForCapabilities_.append(std::move(then));
  if (waitingForCapabilities_.size() > 1) return;  // already asked
  whenAnswered(bus_.asyncCall(serverCall(QStringLiteral("GetCapabilities"))), this,
               [this](const QDBusMessage& reply) {
                 QStringList caps;
                 if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                   caps = reply.arguments().constFirst().toStringList();
                 capabilities_ = caps;
                 const auto waiting = std::exchange(waitingForCapabilities_, {});
                 for (const auto& run : waiting) run();
               });
}

void DBusNotificationServer::notify(const ServerNotice& notice, std::function<void(uint)> shown) {
  if (!bus_.isConnected()) {
    QMetaObject::invokeMethod(
        this, [shown] { shown(0); }, Qt::QueuedConnection);
    return;
  }
  withCapabilities([this, notice, shown] { send(notice, shown); });
}

void DBusNotificationServer::send(const ServerNotice& notice, std::function<void(uint)> shown) {
  const QStringList caps = capabilities_.value_or(QStringList());
  QStringList actions;
  if (caps.contains(QStringLiteral("actions"))) {
    for (const NotificationAction& action : notice.actions) actions << action.key << action.title;
  }
  const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("kelvara")},
                          {QStringLiteral("urgency"), QVariant::fromValue(uchar(1))}};
  QDBusMessage call = serverCall(QStringLiteral("Notify"));
  call << QStringLiteral("Kelvara") << notice.replacesId << QStringLiteral("kelvara") << notice.title
       << bodyText(notice, caps.contains(QStringLiteral("body-markup"))) << actions << hints << int(-1);
  whenAnswered(bus_.asyncCall(call), this, [shown](const QDBusMessage& reply) {
    uint id = 0;
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
      id = reply.arguments().constFirst().toUInt();
    shown(id);
  });
}

void DBusNotificationServer::close(uint id) {
  if (!bus_.isConnected() || id == 0) return;
  QDBusMessage call = serverCall(QStringLiteral("CloseNotification"));
  call << id;
  bus_.asyncCall(call);
}

void DBusNotificationServer::askPresent(std::function<void(bool)> answer) {
  if (!bus_.isConnected()) {
    QMetaObject::invokeMethod(
        this, [answer] { answer(false); }, Qt::QueuedConnection);
    return;
  }
  whenAnswered(bus_.asyncCall(serverCall(QStringLiteral("GetServerInformation")), kPresenceTimeoutMs), this,
               [answer](const QDBusMessage& reply) { answer(reply.type() == QDBusMessage::ReplyMessage); });
}

void DBusNotificationServer::onActionInvoked(const QDBusMessage& message) {
  const QVariantList args = message.arguments();
  if (!fromOwner(message) || args.size() != 2) return;
  const uint id = args.at(0).toUInt();
  emit actionInvoked(id, args.at(1).toString(), tokens_.take(id));
}

void DBusNotificationServer::onClosed(const QDBusMessage& message) {
  const QVariantList args = message.arguments();
  if (!fromOwner(message) || args.isEmpty()) return;
  const uint id = args.at(0).toUInt();
  tokens_.remove(id);
  emit notificationClosed(id);
}

void DBusNotificationServer::onActivationToken(const QDBusMessage& message) {
  const QVariantList args = message.arguments();
  if (!fromOwner(message) || args.size() != 2) return;
  tokens_.insert(args.at(0).toUInt(), args.at(1).toString());
}
