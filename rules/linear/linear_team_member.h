#pragma once
// A member of a Linear team: someone an issue can be assigned to.

#include <QJsonValue>
#include <QString>
#include <optional>

#include "rules/core/json.h"

struct LinearTeamMember {
  QString id;
  std::optional<QString> name;
  std::optional<QString> displayName;
  std::optional<QString> email;

  // How a menu or a match names the member: the display name, else the name,
  // else the e-mail (an empty one counts as given), else "Membre", shown as
  // it stands in every language.
  QString label() const;
  // How the member is named to the user: the full name when it is not
  // blank, else the display name (often a lower-case handle such as
  // "claire"), else the e-mail; none when all three are blank or absent.
  // The map, the people met and their directory name a colleague so.
  std::optional<QString> shownName() const;

  bool operator==(const LinearTeamMember&) const = default;
};

QJsonValue toJson(const LinearTeamMember& member);
template <>
LinearTeamMember fromJson<LinearTeamMember>(const QJsonValue& value, const QString& path);
