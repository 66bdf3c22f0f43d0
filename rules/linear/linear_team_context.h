#pragma once
// One Linear team with what the issue actions need: who can be assigned,
// where an issue can be moved, and its projects and labels.

#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

#include "rules/core/json.h"
#include "rules/linear/linear_issue_label.h"
#include "rules/linear/linear_project.h"
#include "rules/linear/linear_team_member.h"
#include "rules/linear/linear_workflow_state.h"

struct LinearTeamContext {
  QString id;
  std::optional<QString> key;  // the team's short code
  QString name;
  QList<LinearTeamMember> members;
  QList<LinearWorkflowState> workflowStates;  // by position, as the producer gives them
  QList<LinearProject> projects;
  QList<LinearIssueLabel> labels;

  bool operator==(const LinearTeamContext&) const = default;
};

QJsonValue toJson(const LinearTeamContext& team);
template <>
LinearTeamContext fromJson<LinearTeamContext>(const QJsonValue& value, const QString& path);
