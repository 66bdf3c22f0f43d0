/*
 * Decodes the bodies of Linear's GraphQL answers into typed results. The decoders go through one
 * envelope step, which checks the errors list and then opens the data member, and from there
 * readers carry their key path down so that a failure names its place. The two functions that look
 * for an error are lenient instead: they give nothing where the decoders would throw.
 */
#include "rules/linear/linear_graphql_answers.h"

#include <QJsonArray>
#include <QJsonObject>

#include "rules/core/json.h"

namespace LinearGraphQL {
namespace {

QString key(const char* name) { return QString::fromLatin1(name); }

// Reads one entry of the errors list; it has the value-and-path shape that the list readers call
// for each element.
QString errorMessage(const QJsonValue& value, const QString& path) {
  return Json::Reader(value, path).string(key("message"));
}

// The envelope's `data`, after its `errors` list has been read as strictly.
Json::Reader data(const QJsonValue& body) {
  const Json::Reader envelope(body, QString());
  // The result is dropped on purpose: the call is there to throw on a malformed list. A
  // well-formed list of errors does not stop the decoding, so a caller who wants its message has
  // to ask firstErrorMessage.
  envelope.optList(key("errors"), errorMessage);
  return Json::Reader(envelope.value(key("data")), envelope.pathOf(key("data")));
}

// Steps into a nested member together with its path, so an error inside it is reported from the
// root and not from the member.
Json::Reader member(const Json::Reader& r, const char* name) {
  return Json::Reader(r.value(key(name)), r.pathOf(key(name)));
}

// `organization { teams { nodes } }` of a viewer, empty without organization.
template <class F>
auto organizationTeams(const Json::Reader& viewer, F&& element) -> decltype(viewer.list(QString(), element)) {
  // A viewer without an organization has no teams, which is a normal answer and not a decoding
  // failure. The list call in the return type is never run; it just names the type.
  if (!viewer.has(key("organization"))) return {};
  return connection(member(viewer, "organization"), key("teams"), element);
}

LinearTeamContext teamContext(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  // The values are matched to the fields by position, so their order must follow the declaration
  // of LinearTeamContext. Workflow states are sorted by position here, and callers need not rely
  // on the order of the answer.
  return {r.string(key("id")),
          r.optString(key("key")),
          r.string(key("name")),
          connection(r, key("members"), element<LinearTeamMember>),
          LinearWorkflowState::sortedByPosition(connection(r, key("states"), element<LinearWorkflowState>)),
          connection(r, key("projects"), element<LinearProject>),
          connection(r, key("labels"), element<LinearIssueLabel>)};
}

}  // namespace

std::optional<QString> firstErrorMessage(const QJsonValue& body) {
  if (!body.isObject()) return std::nullopt;
  try {
    const Json::Reader envelope(body, QString());
    // The whole list is read before the first message is taken, so a malformed later entry leads
    // to no message at all.
    const auto messages = envelope.optList(key("errors"), errorMessage);
    if (messages && !messages->isEmpty()) return messages->first();
  } catch (const DecodingError&) {
    // Not an answer that carries errors: the status and the answer's own
    // decoding decide.
  }
  return std::nullopt;
}

// Uses Qt's plain JSON conversions, which give an empty object or array for a wrong type. An
// answer of any shape therefore runs through without throwing, and ends in nullopt unless the
// first error holds a string code.
std::optional<QString> firstErrorCode(const QJsonValue& body) {
  const QJsonArray errors = body.toObject().value(key("errors")).toArray();
  if (errors.isEmpty()) return std::nullopt;
  const QJsonObject extensions = errors.first().toObject().value(key("extensions")).toObject();
  const QJsonValue code = extensions.value(key("code"));
  // A missing key yields an undefined value, which fails this test just as a numeric code does.
  if (!code.isString()) return std::nullopt;
  return code.toString();
}

Viewer decodeViewer(const QJsonValue& body) {
  const Json::Reader viewer = member(data(body), "viewer");
  return {viewer.string(key("id")), viewer.optString(key("name"))};
}

IssueTeamsAnswer decodeIssueTeams(const QJsonValue& body) {
  const Json::Reader viewer = member(data(body), "viewer");
  const auto team = [](const QJsonValue& v, const QString& p) {
    const Json::Reader t(v, p);
    return IssueTeam{t.string(key("id")), t.optString(key("name"))};
  };
  return {viewer.string(key("id")), viewer.optString(key("name")), organizationTeams(viewer, team)};
}

TeamIssuesPage decodeTeamIssuesPage(const QJsonValue& body, const QTimeZone& zone) {
  const Json::Reader d = data(body);
  // Without a team the page is empty, and the required issues member below is not looked for.
  if (!d.has(key("team"))) return {};
  const Json::Reader issues = member(member(d, "team"), "issues");
  const auto node = [&](const QJsonValue& v, const QString& p) {
    return LinearIssueNode::decode(v, p, zone);
  };
  const auto pageInfo = [](const QJsonValue& v, const QString& p) {
    const Json::Reader info(v, p);
    return PageInfo{info.boolean(key("hasNextPage")), info.optString(key("endCursor"))};
  };
  // The nodes are required, while the page info may be absent; the two lambdas borrow nothing that
  // outlives this call.
  return {issues.list(key("nodes"), node), issues.optDecode(key("pageInfo"), pageInfo)};
}

QList<LinearTeamContext> decodeTeamContexts(const QJsonValue& body) {
  return organizationTeams(member(data(body), "viewer"), teamContext);
}

// An answer without an issue gives nullopt, unlike the update below, where the issue is required.
std::optional<LinearIssueNode> decodeIssueDetail(const QJsonValue& body, const QTimeZone& zone) {
  return data(body).optDecode(key("issue"), [&](const QJsonValue& v, const QString& p) {
    return LinearIssueNode::decode(v, p, zone);
  });
}

// The issue is decoded whatever the success flag says, so an answer that reports false but carries
// no issue throws instead of returning false.
IssueUpdateAnswer decodeIssueUpdate(const QJsonValue& body, const QTimeZone& zone) {
  const Json::Reader update = member(data(body), "issueUpdate");
  return {update.boolean(key("success")),
          update.decode(key("issue"), [&](const QJsonValue& v, const QString& p) {
            return LinearIssueNode::decode(v, p, zone);
          })};
}

bool decodeCommentCreate(const QJsonValue& body) {
  return member(data(body), "commentCreate").boolean(key("success"));
}

}  // namespace LinearGraphQL
