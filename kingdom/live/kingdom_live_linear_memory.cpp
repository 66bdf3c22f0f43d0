/*
 * Reduces a LinearIssue to the fields the live feed compares between reads, pairing the raw
 * comment count with a flag that tells whether that count means anything.
 */
#include "kingdom/live/kingdom_live_linear_memory.h"

#include "rules/linear/forge_issue_display.h"

KingdomLiveLinearMemory KingdomLiveLinearMemory::fromIssue(const LinearIssue& issue) {
  return {issue.id,         issue.identifier, issue.title,     issue.assigneeID,
          issue.assigneeName, issue.teamName, issue.stateID,   issue.stateName,
          issue.stateType,  qint64(issue.comments.size()), hasLoadedLinearComments(issue)};
}

bool hasLoadedLinearComments(const LinearIssue& issue) { return ForgeIssueDisplayResolver::hasForgeLoadedDetail(issue); }
