#pragma once
// The desktop's notification server over D-Bus (org.freedesktop.Notifications
// on the session bus). Each notice goes out with the app's desktop entry,
// normal urgency and the server's own sound and expiry; the subtitle is the
// body's first line. Calendar text is escaped when the server reads markup in
// bodies, and buttons are sent only to a server that shows them.
//
// Signals count only from the connection that owns the name now (followed as
// it changes hands): anyone on the bus can send a signal that looks like the
// server's.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QHash>
#include <QStringList>
#include <optional>

#include "platform/notifications/notification_server.h"

class DBusNotificationServer : public NotificationServer {
  Q_OBJECT

 public:
  static constexpr const char* kService = "org.freedesktop.Notifications";
  static constexpr const char* kPath = "/org/freedesktop/Notifications";
  static constexpr int kPresenceTimeoutMs = 1000;

  explicit DBusNotificationServer(QDBusConnection bus = QDBusConnection::sessionBus(),
                                  QObject* parent = nullptr);

  bool connected() const override { return bus_.isConnected(); }
  void notify(const ServerNotice& notice, std::function<void(uint)> shown) override;
  void close(uint id) override;
  void askPresent(std::function<void(bool)> answer) override;

  // The body as sent to a server with these capabilities.
  static QString bodyText(const ServerNotice& notice, bool markup);

 private slots:
  void onActionInvoked(const QDBusMessage& message);
  void onClosed(const QDBusMessage& message);
  void onActivationToken(const QDBusMessage& message);

 private:
  void withCapabilities(std::function<void()> then);
  void send(const ServerNotice& notice, std::function<void(uint)> shown);
  bool fromOwner(const QDBusMessage& message) const;
  void lookUpOwner();

  QDBusConnection bus_;
  QDBusServiceWatcher watcher_;
  QString owner_;  // the unique name owning the service now; empty without one
  std::optional<QStringList> capabilities_;
  QList<std::function<void()>> waitingForCapabilities_;
  QHash<uint, QString> tokens_;  // activation tokens by notice, until its action comes
};
