#pragma once
// Linear through the maker's backend, as the Linear store uses it when the
// user linked Linear there: the backend holds the Linear link and answers for
// Linear. KelvaraLinearBackendClient is the app's; tests use a fake.
//
// Every operation fails inside its task (BackendHttpError for a refused
// status, HttpTransportError, DecodingError); what() is fit for the user.

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QUrl>
#include <optional>

#include "rules/linear/linear_fetch_result.h"
#include "rules/linear/linear_issue.h"
#include "rules/linear/linear_team_context.h"
#include "rules/linear/linear_workspace.h"

// The fields of an issue update: "stateId" to move it, "assigneeId" to
// assign it; an absent value is sent as null ("assigneeId": null unassigns).
using LinearIssueInput = QMap<QString, std::optional<QString>>;

class LinearBackend {
 public:
  virtual ~LinearBackend() = default;

  // The backend's Linear authorization page, for the caller to open.
  virtual QCoro::Task<QUrl> beginOAuth() const = 0;
  // The linked workspaces, in the backend's order.
  virtual QCoro::Task<QList<LinearWorkspace>> workspaces() const = 0;
  // The lists of one refresh, read again by the backend first when forced,
  // in the workspace given (none or empty: the backend's choice).
  virtual QCoro::Task<LinearFetchResult> assignedIssues(bool force,
                                                        std::optional<QString> workspaceID) const = 0;
  virtual QCoro::Task<QList<LinearTeamContext>> teamContexts(bool force,
                                                             std::optional<QString> workspaceID) const = 0;
  virtual QCoro::Task<LinearIssue> issueDetail(QString issueID, bool force,
                                               std::optional<QString> workspaceID) const = 0;
  // The issue as the server holds it after the change.
  virtual QCoro::Task<LinearIssue> updateIssue(QString issueID, LinearIssueInput input,
                                               std::optional<QString> workspaceID) const = 0;
  virtual QCoro::Task<> addComment(QString issueID, QString body,
                                   std::optional<QString> workspaceID) const = 0;
  // A picture of Linear's upload host, read by the backend: its bytes as they came.
  virtual QCoro::Task<QByteArray> imageData(QUrl url, std::optional<QString> workspaceID) const = 0;
};
