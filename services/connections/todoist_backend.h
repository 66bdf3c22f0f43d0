#pragma once
// What the Todoist store asks of the backend. An answer outside 200-299
// fails with BackendHttpError (status and message apart); anything else
// fails with its own error.

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include "rules/integrations/todoist_close_result.h"
#include "services/clients/kelvara_todoist_backend_client.h"

class TodoistBackend {
 public:
  virtual ~TodoistBackend() = default;

  virtual QCoro::Task<QUrl> beginOAuth() = 0;
  virtual QCoro::Task<TodoistCache> tasks(bool force) = 0;
  virtual QCoro::Task<TodoistCache> sync() = 0;
  virtual QCoro::Task<TodoistCloseResult> close(QString taskID) = 0;
  virtual QCoro::Task<> disconnect() = 0;
};

// The backend client behind the interface; the client must outlive it.
class TodoistClientBackend final : public TodoistBackend {
 public:
  explicit TodoistClientBackend(const KelvaraTodoistBackendClient& client) : client_(client) {}

  QCoro::Task<QUrl> beginOAuth() override { return client_.beginOAuth(); }
  QCoro::Task<TodoistCache> tasks(bool force) override { return client_.tasks(force); }
  QCoro::Task<TodoistCache> sync() override { return client_.sync(); }
  QCoro::Task<TodoistCloseResult> close(QString taskID) override { return client_.close(std::move(taskID)); }
  QCoro::Task<> disconnect() override { return client_.disconnect(); }

 private:
  const KelvaraTodoistBackendClient& client_;
};
