/*
 * Picks a name for a team member from three optional fields and converts the member to JSON and
 * back. The two naming methods differ in both order and strictness.
 */
#include "rules/linear/linear_team_member.h"

#include "rules/core/text.h"
#include "rules/linear/linear_json.h"

QString LinearTeamMember::label() const {
  // Only absence moves on to the next field: a display name of "" is returned even when a name
  // exists.
  for (const auto& text : {displayName, name, email}) {
    if (text) return *text;
  }
  return QStringLiteral("Membre");
}

std::optional<QString> LinearTeamMember::shownName() const {
  for (const auto& text : {name, displayName, email}) {
    // A name of "  " falls through to the display name; the chosen text is returned trimmed.
    if (text && !Text::trimWhitespaceAndNewlines(*text).isEmpty()) return Text::trimWhitespaceAndNewlines(*text);
  }
  return std::nullopt;
}

QJsonValue toJson(const LinearTeamMember& member) {
  return Json::Writer()
      .set(QStringLiteral("id"), member.id)
      .setOptional(QStringLiteral("name"), member.name, LinearJson::text)
      .setOptional(QStringLiteral("displayName"), member.displayName, LinearJson::text)
      .setOptional(QStringLiteral("email"), member.email, LinearJson::text)
      .object();
}

template <>
LinearTeamMember fromJson<LinearTeamMember>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.string(QStringLiteral("id")), r.optString(QStringLiteral("name")),
          r.optString(QStringLiteral("displayName")), r.optString(QStringLiteral("email"))};
}
