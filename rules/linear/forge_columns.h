#pragma once
// The four columns Linear tickets move through in the kingdom: "backlog"
// (not started), "active" (in progress), "review" (waiting for review or
// delivery) and "done" (completed or cancelled). The live map and the ticket
// forge place tickets and people with these same rules.
//
// State names are compared normalised: folded (case and accents off),
// trimmed of white space and line ends, lower case. State types as written,
// except where a rule says otherwise.

#include <QList>
#include <QString>
#include <optional>

#include "rules/linear/linear_issue.h"

namespace ForgeColumns {

inline const QString kBacklog = QStringLiteral("backlog");
inline const QString kActive = QStringLiteral("active");
inline const QString kReview = QStringLiteral("review");
inline const QString kDone = QStringLiteral("done");

// Whether a ticket is still open: not completed, cancelled ("canceled" and
// "cancelled") nor a duplicate (by type in any letter case, or by the
// normalised state name "duplicate"). What the forge shows and every count
// of open tickets holds.
bool isOpenLinearIssue(const LinearIssue& issue);
// The open tickets, in their order.
QList<LinearIssue> forgeVisibleLinearIssues(const QList<LinearIssue>& issues);

// On a normalised name, case-sensitive: it holds "review", "revue",
// "validation", "waiting delivery" or "livraison".
bool isReviewLikeLinearStateName(const QString& normalizedName);

// A review-like state name wins over the type; else "started" is active,
// "completed" or "canceled" done, anything else (a "cancelled" with two l
// included) backlog.
QString ticketColumnID(const std::optional<QString>& stateName, const std::optional<QString>& stateType);
QString ticketColumnID(const LinearIssue& issue);

// The column holding most of the tickets; a tie goes to active, then review,
// then backlog, then done. An empty list is in the backlog.
QString dominantTicketColumnID(const QList<LinearIssue>& issues);

}  // namespace ForgeColumns
