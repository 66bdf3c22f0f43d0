/*
 * Carries a team with its nested lists to JSON and back. The nested records go through their own
 * conversions, so this code only pairs keys with fields. Both directions must use the same keys,
 * or a written value would not be found again.
 */
#include "rules/linear/linear_team_context.h"

#include "rules/linear/linear_json.h"

QJsonValue toJson(const LinearTeamContext& team) {
  return Json::Writer()
      .set(QStringLiteral("id"), team.id)
      .setOptional(QStringLiteral("key"), team.key, LinearJson::text)
      .set(QStringLiteral("name"), team.name)
      .setList(QStringLiteral("members"), team.members, LinearJson::record)
      .setList(QStringLiteral("workflowStates"), team.workflowStates, LinearJson::record)
      .setList(QStringLiteral("projects"), team.projects, LinearJson::record)
      .setList(QStringLiteral("labels"), team.labels, LinearJson::record)
      .object();
}

template <>
LinearTeamContext fromJson<LinearTeamContext>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  // Filled by position in the struct's field order; id and name are both strings, so swapping them
  // would still compile.
  return {r.string(QStringLiteral("id")),
          r.optString(QStringLiteral("key")),
          r.string(QStringLiteral("name")),
          r.listOf<LinearTeamMember>(QStringLiteral("members")),
          r.listOf<LinearWorkflowState>(QStringLiteral("workflowStates")),
          r.listOf<LinearProject>(QStringLiteral("projects")),
          r.listOf<LinearIssueLabel>(QStringLiteral("labels"))};
}
