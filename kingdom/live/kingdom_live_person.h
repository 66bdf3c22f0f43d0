#pragma once
// A Linear colleague walking near the ticket buildings: who they are, the
// open tickets they carry (split by team), the forge column their work sits
// in, the sprite they wear, and the delivery they announce, if any.
// Identified by `id`: a Linear member id, or "unassigned".

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "rules/linear/linear_issue.h"

struct KingdomLivePerson {
  QString id;
  QString name;
  qint64 issueCount = 0;  // open tickets plus the latest delivery's count
  qint64 inProgressCount = 0;
  QMap<QString, qint64> teamBreakdown;  // delivered tickets included
  QList<LinearIssue> issues;            // most recently updated first
  QString forgeColumnID;                // "backlog", "active", "review" or "done"
  std::optional<QString> email;
  std::optional<QString> spriteAssetName;
  bool isCurrentUser = false;
  QStringList teams;                // the user's Linear teams that list the person among their members
  std::optional<QString> speechID;  // the delivery announcement spoken
  std::optional<QString> speechText;

  bool operator==(const KingdomLivePerson&) const = default;
};
