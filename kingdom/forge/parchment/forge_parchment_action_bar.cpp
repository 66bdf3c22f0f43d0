/*
 * Asks LinearStates for the offered states, from the ticket's own workflow states.
 */
#include "kingdom/forge/parchment/forge_parchment_action_bar.h"

#include "rules/linear/linear_states.h"

QList<LinearWorkflowState> ForgeParchmentActionBar::preferredStates() const {
  return LinearStates::preferredStates(issue().workflowStates);
}
