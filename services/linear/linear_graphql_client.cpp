/*
 * Turns each Linear operation into a fixed document plus variables, sends it through perform, and
 * hands the returned JSON to the decoder for that operation. perform alone touches the transport
 * and settles which failure is reported first, so the operations share one set of checks.
 * assignedIssues is the one that needs several requests: it reads the team list, walks the teams'
 * pages through teamOpenIssues, and only then sorts the collected nodes. The two issue changes
 * share updateIssue and differ by document, variables and failure text.
 */
#include "services/linear/linear_graphql_client.h"

#include "rules/core/json.h"
#include "rules/core/loc.h"
#include "rules/linear/linear_graphql_answers.h"
#include "rules/linear/linear_issue_selection.h"
#include "services/linear/linear_graphql_documents.h"
#include "services/linear/linear_graphql_error.h"

namespace {

// Applies to each request on its own, so assignedIssues, with up to 1 + 10 × 8 = 81 requests, can
// last much longer than this.
constexpr std::chrono::seconds kTimeout{20};

QString key(const char* name) { return QString::fromLatin1(name); }

}  // namespace

LinearGraphQLClient::LinearGraphQLClient(HttpTransport& transport, const Clock& clock,
                                         LinearEndpoints endpoints)
    : transport_(transport), clock_(clock), endpoints_(std::move(endpoints)) {}

// The parameters are taken by value because the task suspends at the send: references to a
// caller's temporaries could be gone when it resumes.
QCoro::Task<QJsonValue> LinearGraphQLClient::perform(QString authorization, QString query,
                                                     QJsonObject variables) const {
  HttpRequest request;
  request.method = "POST";
  request.url = endpoints_.graphQL;
  request.headers = {{QByteArrayLiteral("content-type"), QByteArrayLiteral("application/json")}};
  // An empty value is still sent: the header goes out as the caller built it.
  QByteArray value = authorization.toUtf8();
  if (value.isNull()) value = QByteArray("");
  request.secrets = {SecretHeader{QByteArrayLiteral("authorization"), value, endpoints_.graphQL}};
  request.body = Json::serialize(QJsonObject{{key("query"), query}, {key("variables"), variables}});
  request.timeout = kTimeout;
  const HttpAnswer answer = co_await transport_.send(std::move(request));

  // The GraphQL errors speak first, whatever the status; a body that is not
  // JSON only fails once the status has passed.
  std::optional<QJsonValue> body;
  // The decoding error is kept aside instead of thrown, so that an HTML page with status 401 ends
  // as "Linear HTTP 401" and not as a JSON error.
  std::exception_ptr unreadable;
  try {
    body = Json::parse(answer.body);
  } catch (const DecodingError&) {
    unreadable = std::current_exception();
  }
  if (body) {
    // An error entry without a message gives nothing here, so the status decides next:
    // {"errors":[{"code":"X"}]} with 400 becomes "Linear HTTP 400".
    if (const auto message = LinearGraphQL::firstErrorMessage(*body))
      throw LinearGraphQLError::graphQL(*message, LinearGraphQL::firstErrorCode(*body));
  }
  if (answer.status != 200) throw LinearGraphQLError::http(answer.status);
  if (unreadable) std::rethrow_exception(unreadable);
  // body is set by now: parsing either filled it or left an exception that was rethrown just
  // above.
  co_return *body;
}

QCoro::Task<LinearGraphQL::Viewer> LinearGraphQLClient::viewer(QString authorization) const {
  const QJsonValue answer = co_await perform(authorization, LinearGraphQLDocuments::viewer(), QJsonObject());
  co_return LinearGraphQL::decodeViewer(answer);
}

QCoro::Task<QList<LinearTeamContext>> LinearGraphQLClient::teamContexts(QString authorization) const {
  const QJsonValue answer = co_await perform(authorization, LinearGraphQLDocuments::teams(), QJsonObject());
  co_return LinearGraphQL::decodeTeamContexts(answer);
}

QCoro::Task<LinearFetchResult> LinearGraphQLClient::assignedIssues(QString authorization) const {
  const QJsonObject variables{{key("teamFirst"), kTeamFirst}};
  const QJsonValue answer = co_await perform(authorization, LinearGraphQLDocuments::issueTeams(), variables);
  const LinearGraphQL::IssueTeamsAnswer viewer = LinearGraphQL::decodeIssueTeams(answer);
  // Only the first teams, even when the server sends more; one after the other.
  const qsizetype teams = std::min<qsizetype>(viewer.teams.size(), kTeamFirst);
  QList<LinearIssueNode> nodes;
  // Without a workspace the list is empty and no page is requested; select still runs, so the
  // result carries the viewer's name.
  for (qsizetype i = 0; i < teams; ++i) {
    QList<LinearIssueNode> read = co_await teamOpenIssues(authorization, viewer.teams.at(i).id);
    nodes.append(std::move(read));
  }
  // The clock is read after the last page, so the window of recently done issues is counted back
  // from the end of the reads.
  co_return LinearIssueSelection::select(nodes, viewer.viewerID, viewer.viewerName, clock_.now());
}

// Follows the cursors from page to page. A team that still announces more after the eighth page is
// cut there without an error, which bounds the request at 8 × 50 = 400 issues.
QCoro::Task<QList<LinearIssueNode>> LinearGraphQLClient::teamOpenIssues(QString authorization,
                                                                        QString teamID) const {
  QList<LinearIssueNode> nodes;
  std::optional<QString> cursor;
  for (int page = 0; page < kPagesPerTeam; ++page) {
    QJsonObject variables{{key("teamID"), teamID}, {key("issueFirst"), kIssueFirst}};
    // The first page goes out without "after"; the document declares it nullable, so leaving it
    // out starts at the beginning.
    if (cursor) variables.insert(key("after"), *cursor);
    const QJsonValue answer =
        co_await perform(authorization, LinearGraphQLDocuments::teamOpenIssues(), variables);
    LinearGraphQL::TeamIssuesPage read = LinearGraphQL::decodeTeamIssuesPage(answer, clock_.timeZone());
    nodes.append(std::move(read.nodes));
    // hasNextPage alone is not enough: without an end cursor the next round would send no "after"
    // and read the first page again.
    if (!read.pageInfo || !read.pageInfo->hasNextPage || !read.pageInfo->endCursor) break;
    cursor = read.pageInfo->endCursor;
  }
  co_return nodes;
}

QCoro::Task<LinearIssue> LinearGraphQLClient::issueDetail(QString authorization, QString issueID) const {
  const QJsonObject variables{{key("id"), issueID}};
  const QJsonValue answer = co_await perform(authorization, LinearGraphQLDocuments::issueDetail(), variables);
  const auto node = LinearGraphQL::decodeIssueDetail(answer, clock_.timeZone());
  // The node is empty when the answer's issue is null and also when the member is absent; data
  // that is itself null fails earlier, in the decoder.
  if (!node) throw LinearGraphQLError::graphQL(QStringLiteral("Ticket Linear introuvable."));
  co_return node->issue();
}

QCoro::Task<LinearIssue> LinearGraphQLClient::updateIssue(QString authorization, QString query,
                                                          QJsonObject variables, QString unconfirmed) const {
  const QJsonValue answer = co_await perform(authorization, query, variables);
  // Decoding comes before the success check, so success false with a null issue ends as a
  // DecodingError, while success false with a readable issue ends with the unconfirmed text.
  const LinearGraphQL::IssueUpdateAnswer update = LinearGraphQL::decodeIssueUpdate(answer, clock_.timeZone());
  if (!update.success) throw LinearGraphQLError::graphQL(unconfirmed);
  co_return update.issue.issue();
}

// Not a coroutine itself: it builds the arguments and passes on updateIssue's task, which holds
// its own copies once this function has returned.
QCoro::Task<LinearIssue> LinearGraphQLClient::updateIssueState(QString authorization, QString issueID,
                                                               QString stateID) const {
  return updateIssue(authorization, LinearGraphQLDocuments::updateIssueState(),
                     QJsonObject{{key("id"), issueID}, {key("stateID"), stateID}},
                     Loc::text("Linear n'a pas confirmé le changement d'état."));
}

QCoro::Task<LinearIssue> LinearGraphQLClient::updateIssueAssignee(QString authorization, QString issueID,
                                                                  std::optional<QString> assigneeID) const {
  // The member is always written: null clears the assignee.
  const QJsonValue assignee = assigneeID ? QJsonValue(*assigneeID) : QJsonValue(QJsonValue::Null);
  return updateIssue(authorization, LinearGraphQLDocuments::updateIssueAssignee(),
                     QJsonObject{{key("id"), issueID}, {key("assigneeID"), assignee}},
                     Loc::text("Linear n'a pas confirmé le changement d'assignation."));
}

// Reads back only the confirmation, so a caller that wants to show the stored comment has to read
// the issue again.
QCoro::Task<> LinearGraphQLClient::addComment(QString authorization, QString issueID, QString body) const {
  const QJsonObject input{{key("issueId"), issueID}, {key("body"), body}};
  const QJsonObject variables{{key("input"), input}};
  const QJsonValue answer =
      co_await perform(authorization, LinearGraphQLDocuments::createComment(), variables);
  if (!LinearGraphQL::decodeCommentCreate(answer)) {
    throw LinearGraphQLError::graphQL(Loc::text("Linear n'a pas confirmé le commentaire."));
  }
}
