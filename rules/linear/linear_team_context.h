#pragma once
// One Linear team, as far as recognising the user among its members needs.

#include <QList>
#include <QString>

#include "rules/linear/linear_team_member.h"

struct LinearTeamContext {
  QString id;
  QString name;
  QList<LinearTeamMember> members;

  bool operator==(const LinearTeamContext&) const = default;
};
