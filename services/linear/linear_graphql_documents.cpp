/*
 * Holds the text of the GraphQL queries and mutations, each as a string built on first use and
 * returned by reference. The variable names after "$" must match the keys the client puts in its
 * variables, and the selected fields must cover what the decoders read. The two issue updates are
 * put together from their own head and one shared selection, so they read back the same fields.
 */
#include "services/linear/linear_graphql_documents.h"

namespace {

// What the two issue updates read back: the issue as the detail reads it,
// with its first five comments.
constexpr char kUpdatedIssue[] = R"(
    success
    issue {
      id
      identifier
      title
      description
      url
      priority
      updatedAt
      dueDate
      assignee { id name displayName email }
      creator { id name displayName email }
      project { name }
      cycle { name }
      labels { nodes { id name color } }
      attachments(first: 10) { nodes { id title url } }
      comments(first: 5) {
        nodes {
          id
          body
          createdAt
          user { name }
        }
      }
      state { id name type }
      team {
        id
        name
        states {
          nodes { id name type position }
        }
        members(first: 50) {
          nodes { id name displayName email }
        }
      }
    }
  }
})";

}  // namespace

namespace LinearGraphQLDocuments {

const QString& viewer() {
  // A function-local static is initialized once, even with several threads, and lives until the
  // program ends, so the returned reference stays valid for callers.
  static const QString text = QStringLiteral(R"(query KelvaraLinearViewer {
  viewer {
    id
    name
  }
})");
  return text;
}

// The number of teams is a required variable, filled from the client's kTeamFirst, which also cuts
// the list after decoding.
const QString& issueTeams() {
  static const QString text = QStringLiteral(R"(query KelvaraLinearIssueTeams($teamFirst: Int!) {
  viewer {
    id
    name
    organization {
      teams(first: $teamFirst) {
        nodes {
          id
          name
        }
      }
    }
  }
})");
  return text;
}

// $after has no "!", so the first page may leave it out, while the team and the page size are
// required. The page information is what lets the client ask for the next page.
const QString& teamOpenIssues() {
  static const QString text = QStringLiteral(
      R"(query KelvaraLinearTeamOpenIssues($teamID: String!, $issueFirst: Int!, $after: String) {
  team(id: $teamID) {
    issues(first: $issueFirst, after: $after) {
      nodes {
        id
        identifier
        title
        url
        priority
        updatedAt
        dueDate
        assignee { id name displayName email }
        state { id name type }
        team { id name }
      }
      pageInfo { hasNextPage endCursor }
    }
  }
})");
  return text;
}

// Takes no variables: the limits are written in the text, so the 10 teams here do not follow a
// change of kTeamFirst.
const QString& teams() {
  static const QString text = QStringLiteral(R"(query KelvaraLinearTeams {
  viewer {
    organization {
      teams(first: 10) {
        nodes {
          id
          key
          name
          members(first: 30) { nodes { id name displayName email } }
          states { nodes { id name type position } }
          projects(first: 15) { nodes { id name } }
          labels(first: 20) { nodes { id name color } }
        }
      }
    }
  }
})");
  return text;
}

// Selects the same fields as the updates' shared selection but ten comments instead of five, so an
// issue returned by an update can carry fewer comments than the one read here.
const QString& issueDetail() {
  static const QString text = QStringLiteral(R"(query KelvaraLinearIssueDetail($id: String!) {
  issue(id: $id) {
    id
    identifier
    title
    description
    url
    priority
    updatedAt
    dueDate
    assignee { id name displayName email }
    creator { id name displayName email }
    project { name }
    cycle { name }
    labels { nodes { id name color } }
    attachments(first: 10) { nodes { id title url } }
    comments(first: 10) {
      nodes {
        id
        body
        createdAt
        user { name }
      }
    }
    state { id name type }
    team {
      id
      name
      states {
        nodes { id name type position }
      }
      members(first: 50) {
        nodes { id name displayName email }
      }
    }
  }
})");
  return text;
}

// The head leaves two braces open, the mutation's and issueUpdate's, and the shared selection
// closes both. A brace added or removed on one side must be matched on the other.
const QString& updateIssueState() {
  static const QString text = QStringLiteral(
                                  "mutation KelvaraUpdateIssueState($id: String!, $stateID: String!) {\n"
                                  "  issueUpdate(id: $id, input: { stateId: $stateID }) {") +
                              QString::fromUtf8(kUpdatedIssue);
  return text;
}

// $assigneeID is nullable, unlike $stateID in the state change, because an explicit null is how
// the client clears the assignee.
const QString& updateIssueAssignee() {
  static const QString text = QStringLiteral(
                                  "mutation KelvaraUpdateIssueAssignee($id: String!, $assigneeID: String) {\n"
                                  "  issueUpdate(id: $id, input: { assigneeId: $assigneeID }) {") +
                              QString::fromUtf8(kUpdatedIssue);
  return text;
}

// The whole input travels as one variable, so its member names are the schema's own, issueId and
// body, and the comment text is never pasted into the document.
const QString& createComment() {
  static const QString text = QStringLiteral(R"(mutation KelvaraCreateComment($input: CommentCreateInput!) {
  commentCreate(input: $input) {
    success
  }
})");
  return text;
}

}  // namespace LinearGraphQLDocuments
