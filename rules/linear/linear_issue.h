#pragma once
// A Linear issue, as far as recognising the user among its team needs.

#include <QList>
#include <QString>

#include "rules/linear/linear_team_member.h"

struct LinearIssue {
  QString id;
  QList<LinearTeamMember> teamMembers;  // the people the issue can be assigned to

  bool operator==(const LinearIssue&) const = default;
};
