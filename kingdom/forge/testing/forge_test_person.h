#pragma once
// A Linear person of the forge's tests: named by their id, at the backlog,
// their tickets counted by team.

#include "kingdom/forge/kingdom_ticket_forge_model.h"

inline KingdomLivePerson forgeTestPerson(const char* id, QList<LinearIssue> issues, bool currentUser = false) {
  KingdomLivePerson made;
  made.id = QString::fromUtf8(id);
  made.name = made.id;
  made.isCurrentUser = currentUser;
  made.issueCount = issues.size();
  for (const LinearIssue& issue : issues) ++made.teamBreakdown[KingdomTicketForgeModel::teamKey(issue)];
  made.issues = std::move(issues);
  made.forgeColumnID = QStringLiteral("backlog");
  return made;
}
