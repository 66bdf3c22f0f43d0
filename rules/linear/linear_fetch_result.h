#pragma once
// The result of one refresh of the user's Linear issues.

#include <QList>
#include <QString>
#include <optional>

#include "rules/linear/linear_issue.h"

struct LinearFetchResult {
  std::optional<QString> viewerName;
  QList<LinearIssue> issues;            // open, assigned to the viewer, newest first, at most 120
  QList<LinearIssue> recentDoneIssues;  // done in the last 14 days (or undated), the viewer's, at most 80
  QList<LinearIssue> teamIssues;        // open, any assignee, newest first, at most 400
  std::optional<QString> workspaceID;   // backend route only
  std::optional<QString> workspaceName;

  bool operator==(const LinearFetchResult&) const = default;
};
