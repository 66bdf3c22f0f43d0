#pragma once
// The answers of the eight Linear GraphQL documents, decode-only and strict
// (see LinearIssueNode). Every answer is an envelope with a required `data`
// and an optional `errors` list whose entries must each carry a `message`;
// the records below are what `data` holds, flattened to what the client reads.

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "rules/linear/linear_issue_node.h"
#include "rules/linear/linear_team_context.h"

namespace LinearGraphQL {

// The first `message` of a non-empty `errors` list of any answer; nothing
// when the answer is not an object, has no such list, or the list does not
// decode.
std::optional<QString> firstErrorMessage(const QJsonValue& body);
// The `extensions.code` of that first error ("AUTHENTICATION_ERROR",
// "FORBIDDEN", "RATELIMITED"…) when it is a text; read leniently, as it only
// tells a refused credential from other failures.
std::optional<QString> firstErrorCode(const QJsonValue& body);

// KelvaraLinearViewer: who the credential belongs to.
struct Viewer {
  QString id;
  std::optional<QString> name;
};
Viewer decodeViewer(const QJsonValue& body);

// KelvaraLinearIssueTeams: the viewer and the first teams of the workspace.
struct IssueTeam {
  QString id;
  std::optional<QString> name;
};
struct IssueTeamsAnswer {
  QString viewerID;
  std::optional<QString> viewerName;
  QList<IssueTeam> teams;  // empty without a workspace
};
IssueTeamsAnswer decodeIssueTeams(const QJsonValue& body);

// KelvaraLinearTeamOpenIssues: one page of a team's issues. A null team gives
// a page without issues and without page information.
struct PageInfo {
  bool hasNextPage = false;
  std::optional<QString> endCursor;
};
struct TeamIssuesPage {
  QList<LinearIssueNode> nodes;
  std::optional<PageInfo> pageInfo;
};
TeamIssuesPage decodeTeamIssuesPage(const QJsonValue& body, const QTimeZone& zone);

// KelvaraLinearTeams: the teams with their members, states (by position),
// projects and labels; none without a workspace.
QList<LinearTeamContext> decodeTeamContexts(const QJsonValue& body);

// KelvaraLinearIssueDetail: the issue, absent when Linear has none.
std::optional<LinearIssueNode> decodeIssueDetail(const QJsonValue& body, const QTimeZone& zone);

// KelvaraUpdateIssueState and KelvaraUpdateIssueAssignee: the issue is
// required, whatever `success` says.
struct IssueUpdateAnswer {
  bool success = false;
  LinearIssueNode issue;
};
IssueUpdateAnswer decodeIssueUpdate(const QJsonValue& body, const QTimeZone& zone);

// KelvaraCreateComment: `success` only.
bool decodeCommentCreate(const QJsonValue& body);

}  // namespace LinearGraphQL
