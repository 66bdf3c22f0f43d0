#pragma once
// The desktop's notification server as the scheduled centre speaks to it:
// show a notice (or replace one by its server id), close one, and hear of the
// user's actions and of closed notices. DBusNotificationServer speaks to the
// real one; FakeNotificationServer records what tests post.

#include <QObject>
#include <QString>
#include <functional>

#include "platform/notifications/notification_center.h"

struct ServerNotice {
  QString title;
  QString subtitle;
  QString body;                       // plain text: the server escapes it when it reads markup
  QList<NotificationAction> actions;  // the click ("default") included when wanted
  uint replacesId = 0;                // 0: a new notice
};

class NotificationServer : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // A bus to reach a server on; without one nothing is ever shown.
  virtual bool connected() const = 0;
  // Shows the notice; `shown` runs once, later, with the server's id (0 when
  // nothing was shown).
  virtual void notify(const ServerNotice& notice, std::function<void(uint)> shown) = 0;
  virtual void close(uint id) = 0;
  // Whether a server answers within a second; `answer` runs once, later.
  virtual void askPresent(std::function<void(bool)> answer) = 0;

 signals:
  // Only from the server that owns the name, for its own notices.
  void actionInvoked(uint id, const QString& key, const QString& activationToken);
  void notificationClosed(uint id);
};
