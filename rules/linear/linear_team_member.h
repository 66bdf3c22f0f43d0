#pragma once
// A member of a Linear team: someone an issue can be assigned to.

#include <QString>
#include <optional>

struct LinearTeamMember {
  QString id;
  std::optional<QString> name;
  std::optional<QString> displayName;
  std::optional<QString> email;

  bool operator==(const LinearTeamMember&) const = default;
};
