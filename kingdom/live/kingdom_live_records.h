#pragma once
// What the kingdom screens tell the live feed right after they changed
// something through the store that owns it: a ticket remembered before it
// moves, a ticket moved to done, a task, item, household task or reminder
// completed. The live store implements it; screens hold it, tests record it.

#include <QString>
#include <optional>

#include "rules/calendar/integration_pipeline_item.h"
#include "rules/integrations/side_quest.h"
#include "rules/integrations/todoist_task.h"
#include "rules/integrations/vault_profile.h"
#include "rules/integrations/vault_side_quest.h"
#include "rules/linear/linear_issue.h"

class KingdomLiveRecords {
 public:
  virtual ~KingdomLiveRecords() = default;
  virtual void rememberLinearIssue(const LinearIssue& issue) = 0;
  // A missing state name or type is the issue's own.
  virtual void recordLinearDone(const LinearIssue& issue, const std::optional<QString>& stateName,
                                const std::optional<QString>& stateType) = 0;
  virtual void recordTodoistCompletion(const TodoistTask& task) = 0;
  virtual void recordPipelineCompletion(const IntegrationPipelineItem& item) = 0;
  // The profile the vault credited with the task, if any.
  virtual void recordFamilyCompletion(const VaultSideQuest& task,
                                      const std::optional<VaultProfile>& profile) = 0;
  virtual void recordReminderCompletion(const SideQuest& reminder) = 0;
};
