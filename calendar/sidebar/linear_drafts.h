#pragma once
// The two questions a Linear ticket's move can raise, held by the week
// screen while their sheet shows: a block of work to plan (after entering a
// state of work in progress, or from the row's menu) and the reviewer to
// pick (after leaving work in progress for review). Each draft has a fresh
// id, so a new one presents its sheet anew.

#include <QDateTime>
#include <QUuid>

#include "rules/linear/linear_issue.h"
#include "rules/linear/linear_workflow_state.h"

struct LinearWorkBlockDraft {
  QUuid id;
  LinearIssue issue;
  LinearWorkflowState state;  // the state just entered, or the ticket's own
  QDateTime suggestedStart;
  qint64 suggestedDuration = 60;  // minutes
  bool operator==(const LinearWorkBlockDraft&) const = default;
};

struct LinearReviewAssignDraft {
  QUuid id;
  LinearIssue issue;  // as the store lists it after the move
  LinearWorkflowState state;
  bool operator==(const LinearReviewAssignDraft&) const = default;
};
