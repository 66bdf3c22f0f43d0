#pragma once
// A notification server for tests, on a bus connection of its own (in the
// test's process, on a private bus under dbus-run-session): it owns
// org.freedesktop.Notifications, records the calls it gets, answers the
// capabilities it is given, and sends the server's signals on demand.

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

class NotificationTestDaemon : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  struct NotifyCall {
    QString appName;
    uint replacesId = 0;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    int expireTimeout = 0;
  };

  // Connects under `connectionName` and takes the name; false when it could not.
  bool start(const QString& connectionName = QStringLiteral("kelvara-test-notification-daemon"));
  void stop();
  ~NotificationTestDaemon() override { stop(); }

  void sendActionInvoked(uint id, const QString& key) const;
  void sendClosed(uint id, uint reason = 2) const;
  void sendActivationToken(uint id, const QString& token) const;
  QString uniqueName() const { return bus_.baseService(); }

  QStringList capabilities{QStringLiteral("actions"), QStringLiteral("body")};
  QList<NotifyCall> notifies;
  QList<uint> closed;
  int informationAsked = 0;

 public slots:
  QStringList GetCapabilities() { return capabilities; }
  uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
              const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout);
  void CloseNotification(uint id) { closed.append(id); }
  QString GetServerInformation(QString& vendor, QString& version, QString& specVersion);

 private:
  void send(const QString& signal, const QVariantList& args) const;

  QDBusConnection bus_{QString()};
  QString connectionName_;
  uint lastId_ = 0;
};

// Another connection on the same bus, able to send the very same signals: a
// peer that does not own the name.
class ForeignNotificationPeer {
 public:
  ForeignNotificationPeer();
  ~ForeignNotificationPeer();
  void sendActionInvoked(uint id, const QString& key) const;

 private:
  QDBusConnection bus_;
};
