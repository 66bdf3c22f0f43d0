/*
 * Gives a workspace a label to show and converts it to JSON and back. Reading needs a time zone
 * for the connection date, which is why it is a separate decode function and not a fromJson like
 * that of the other records.
 */
#include "rules/linear/linear_workspace.h"

#include "rules/core/json.h"
#include "rules/core/text.h"
#include "rules/linear/linear_date.h"
#include "rules/linear/linear_json.h"

QString LinearWorkspace::label() const {
  // An absent name and a blank one end the same way, with the id as the label.
  const QString trimmed = Text::trimWhitespaceAndNewlines(name.value_or(QString()));
  return trimmed.isEmpty() ? id : trimmed;
}

LinearWorkspace LinearWorkspace::decode(const QJsonValue& value, const QString& path, const QTimeZone& zone) {
  const Json::Reader r(value, path);
  // Binds the zone, as the reader passes a decoder just the value and its path.
  const auto date = [&](const QJsonValue& v, const QString& p) {
    return LinearDate::decodeBackend(v, p, zone);
  };
  return {r.string(QStringLiteral("id")), r.optString(QStringLiteral("name")),
          r.optString(QStringLiteral("viewerName")), r.optDecode(QStringLiteral("connectedAt"), date),
          r.optBoolean(QStringLiteral("selected"))};
}

QJsonValue toJson(const LinearWorkspace& workspace) {
  return Json::Writer()
      .set(QStringLiteral("id"), workspace.id)
      .setOptional(QStringLiteral("name"), workspace.name, LinearJson::text)
      .setOptional(QStringLiteral("viewerName"), workspace.viewerName, LinearJson::text)
      .setOptional(QStringLiteral("connectedAt"), workspace.connectedAt, LinearDate::encode)
      .setOptional(QStringLiteral("selected"), workspace.selected, [](bool b) { return QJsonValue(b); })
      .object();
}
