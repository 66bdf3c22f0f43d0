#include "services/clients/kelvara_todoist_backend_client.h"

QCoro::Task<TodoistCache> KelvaraTodoistBackendClient::tasks(bool force) const {
  BackendChannel& channel = family_.channel();
  BackendRequest read{"GET", BackendPath(u"api/todoist/tasks")};
  if (force) read.query.addQueryItem(QStringLiteral("force"), QStringLiteral("1"));
  const QByteArray body = co_await channel.perform(std::move(read));
  co_return TodoistCache::decode(Json::parse(body), QString(), channel.timeZone());
}

QCoro::Task<TodoistCache> KelvaraTodoistBackendClient::sync() const {
  BackendChannel& channel = family_.channel();
  // The two empty members only lead up to the time-out: the request carries neither query nor
  // body.
  BackendRequest sync{"POST", BackendPath(u"api/todoist/sync"), {}, {}, BackendTimeout::sync};
  const QByteArray body = co_await channel.perform(std::move(sync));
  co_return TodoistCache::decode(Json::parse(body), QString(), channel.timeZone());
}

QCoro::Task<TodoistCloseResult> KelvaraTodoistBackendClient::close(QString taskID) const {
  BackendChannel& channel = family_.channel();
  BackendRequest close{"POST", BackendPath(u"api/todoist/tasks").identifier(taskID).fixed(u"close")};
  const QByteArray body = co_await channel.perform(std::move(close));
  co_return TodoistCloseResult::decode(Json::parse(body), QString(), channel.timeZone());
}
