#pragma once
// A notification server in memory, for tests: it records every notice shown
// or closed, gives ids from 1 up (keeping the id of a replaced notice), and
// answers at once. `connected` false stands for a session without a bus.

#include "platform/notifications/notification_server.h"

class FakeNotificationServer : public NotificationServer {
  Q_OBJECT

 public:
  struct Shown {
    uint id = 0;
    ServerNotice notice;
  };

  using NotificationServer::NotificationServer;

  bool connected() const override { return isConnected; }
  void notify(const ServerNotice& notice, std::function<void(uint)> shown) override;
  void close(uint id) override { closedIds.append(id); }
  void askPresent(std::function<void(bool)> answer) override { answer(isConnected && isPresent); }

  // The user's gestures and the server's own closing.
  void invoke(uint id, const QString& key, const QString& token = QString()) {
    emit actionInvoked(id, key, token);
  }
  void closeByServer(uint id) { emit notificationClosed(id); }

  bool isConnected = true;
  bool isPresent = true;
  QList<Shown> shown;  // in order
  QList<uint> closedIds;
  uint lastId = 0;
};
