#pragma once
// What one refresh keeps of the issues read from the user's teams.

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "rules/linear/linear_fetch_result.h"
#include "rules/linear/linear_issue_node.h"

namespace LinearIssueSelection {

inline constexpr qsizetype kOpenCap = 120;
inline constexpr qsizetype kRecentDoneCap = 80;
inline constexpr qsizetype kTeamCap = 400;
inline constexpr qint64 kRecentDoneWindowSeconds = 14 * 24 * 3600;

// Done when the state's type is exactly "completed", "canceled" or
// "cancelled", or its folded name contains "done", "termine", "livre",
// "resolved", "closed", "canceled", "cancelled" or "annule". Without a
// state, never.
bool isDone(const LinearIssueNode& node);

// From the nodes in the order they were read (team after team, page after
// page): the viewer's open issues, the viewer's done issues updated within 14
// days of now (bound included) or undated, and every open issue. In each list
// an id counts once with the record met last, newest `updatedAt` first,
// undated last; ties keep the order in which the id was first met. Only the
// kept records are turned into issues.
LinearFetchResult select(const QList<LinearIssueNode>& nodes, const QString& viewerID,
                         const std::optional<QString>& viewerName, const QDateTime& now);

}  // namespace LinearIssueSelection
