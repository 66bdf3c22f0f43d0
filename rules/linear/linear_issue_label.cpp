/*
 * Converts a label to and from JSON under the same three keys; id and name are required, while the
 * colour is optional and handled as plain text, without a check of its form.
 */
#include "rules/linear/linear_issue_label.h"

#include "rules/linear/linear_json.h"

QJsonValue toJson(const LinearIssueLabel& label) {
  return Json::Writer()
      .set(QStringLiteral("id"), label.id)
      .set(QStringLiteral("name"), label.name)
      .setOptional(QStringLiteral("color"), label.color, LinearJson::text)
      .object();
}

template <>
LinearIssueLabel fromJson<LinearIssueLabel>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.string(QStringLiteral("id")), r.string(QStringLiteral("name")),
          r.optString(QStringLiteral("color"))};
}
