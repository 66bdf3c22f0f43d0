#pragma once
// The eight fixed GraphQL documents the app sends to Linear: lines joined by
// a single line feed, two spaces per level, no line feed after the last brace.
// Each operation name starts with "Kelvara".

#include <QString>

namespace LinearGraphQLDocuments {

// The viewer alone: checks a credential.
const QString& viewer();
// The viewer and the first `$teamFirst` teams of the workspace.
const QString& issueTeams();
// One page of `$issueFirst` issues of team `$teamID` after cursor `$after`.
const QString& teamOpenIssues();
// The first 10 teams with their members, states, projects and labels.
const QString& teams();
// Issue `$id` in full.
const QString& issueDetail();
// Moves issue `$id` to state `$stateID`; answers the issue as it now is.
const QString& updateIssueState();
// Sets (or, with null, clears) the assignee `$assigneeID` of issue `$id`.
const QString& updateIssueAssignee();
// Adds a comment (`$input`: issueId and body).
const QString& createComment();

}  // namespace LinearGraphQLDocuments
