#pragma once
// What falls due within the next 24 hours and concerns the user, from every
// source the kingdom reads, as the items of the deadlines realm. The builders
// take plain values, so that the realm's count and the realm itself build
// the same items.
//
// Each builder returns its items in deadline order: earlier due date first;
// equal dates by title in the locale's order, letter case ignored; the rest
// in the order the builder assembled them.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <optional>

#include "data/kingdom_actor_identity.h"
#include "kingdom/deadlines/kingdom_deadline_appointment_input.h"
#include "kingdom/deadlines/kingdom_deadline_item.h"
#include "rules/calendar/integration_pipeline_item.h"
#include "rules/integrations/side_quest.h"
#include "rules/integrations/todoist_task.h"
#include "rules/integrations/vault_profile.h"
#include "rules/integrations/vault_side_quest.h"
#include "rules/linear/linear_issue.h"
#include "rules/linear/linear_team_context.h"
#include "rules/quest/day_event.h"

struct KingdomRealmSnapshot;
struct KingdomDeadlinesSnapshot;

namespace KingdomDeadlinesResolver {

inline constexpr qint64 kWindowSeconds = 86'400;

// A date at or before now + 24 hours, however long overdue; no date is never due.
bool isDueWithinADay(const std::optional<QDateTime>& date, const QDateTime& now);

// The vault tasks that are the user's, in input order: those no household
// member claims, and those of the user's own profile (the declared one,
// else the credit profile). Without a profile only the unclaimed ones.
QList<VaultSideQuest> currentUserVaultTasks(const QList<VaultSideQuest>& tasks,
                                            const QList<VaultProfile>& profiles,
                                            const std::optional<QString>& creditProfileID,
                                            const KingdomActorIdentity& identity);

// The user's vault tasks, then the Todoist tasks assigned to nobody or to the
// user, then the pipeline tasks likewise, each due within a day. Nothing is
// merged across sources.
QList<KingdomDeadlineItem> taskItems(const QList<VaultSideQuest>& vaultTasks,
                                     const QList<TodoistTask>& todoistTasks,
                                     const QList<IntegrationPipelineItem>& pipelineTaskItems,
                                     const QList<VaultProfile>& profiles,
                                     const std::optional<QString>& creditProfileID,
                                     const KingdomActorIdentity& identity, const QDateTime& now,
                                     const QLocale& locale);

QList<KingdomDeadlineItem> reminderItems(const QList<SideQuest>& reminders, const QDateTime& now,
                                         const QLocale& locale);

// The user's tickets due within a day, but those of state type exactly
// "completed" or "canceled". A ticket without an assignee is nobody's.
QList<KingdomDeadlineItem> ticketItems(const QList<LinearIssue>& issues, const KingdomActorIdentity& identity,
                                       const std::optional<QString>& viewerName,
                                       const QHash<QString, QString>& linearMemberLabelByID,
                                       const QDateTime& now, const QLocale& locale);

// The user's timed appointments starting from now to now + 24 hours.
QList<KingdomDeadlineItem> appointmentItems(const QList<KingdomDeadlineAppointmentInput>& inputs,
                                            const KingdomActorIdentity& identity, const QDateTime& now,
                                            const QLocale& locale);

// No event, no attendee address or no alias of the user's: theirs; else one
// of the aliases must be among the attendees, compared normalised.
bool isCurrentUserAppointment(const std::optional<DayEvent>& event, const KingdomActorIdentity& identity);

// Each member's label by id, from the issues' members, then the teams'; a
// later member of one id replaces the earlier, so a team's label wins.
QHash<QString, QString> linearMemberLabelByID(const QList<LinearIssue>& issues,
                                              const QList<LinearTeamContext>& teams);

// The four sections, in kind order, from the realm snapshot's sources: its
// deadline quests become appointments with the day event and calendar title
// filed under their occurrence key. The member labels come from the Linear
// store's issues and teams.
KingdomDeadlinesSnapshot resolve(const KingdomRealmSnapshot& snapshot, const QList<VaultProfile>& profiles,
                                 const std::optional<QString>& creditProfileID,
                                 const QList<LinearIssue>& linearIssues, const QList<LinearTeamContext>& teams,
                                 const std::optional<QString>& viewerName, const KingdomActorIdentity& identity,
                                 const QDateTime& now, const QLocale& locale);

}  // namespace KingdomDeadlinesResolver
