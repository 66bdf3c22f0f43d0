#pragma once
// Linear read and written directly, for the connections that hold a Linear
// credential on this machine (a local OAuth token or a personal key): one
// POST of a fixed document and its variables to the GraphQL endpoint per call,
// through the one transport.
//
// Every operation takes the whole value of the "authorization" header (the
// client knows nothing of tokens or keys), sent only to the GraphQL endpoint's
// origin and never written anywhere. Failures are thrown inside the task:
// - LinearGraphQLError: an answer with GraphQL errors (the first message,
//   whatever the status), then any status but 200 ("Linear HTTP <status>";
//   a redirect is not followed), then the operation's own texts;
// - HttpTransportError and DecodingError (with the key path), unchanged.
// Dates are read in the clock's zone; nothing is kept between calls, and the
// requests of one operation go one after the other.

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include "platform/clock/clock.h"
#include "rules/linear/linear_fetch_result.h"
#include "rules/linear/linear_graphql_answers.h"
#include "rules/linear/linear_issue.h"
#include "rules/linear/linear_issue_node.h"
#include "rules/linear/linear_team_context.h"
#include "services/http/http_transport.h"
#include "services/linear/linear_endpoints.h"

class LinearGraphQLClient {
 public:
  static constexpr int kTeamFirst = 10;
  static constexpr int kIssueFirst = 50;
  static constexpr int kPagesPerTeam = 8;

  // The transport and the clock must outlive every task the client starts.
  LinearGraphQLClient(HttpTransport& transport, const Clock& clock, LinearEndpoints endpoints = {});

  // Who the credential belongs to: the lightest question that proves Linear
  // takes it.
  QCoro::Task<LinearGraphQL::Viewer> viewer(QString authorization) const;
  // The workspace's first 10 teams with what the issue actions need; none
  // without a workspace.
  QCoro::Task<QList<LinearTeamContext>> teamContexts(QString authorization) const;
  // The viewer's open issues, their issues done in the last 14 days and the
  // teams' open issues, read from the first 10 teams, at most 8 pages of 50
  // issues each. One failing page fails the whole call.
  QCoro::Task<LinearFetchResult> assignedIssues(QString authorization) const;
  // One issue in full; "Ticket Linear introuvable." when Linear has none.
  QCoro::Task<LinearIssue> issueDetail(QString authorization, QString issueID) const;
  // The issue as Linear holds it after the change.
  QCoro::Task<LinearIssue> updateIssueState(QString authorization, QString issueID, QString stateID) const;
  // Without an assignee, the issue is unassigned.
  QCoro::Task<LinearIssue> updateIssueAssignee(QString authorization, QString issueID,
                                               std::optional<QString> assigneeID) const;
  QCoro::Task<> addComment(QString authorization, QString issueID, QString body) const;

 private:
  // Sends one document and gives the answer's JSON once it passed the checks.
  QCoro::Task<QJsonValue> perform(QString authorization, QString query, QJsonObject variables) const;
  QCoro::Task<QList<LinearIssueNode>> teamOpenIssues(QString authorization, QString teamID) const;
  QCoro::Task<LinearIssue> updateIssue(QString authorization, QString query, QJsonObject variables,
                                       QString unconfirmed) const;

  HttpTransport& transport_;
  const Clock& clock_;
  LinearEndpoints endpoints_;
};
