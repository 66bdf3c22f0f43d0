#include "platform/notifications/fake_notification_server.h"

void FakeNotificationServer::notify(const ServerNotice& notice, std::function<void(uint)> done) {
  if (!isConnected || !isPresent) {
    done(0);
    return;
  }
  const uint id = notice.replacesId != 0 ? notice.replacesId : ++lastId;
  shown.append({id, notice});
  done(id);
}
