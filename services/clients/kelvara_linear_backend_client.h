#pragma once
// Linear on the maker's backend, which holds the link to one or more Linear
// workspaces and answers for Linear: the OAuth start and the list of linked
// workspaces (there is no disconnect here), the issue lists of a refresh,
// the teams, one issue in detail, issue updates and comments, and the images
// of Linear's upload host through the backend.
//
// Every operation but the two link ones names the workspace to act in, or
// none. Reads and the image proxy leave an empty workspace out of the query;
// the bodies of updates and comments write it as "". Issue identifiers are
// one path segment; an empty one fails before anything is sent. Dates are
// read by the Linear rule ("Invalid Linear date: <text>").

#include <QByteArray>
#include <QList>
#include <QUrl>
#include <optional>

#include "services/clients/provider_connection_client.h"
#include "services/linear/linear_backend.h"

class KelvaraLinearBackendClient : public LinearBackend {
 public:
  explicit KelvaraLinearBackendClient(BackendChannel& channel) : family_(channel, QStringLiteral("linear")) {}

  QCoro::Task<QUrl> beginOAuth() const override { return family_.beginOAuth(); }
  // GET api/linear/connections: the answer's "workspaces".
  QCoro::Task<QList<LinearWorkspace>> workspaces() const override;

  // GET api/linear/issues. The result's workspace is the one the answer
  // names, not the one asked for; missing done or team lists are empty.
  QCoro::Task<LinearFetchResult> assignedIssues(bool force,
                                                std::optional<QString> workspaceID) const override;
  // GET api/linear/teams: the answer's "teams".
  QCoro::Task<QList<LinearTeamContext>> teamContexts(bool force,
                                                     std::optional<QString> workspaceID) const override;
  // GET api/linear/issues/<issueID>: the answer's "issue".
  QCoro::Task<LinearIssue> issueDetail(QString issueID, bool force,
                                       std::optional<QString> workspaceID) const override;

  // PATCH api/linear/issues/<issueID> with {"input": {...}, "workspaceId"}:
  // the answer's "issue".
  QCoro::Task<LinearIssue> updateIssue(QString issueID, LinearIssueInput input,
                                       std::optional<QString> workspaceID) const override;
  // POST api/linear/issues/<issueID>/comments with {"body", "workspaceId"};
  // the answer's body is not read.
  QCoro::Task<> addComment(QString issueID, QString body, std::optional<QString> workspaceID) const override;

  // GET api/linear/image?url=<the image's absolute URL>&workspaceId=...,
  // 30 s: the answer's bytes as they came, whatever they hold.
  QCoro::Task<QByteArray> imageData(QUrl url, std::optional<QString> workspaceID) const override;

 private:
  ProviderConnectionClient family_;
};
