#pragma once
// A Todoist or pipeline task prepared as a calendar block: the new event the
// editor opens with, titled with the task's quest name, whose notes begin
// with the metadata block that ties the event to its task, then a readable
// summary of the task. Nothing is written until the user saves the editor.

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <QUuid>

#include "rules/calendar/integration_pipeline_item.h"
#include "rules/calendar/parsed_event.h"
#include "rules/integrations/todoist_task.h"
#include "rules/linear/linear_issue.h"
#include "rules/quest/rpg_mode.h"

namespace TimeBlock {

// A block identifier in its upper-case standard form.
QString blockID(const QUuid& uuid);

// The task's link: its own URL, else its page on the Todoist web site.
QString todoistLink(const TodoistTask& task);

// Blocks joined by a blank line: the metadata block, "Todoist: <title>",
// "Lien: <link>", the details present, the trimmed description.
QString todoistNotes(const TodoistTask& task, const QString& blockID);
// The same for a pipeline task, without a block identifier; no "Lien: "
// line without a URL.
QString integrationNotes(const IntegrationPipelineItem& item);

// The event for `durationMin` minutes from the next half hour after `now`:
// a 10-minute reminder, not all day, no calendar proposed.
// The same for a Linear ticket: "Linear: <identifier>", "Titre source: ",
// its link, details, description, the first three comments and the
// screenshots.
QString linearNotes(const LinearIssue& issue, const QString& blockID);

ParsedEvent todoist(const TodoistTask& task, qint64 durationMin, const QDateTime& now, const QTimeZone& zone,
                    RPGMode mode, const QString& blockID);
ParsedEvent integration(const IntegrationPipelineItem& item, qint64 durationMin, const QDateTime& now,
                        const QTimeZone& zone, RPGMode mode);

// A Linear ticket's block at `start` (the planner's choice, or the next half
// hour for a quick block).
ParsedEvent linear(const LinearIssue& issue, const QDateTime& start, qint64 durationMin,
                   const QTimeZone& zone, RPGMode mode, const QString& blockID);

}  // namespace TimeBlock
