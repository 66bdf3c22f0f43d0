/*
 * Turns a project into a JSON object and back; the reader fills the struct by position, so its
 * values follow the field order.
 */
#include "rules/linear/linear_project.h"

QJsonValue toJson(const LinearProject& project) {
  return Json::Writer()
      .set(QStringLiteral("id"), project.id)
      .set(QStringLiteral("name"), project.name)
      .object();
}

template <>
LinearProject fromJson<LinearProject>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.string(QStringLiteral("id")), r.string(QStringLiteral("name"))};
}
