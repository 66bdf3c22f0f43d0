#pragma once
// What the live feed remembers of one Linear ticket between two reads, to
// tell what changed.

#include <QString>
#include <optional>

#include "rules/linear/linear_issue.h"

struct KingdomLiveLinearMemory {
  QString id;
  QString identifier;
  QString title;
  std::optional<QString> assigneeID;
  std::optional<QString> assigneeName;
  std::optional<QString> teamName;
  std::optional<QString> stateID;
  std::optional<QString> stateName;
  std::optional<QString> stateType;
  qint64 commentCount = 0;
  // Whether the read carried the ticket's detail lists: without them the
  // comment count says nothing, rather than zero.
  bool commentsKnown = false;

  static KingdomLiveLinearMemory fromIssue(const LinearIssue& issue);
  bool operator==(const KingdomLiveLinearMemory&) const = default;
};

// A light read leaves the five detail lists (comments, workflow states, team
// members, labels, attachments) empty; any one of them filled means the
// detail was loaded.
bool hasLoadedLinearComments(const LinearIssue& issue);
