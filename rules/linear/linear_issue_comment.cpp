/*
 * Converts one issue comment to and from JSON; id and body are required, author and date are
 * optional.
 */
#include "rules/linear/linear_issue_comment.h"

#include "rules/core/json.h"
#include "rules/linear/linear_date.h"
#include "rules/linear/linear_json.h"

LinearIssueComment LinearIssueComment::decode(const QJsonValue& value, const QString& path,
                                              const QTimeZone& zone) {
  const Json::Reader r(value, path);
  // Brings in the zone, which the reader does not hand to its callbacks.
  const auto date = [&](const QJsonValue& v, const QString& p) {
    return LinearDate::decodeBackend(v, p, zone);
  };
  // Matched to the fields by position: id and body are both QString, so swapping them would still
  // compile.
  return {r.string(QStringLiteral("id")), r.string(QStringLiteral("body")),
          r.optString(QStringLiteral("authorName")), r.optDecode(QStringLiteral("createdAt"), date)};
}

QJsonValue toJson(const LinearIssueComment& comment) {
  return Json::Writer()
      .set(QStringLiteral("id"), comment.id)
      .set(QStringLiteral("body"), comment.body)
      .setOptional(QStringLiteral("authorName"), comment.authorName, LinearJson::text)
      .setOptional(QStringLiteral("createdAt"), comment.createdAt, LinearDate::encode)
      .object();
}
