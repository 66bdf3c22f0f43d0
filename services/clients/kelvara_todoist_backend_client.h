#pragma once
// Todoist on the maker's backend, which holds the Todoist authorisation,
// keeps a cache of the open tasks, closes a task for the user and decides
// its reward. The family's OAuth start and disconnect, but no status read:
// the linked account comes inside every cache, and a 401 whose message is
// "todoist_not_connected" says there is no link (status and message stay
// apart in BackendHttpError for the store to word).

#include "rules/integrations/todoist_close_result.h"
#include "services/clients/provider_connection_client.h"

class KelvaraTodoistBackendClient {
 public:
  explicit KelvaraTodoistBackendClient(BackendChannel& channel)
      : family_(channel, QStringLiteral("todoist")) {}

  QCoro::Task<QUrl> beginOAuth() const { return family_.beginOAuth(); }
  // GET api/todoist/tasks, with "force=1" only when the backend must read
  // Todoist again first; 20 s.
  QCoro::Task<TodoistCache> tasks(bool force) const;
  // POST api/todoist/sync, no body; 30 s.
  QCoro::Task<TodoistCache> sync() const;
  // POST api/todoist/tasks/<taskID>/close, no body; 20 s. The identifier is
  // one path segment; an empty one fails before anything is sent.
  QCoro::Task<TodoistCloseResult> close(QString taskID) const;
  QCoro::Task<> disconnect() const { return family_.disconnect(); }

 private:
  ProviderConnectionClient family_;
};
