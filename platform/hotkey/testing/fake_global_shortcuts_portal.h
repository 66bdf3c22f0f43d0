#pragma once
// A desktop portal offering global shortcuts, for tests on a private session
// bus: it answers CreateSession and BindShortcuts as the portal does (the
// answer arrives as a Response signal on the request's path), remembers what
// was bound, and sends Activated when told. It speaks on a connection of its
// own, so the app's connection sees it as another program.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QStringList>
#include <QVariantMap>

class FakeGlobalShortcutsPortal : public QDBusVirtualObject {
 public:
  struct Bound {
    QString session;
    QString id;
    QVariantMap options;
  };

  FakeGlobalShortcutsPortal()
      : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-portal"))) {}
  ~FakeGlobalShortcutsPortal() override {
    bus_.unregisterObject(QString::fromLatin1(kPath));
    bus_.unregisterService(QString::fromLatin1(kService));
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
  }

  // False without a session bus or when the portal's name is taken.
  bool start() {
    return bus_.isConnected() &&
           bus_.registerVirtualObject(QString::fromLatin1(kPath), this, QDBusConnection::SubPath) &&
           bus_.registerService(QString::fromLatin1(kService));
  }

  // Sends Activated for a shortcut of every session that bound it.
  void activate(const QString& id) {
    for (const Bound& b : bound) {
      if (b.id != id) continue;
      QDBusMessage signal = QDBusMessage::createSignal(
          QString::fromLatin1(kPath), QString::fromLatin1(kInterface), QStringLiteral("Activated"));
      signal << QVariant::fromValue(QDBusObjectPath(b.session)) << id << qulonglong(0) << QVariantMap();
      bus_.send(signal);
    }
  }

  QList<Bound> bound;
  QStringList created;
  QStringList closed;

  QString introspect(const QString&) const override { return {}; }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    const QString member = message.member();
    if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties") &&
        member == QLatin1String("Get")) {
      connection.send(message.createReply(QVariant::fromValue(QDBusVariant(uint(1)))));
      return true;
    }
    if ((message.interface() == QLatin1String("org.freedesktop.portal.Session") ||
         message.interface() == QLatin1String("org.freedesktop.portal.Request")) &&
        member == QLatin1String("Close")) {
      closed << message.path();
      connection.send(message.createReply());
      return true;
    }
    if (message.interface() != QLatin1String(kInterface)) return false;
    const QList<QVariant> args = message.arguments();
    if (member == QLatin1String("CreateSession") && args.size() == 1) {
      const QVariantMap options = qdbus_cast<QVariantMap>(args[0]);
      const QString sender = senderPart(message.service());
      const QString session =
          QStringLiteral("/org/freedesktop/portal/desktop/session/%1/%2")
              .arg(sender, options.value(QStringLiteral("session_handle_token")).toString());
      created << session;
      respond(message, connection, options, {{QStringLiteral("session_handle"), session}});
      return true;
    }
    if (member == QLatin1String("BindShortcuts") && args.size() == 4) {
      const QString session = qvariant_cast<QDBusObjectPath>(args[0]).path();
      const QDBusArgument list = qvariant_cast<QDBusArgument>(args[1]);
      list.beginArray();
      while (!list.atEnd()) {
        Bound b{session, {}, {}};
        list.beginStructure();
        list >> b.id >> b.options;
        list.endStructure();
        bound << b;
      }
      list.endArray();
      respond(message, connection, qdbus_cast<QVariantMap>(args[3]), {});
      return true;
    }
    return false;
  }

 private:
  static constexpr const char* kService = "org.freedesktop.portal.Desktop";
  static constexpr const char* kPath = "/org/freedesktop/portal/desktop";
  static constexpr const char* kInterface = "org.freedesktop.portal.GlobalShortcuts";

  static QString senderPart(QString unique) {
    return unique.mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
  }

  // The request's path as the reply, then the answer on it.
  void respond(const QDBusMessage& message, const QDBusConnection& connection, const QVariantMap& options,
               const QVariantMap& results) {
    const QString request =
        QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
            .arg(senderPart(message.service()), options.value(QStringLiteral("handle_token")).toString());
    connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
    QDBusMessage response = QDBusMessage::createSignal(
        request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
    response << uint(0) << results;
    connection.send(response);
  }

  QDBusConnection bus_;
};
