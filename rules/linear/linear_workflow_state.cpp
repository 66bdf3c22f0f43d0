/*
 * Sorts workflow states by position and converts single states to JSON and back. The sort works on
 * its own copy of the list and hands that back, leaving the caller's order alone.
 */
#include "rules/linear/linear_workflow_state.h"

#include <algorithm>

#include "rules/linear/linear_json.h"

QList<LinearWorkflowState> LinearWorkflowState::sortedByPosition(QList<LinearWorkflowState> states) {
  std::stable_sort(states.begin(), states.end(),
                   [](const LinearWorkflowState& a, const LinearWorkflowState& b) {
                     // The 0 serves the comparison only: positions 2, none and -1 come out as -1,
                     // none, 2.
                     return a.position.value_or(0) < b.position.value_or(0);
                   });
  return states;
}

QJsonValue toJson(const LinearWorkflowState& state) {
  return Json::Writer()
      .set(QStringLiteral("id"), state.id)
      .set(QStringLiteral("name"), state.name)
      .setOptional(QStringLiteral("type"), state.type, LinearJson::text)
      .setOptional(QStringLiteral("position"), state.position, Json::fromDouble)
      .object();
}

template <>
LinearWorkflowState fromJson<LinearWorkflowState>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.string(QStringLiteral("id")), r.string(QStringLiteral("name")),
          r.optString(QStringLiteral("type")), r.optNumber(QStringLiteral("position"))};
}
