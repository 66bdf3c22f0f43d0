/*
 * Decodes an issue as Linear's GraphQL nests it and flattens it into a LinearIssue.
 * LinearIssueNode::decode reads the state, team, people and comments through the small helpers
 * before it; issue() then lifts their fields to the top level. Decoding keeps absent values
 * absent, and it is issue() that turns missing lists, comment bodies and priorities into empty
 * lists, empty texts and zero.
 */
#include "rules/linear/linear_issue_node.h"

#include "rules/core/json.h"
#include "rules/core/json_url.h"
#include "rules/linear/linear_date.h"

namespace {

using LinearGraphQL::element;

LinearState decodeState(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.optString(QStringLiteral("id")), r.optString(QStringLiteral("name")),
          r.optString(QStringLiteral("type"))};
}

LinearTeam decodeTeam(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.optString(QStringLiteral("id")), r.optString(QStringLiteral("name")),
          LinearGraphQL::optConnection(r, QStringLiteral("states"), element<LinearWorkflowState>),
          LinearGraphQL::optConnection(r, QStringLiteral("members"), element<LinearTeamMember>)};
}

LinearUser decodeUser(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.optString(QStringLiteral("id")), r.optString(QStringLiteral("name")),
          r.optString(QStringLiteral("displayName")), r.optString(QStringLiteral("email"))};
}

// `{ name }` of a project or a cycle.
std::optional<QString> namedEntity(const Json::Reader& r, const QString& key) {
  // There are two levels of absence: without the entity the outer optional is empty, and with an
  // entity that has no name the inner one is. Both come back as nullopt, so the caller cannot tell
  // them apart.
  const auto name = r.optDecode(key, [](const QJsonValue& v, const QString& p) {
    return Json::Reader(v, p).optString(QStringLiteral("name"));
  });
  return name ? *name : std::nullopt;
}

// The display name when present, even empty; else the name.
std::optional<QString> personName(const std::optional<LinearUser>& person) {
  if (!person) return std::nullopt;
  return person->displayName ? person->displayName : person->name;
}

template <class T>
QList<T> orEmpty(const std::optional<QList<T>>& list) {
  return list.value_or(QList<T>());
}

}  // namespace

LinearIssueNode LinearIssueNode::decode(const QJsonValue& value, const QString& path, const QTimeZone& zone) {
  const Json::Reader r(value, path);
  // Dates go through decodeGraphQL here, not through the decodeBackend that LinearIssue::decode
  // uses.
  const auto date = [&](const QJsonValue& v, const QString& p) {
    return LinearDate::decodeGraphQL(v, p, zone);
  };
  const auto comment = [&](const QJsonValue& v, const QString& p) {
    const Json::Reader c(v, p);
    // A comment needs only its id; a missing body, date or user does not fail the issue.
    return LinearCommentNode{c.string(QStringLiteral("id")), c.optString(QStringLiteral("body")),
                             c.optDecode(QStringLiteral("createdAt"), date),
                             c.optDecode(QStringLiteral("user"), decodeUser)};
  };
  return {r.string(QStringLiteral("id")),
          r.string(QStringLiteral("identifier")),
          r.string(QStringLiteral("title")),
          r.optString(QStringLiteral("description")),
          r.optDecode(QStringLiteral("url"), Json::toUrl),
          r.optInteger(QStringLiteral("priority")),
          r.optDecode(QStringLiteral("updatedAt"), date),
          r.optDecode(QStringLiteral("dueDate"), date),
          r.optDecode(QStringLiteral("state"), decodeState),
          r.optDecode(QStringLiteral("team"), decodeTeam),
          r.optDecode(QStringLiteral("assignee"), decodeUser),
          r.optDecode(QStringLiteral("creator"), decodeUser),
          namedEntity(r, QStringLiteral("project")),
          namedEntity(r, QStringLiteral("cycle")),
          LinearGraphQL::optConnection(r, QStringLiteral("labels"), element<LinearIssueLabel>),
          LinearGraphQL::optConnection(r, QStringLiteral("attachments"), element<LinearIssueAttachment>),
          LinearGraphQL::optConnection(r, QStringLiteral("comments"), comment)};
}

LinearIssue LinearIssueNode::issue() const {
  QList<LinearIssueComment> issueComments;
  for (const LinearCommentNode& c : orEmpty(comments)) {
    // A comment's author is the user's name alone, without the preference for the display name
    // that personName applies to assignee and creator. A user with only a display name leaves the
    // comment without an author.
    issueComments.append(
        {c.id, c.body.value_or(QString()), c.user ? c.user->name : std::nullopt, c.createdAt});
  }
  // Taking a pointer to member lets one lambda serve fields of different types. Without a state or
  // team every such field is nullopt, which orEmpty turns into an empty list for the team's states
  // and members.
  const auto fromState = [&](auto field) { return state ? (*state).*field : std::nullopt; };
  const auto fromTeam = [&](auto field) { return team ? (*team).*field : std::nullopt; };
  // Follows the field order of LinearIssue, as values are matched by position. The workflow states
  // are sorted here, which gives LinearIssue the order by position that it promises.
  return {id,
          identifier,
          title,
          description,
          url,
          fromTeam(&LinearTeam::id),
          fromTeam(&LinearTeam::name),
          fromState(&LinearState::id),
          fromState(&LinearState::name),
          fromState(&LinearState::type),
          priority.value_or(0),
          assignee ? assignee->id : std::nullopt,
          personName(assignee),
          personName(creator),
          creator ? creator->email : std::nullopt,
          projectName,
          cycleName,
          orEmpty(labels),
          orEmpty(attachments),
          issueComments,
          LinearWorkflowState::sortedByPosition(orEmpty(fromTeam(&LinearTeam::states))),
          orEmpty(fromTeam(&LinearTeam::members)),
          updatedAt,
          dueDate};
}
