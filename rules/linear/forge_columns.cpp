/*
 * Sorts Linear tickets into open or closed and into the kingdom's columns, using the state's name
 * and type. The dominant column is a vote: each ticket is placed by the single-ticket rule and the
 * columns are then compared by count.
 */
#include "rules/linear/forge_columns.h"

#include "rules/core/text.h"

namespace ForgeColumns {
namespace {

// An absent name becomes an empty one, which matches none of the names tested here.
QString normalizedStateName(const std::optional<QString>& stateName) {
  return Text::lowercased(Text::trimWhitespaceAndNewlines(Text::fold(stateName.value_or(QString()))));
}

}  // namespace

bool isOpenLinearIssue(const LinearIssue& issue) {
  if (issue.stateType) {
    const QString type = Text::lowercased(*issue.stateType);
    for (const char* closed : {"completed", "canceled", "cancelled", "duplicate"})
      if (type == QLatin1String(closed)) return false;
  }
  // Reached with an open type or with none, so an "unstarted" ticket named " Duplicate " is closed
  // too.
  return normalizedStateName(issue.stateName) != QLatin1String("duplicate");
}

QList<LinearIssue> forgeVisibleLinearIssues(const QList<LinearIssue>& issues) {
  QList<LinearIssue> visible;
  for (const LinearIssue& issue : issues)
    if (isOpenLinearIssue(issue)) visible.append(issue);
  return visible;
}

bool isReviewLikeLinearStateName(const QString& normalizedName) {
  // Matching is by substring: "pret pour livraison" is review-like, "livree" is not.
  for (const char* part : {"review", "revue", "validation", "waiting delivery", "livraison"})
    if (normalizedName.contains(QLatin1String(part))) return true;
  return false;
}

QString ticketColumnID(const std::optional<QString>& stateName, const std::optional<QString>& stateType) {
  // The name has to be tested before the type, or a "completed" ticket in "Validation OK" would
  // land in done instead of review.
  if (isReviewLikeLinearStateName(normalizedStateName(stateName))) return kReview;
  const QString type = stateType.value_or(QString());
  if (type == QLatin1String("started")) return kActive;
  if (type == QLatin1String("completed") || type == QLatin1String("canceled")) return kDone;
  return kBacklog;
}

QString ticketColumnID(const LinearIssue& issue) { return ticketColumnID(issue.stateName, issue.stateType); }

QString dominantTicketColumnID(const QList<LinearIssue>& issues) {
  if (issues.isEmpty()) return kBacklog;
  // In the order that wins a tie of counts.
  const QString columns[] = {kActive, kReview, kBacklog, kDone};
  int counts[4] = {0, 0, 0, 0};
  for (const LinearIssue& issue : issues) {
    const QString column = ticketColumnID(issue);
    for (int i = 0; i < 4; ++i)
      if (columns[i] == column) ++counts[i];
  }
  int best = 0;
  for (int i = 1; i < 4; ++i) {
    // The strict comparison keeps the earlier column on a tie: 2 active and 2 backlog give counts
    // 2, 0, 2, 0, and best stays at 0, active.
    if (counts[i] > counts[best]) best = i;
  }
  return columns[best];
}

}  // namespace ForgeColumns
