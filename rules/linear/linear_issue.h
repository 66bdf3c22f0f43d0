#pragma once
// One Linear issue (a ticket), as every Linear screen reads it. Its JSON form
// is also the wire form of the backend's Linear answers.

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <QUrl>
#include <optional>

#include "rules/linear/linear_issue_attachment.h"
#include "rules/linear/linear_issue_comment.h"
#include "rules/linear/linear_issue_label.h"
#include "rules/linear/linear_team_member.h"
#include "rules/linear/linear_workflow_state.h"
#include "rules/quest/quest_display_title.h"
#include "rules/quest/rpg_mode.h"

struct LinearIssue {
  QString id;
  QString identifier;  // "ENG-42"
  QString title;
  std::optional<QString> description;  // Markdown; absent where it was not loaded
  std::optional<QUrl> url;
  std::optional<QString> teamID;
  std::optional<QString> teamName;
  std::optional<QString> stateID;
  std::optional<QString> stateName;
  std::optional<QString> stateType;
  qint64 priority = 0;
  std::optional<QString> assigneeID;
  std::optional<QString> assigneeName;
  std::optional<QString> creatorName;
  std::optional<QString> creatorEmail;
  std::optional<QString> projectName;
  std::optional<QString> cycleName;
  QList<LinearIssueLabel> labels;
  QList<LinearIssueAttachment> attachments;
  QList<LinearIssueComment> comments;
  QList<LinearWorkflowState> workflowStates;  // the states it can be moved to, by position
  QList<LinearTeamMember> teamMembers;        // the people it can be assigned to
  std::optional<QDateTime> updatedAt;         // UTC
  std::optional<QDateTime> dueDate;           // UTC

  bool operator==(const LinearIssue&) const = default;

  // The issue as a one-hour quest "linear:<id>" titled "<identifier> <title>",
  // starting at its due date, else now. Callers read the mode from the
  // "rpg_mode" preference (heroicPapa when it names no mode).
  QuestDisplayTitle questDisplayTitle(RPGMode mode, const QDateTime& now, const QTimeZone& zone) const;

  // The pictures: attachments that are pictures, then images and picture
  // links of the description, then of each comment; each URL once, where it
  // first came.
  QList<QUrl> imageURLs() const;
  // The attachments with a URL that are not pictures, in order.
  QList<LinearIssueAttachment> fileAttachments() const;

  // Strict: every list must be present (an empty array for none); dates in
  // the backend's forms, a bare day at midnight in zone.
  static LinearIssue decode(const QJsonValue& value, const QString& path, const QTimeZone& zone);
};

QJsonValue toJson(const LinearIssue& issue);
