#pragma once
// The issue record of every answer of Linear's GraphQL endpoint, and its
// parts. Decode-only and strict: a required member missing or null, a wrong
// type, an unreadable date or URL (even in an optional member) fails the
// whole answer at its key path; lists are never filtered. Each document
// selects a different part of it, so what a document leaves out is absent.
//
// The element records of its lists carry the same fields, with the same
// rules, as the model's labels, attachments, workflow states and members, so
// those records are read directly.

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <QUrl>
#include <optional>

#include "rules/linear/linear_issue.h"

struct LinearState {
  std::optional<QString> id;
  std::optional<QString> name;
  std::optional<QString> type;
};

// The owning team; its states and members come only with an issue's detail.
struct LinearTeam {
  std::optional<QString> id;
  std::optional<QString> name;
  std::optional<QList<LinearWorkflowState>> states;  // `states { nodes }`
  std::optional<QList<LinearTeamMember>> members;    // `members { nodes }`
};

struct LinearUser {
  std::optional<QString> id;
  std::optional<QString> name;
  std::optional<QString> displayName;
  std::optional<QString> email;
};

struct LinearCommentNode {
  QString id;
  std::optional<QString> body;
  std::optional<QDateTime> createdAt;
  std::optional<LinearUser> user;
};

struct LinearIssueNode {
  QString id;
  QString identifier;
  QString title;
  std::optional<QString> description;
  std::optional<QUrl> url;
  std::optional<qint64> priority;
  std::optional<QDateTime> updatedAt;
  std::optional<QDateTime> dueDate;
  std::optional<LinearState> state;
  std::optional<LinearTeam> team;
  std::optional<LinearUser> assignee;
  std::optional<LinearUser> creator;
  std::optional<QString> projectName;  // `project { name }`: absent without a project or its name
  std::optional<QString> cycleName;    // `cycle { name }`: likewise
  std::optional<QList<LinearIssueLabel>> labels;
  std::optional<QList<LinearIssueAttachment>> attachments;
  std::optional<QList<LinearCommentNode>> comments;

  // Dates by the GraphQL rule of LinearDate, a bare day at midnight in zone.
  static LinearIssueNode decode(const QJsonValue& value, const QString& path, const QTimeZone& zone);

  // The model's issue: absent lists become empty ones, priority 0 when
  // absent, a person's display name (even empty) before their name, a
  // comment's author by name only, the team's states by position.
  LinearIssue issue() const;
};

namespace LinearGraphQL {

// The `nodes` array of a connection member ({"nodes": [...]}), each element
// read by `element`. `connection` requires the member; with `optConnection` an
// absent or null member gives nothing, but a present one still needs `nodes`.
template <class F>
auto connection(const Json::Reader& r, const QString& key, F&& element) {
  return r.decode(key, [&](const QJsonValue& v, const QString& p) {
    return Json::Reader(v, p).list(QStringLiteral("nodes"), element);
  });
}
template <class F>
auto optConnection(const Json::Reader& r, const QString& key, F&& element) {
  return r.optDecode(key, [&](const QJsonValue& v, const QString& p) {
    return Json::Reader(v, p).list(QStringLiteral("nodes"), element);
  });
}

// fromJson<T> as an element reader.
template <class T>
T element(const QJsonValue& value, const QString& path) {
  return fromJson<T>(value, path);
}

}  // namespace LinearGraphQL
