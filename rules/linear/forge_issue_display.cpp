/*
 * Chooses between the live and the cached copy of an issue, and completes the live one when its
 * detail lists are all empty. The choice rests on the loaded-detail test, and the merge goes field
 * by field through two small overloads, one for optional values and one for lists.
 */
#include "rules/linear/forge_issue_display.h"

#include "rules/core/text.h"

namespace ForgeIssueDisplayResolver {
namespace {

// Absence is the only gap here: a present value stays, even an empty string or a zero.
template <class T>
void fill(std::optional<T>& mine, const std::optional<T>& theirs) {
  if (!mine) mine = theirs;
}

// The list overload, where empty counts as the gap. The other list replaces it whole, and no
// elements are combined.
template <class T>
void fill(QList<T>& mine, const QList<T>& theirs) {
  if (mine.isEmpty()) mine = theirs;
}

}  // namespace

std::optional<LinearIssue> resolvedIssue(const std::optional<LinearIssue>& liveIssue,
                                         const std::optional<LinearIssue>& cachedIssue) {
  if (!liveIssue) return cachedIssue;
  // One filled detail list is enough to skip the merge. A live copy with a single label is
  // returned as it is, even when the cached one has a description and comments.
  if (!cachedIssue || hasForgeLoadedDetail(*liveIssue)) return liveIssue;
  return mergingForgeDetail(*liveIssue, *cachedIssue);
}

bool hasForgeLoadedDetail(const LinearIssue& issue) {
  return !issue.labels.isEmpty() || !issue.attachments.isEmpty() || !issue.comments.isEmpty() ||
         !issue.workflowStates.isEmpty() || !issue.teamMembers.isEmpty();
}

// Fields are named one by one, so an optional or list field added to LinearIssue needs its own
// line here, or a gap in it is never filled from the other copy.
LinearIssue mergingForgeDetail(const LinearIssue& issue, const LinearIssue& other) {
  LinearIssue merged = issue;  // id, identifier, title and priority stay
  fill(merged.description, other.description);
  fill(merged.url, other.url);
  fill(merged.teamID, other.teamID);
  fill(merged.teamName, other.teamName);
  fill(merged.stateID, other.stateID);
  fill(merged.stateName, other.stateName);
  fill(merged.stateType, other.stateType);
  fill(merged.assigneeID, other.assigneeID);
  fill(merged.assigneeName, other.assigneeName);
  fill(merged.creatorName, other.creatorName);
  fill(merged.creatorEmail, other.creatorEmail);
  fill(merged.projectName, other.projectName);
  fill(merged.cycleName, other.cycleName);
  fill(merged.updatedAt, other.updatedAt);
  fill(merged.dueDate, other.dueDate);
  fill(merged.labels, other.labels);
  fill(merged.attachments, other.attachments);
  fill(merged.comments, other.comments);
  fill(merged.workflowStates, other.workflowStates);
  fill(merged.teamMembers, other.teamMembers);
  return merged;
}

bool hasForgeReadableContent(const LinearIssue& issue) {
  // The trimmed text serves the test alone; the description itself is left untouched.
  if (issue.description && !Text::trimWhitespaceAndNewlines(*issue.description).isEmpty()) return true;
  return !issue.attachments.isEmpty() || !issue.comments.isEmpty();
}

}  // namespace ForgeIssueDisplayResolver
