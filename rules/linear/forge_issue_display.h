#pragma once
// Which copy of a Linear issue the ticket screens show. They know an issue
// from the lists the Linear store publishes (the live copy, maybe without
// its detail lists) and from their own cache of issues fetched one by one in
// full; these rules pick what to display, tell whether the detail is still
// to be fetched, and whether there is anything to read.

#include <optional>

#include "rules/linear/linear_issue.h"

namespace ForgeIssueDisplayResolver {

// Neither: none. One: that one, unchanged. Both: the live one unchanged when
// it carries its detail, else the live one completed from the cached one
// (the two are taken to be copies of one issue; nothing compares them).
std::optional<LinearIssue> resolvedIssue(const std::optional<LinearIssue>& liveIssue,
                                         const std::optional<LinearIssue>& cachedIssue);

// Whether any of the five detail lists (labels, attachments, comments,
// workflow states, team members) holds something.
bool hasForgeLoadedDetail(const LinearIssue& issue);

// `issue` with its gaps filled from `other`: the identity, title and
// priority always its own; each optional value its own when present (a
// present empty description included), else the other's; each detail list
// its own when not empty, else the other's, whole.
LinearIssue mergingForgeDetail(const LinearIssue& issue, const LinearIssue& other);

// A description that is not only white space and line ends, an attachment
// or a comment. Labels, states and members do not count.
bool hasForgeReadableContent(const LinearIssue& issue);

}  // namespace ForgeIssueDisplayResolver
