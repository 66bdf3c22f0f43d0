#pragma once
// Everything the realm snapshot is built from, as plain values: the lists
// the stores publish, the territory overrides, the offers already seen,
// guild membership, who the user is, and the moment and zone of the build.
// collect() reads them from the stores; tests and benchmarks fill them.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "data/kingdom_actor_identity.h"
#include "platform/event_store/store_calendar.h"
#include "rules/calendar/calendar_set.h"
#include "rules/calendar/integration_calendar_source.h"
#include "rules/calendar/integration_pipeline_item.h"
#include "rules/core/date_interval.h"
#include "rules/integrations/side_quest.h"
#include "rules/integrations/todoist_task.h"
#include "rules/integrations/vault_activity_event.h"
#include "rules/integrations/vault_profile.h"
#include "rules/integrations/vault_side_quest.h"
#include "rules/kingdom/kingdom_sources_read.h"
#include "rules/kingdom/territory_overrides.h"
#include "rules/linear/linear_issue.h"
#include "rules/linear/linear_team_context.h"
#include "rules/quest/day_event.h"
#include "rules/quest/event_table.h"
#include "rules/quest/quest.h"

class QuestStore;
class RemindersStore;
class VaultStore;
class LinearAuthStore;
class TodoistStore;
class IntegrationPipelineStore;

struct KingdomSnapshotSources {
  // The quest store's window.
  QList<Quest> quests;  // timed
  QList<Quest> allDayQuests;
  // The window's events by the quest store's own occurrence key
  // (QuestStore::occurrenceKey of the event's id and start).
  EventTable dayEvents;
  QList<StoreCalendar> eventCalendars;
  QSet<QString> hiddenCalendarIDs;
  QList<CalendarSet> calendarSets;
  std::optional<QString> activeSetID;
  // The quest store's status line while its window holds the invented demo
  // day instead of the user's events ("Agenda vide — aperçu (6 quêtes
  // démo)"); none while it shows the user's own agenda.
  std::optional<QString> demoLine;
  // What the calendars could not give the window (the folder that cannot be
  // read, files left out), as the quest store says it; none when all read.
  std::optional<QString> calendarNotice;

  // How far each source behind the lists below was read; nothing until told.
  KingdomSourcesRead read;
  // The days whose calendar quests the lists hold (the quest store's window
  // as published); a day outside it is still to be read, not free. None:
  // every quest there is, with no window to read.
  std::optional<DateInterval> questWindow;

  QList<IntegrationPipelineItem> pipelineItems;
  QList<IntegrationCalendarSource> pipelineCalendarSources;

  QList<SideQuest> reminders;  // open

  QList<VaultSideQuest> vaultTasks;
  QList<VaultProfile> vaultProfiles;
  std::optional<QString> vaultCreditProfileID;
  QList<VaultActivityEvent> vaultActivityEvents;

  QList<TodoistTask> todoistTasks;

  QList<LinearIssue> linearIssues;  // the user's
  QList<LinearIssue> linearTeamIssues;
  QList<LinearIssue> linearRecentDoneIssues;
  QList<LinearTeamContext> linearTeams;  // their members name the user's chosen member
  std::optional<QString> linearViewerName;

  TerritoryOverrides overrides;
  QSet<QString> seenOfferIDs;  // offers the contract board has shown
  bool guildMember = false;
  KingdomActorIdentity identity;

  QDateTime now;
  QTimeZone zone;

  // The same values, whatever the moment of each: the quests and day events
  // are the same when they share the store's lists (a reload publishes new
  // ones), every other list and value when equal.
  bool sameValues(const KingdomSnapshotSources& other) const;

  // The stores' published values as they are now.
  static KingdomSnapshotSources collect(const QuestStore& store, const RemindersStore& reminders,
                                        const VaultStore& vault, const LinearAuthStore& linear,
                                        const TodoistStore& todoist, const IntegrationPipelineStore& pipeline,
                                        const TerritoryOverrides& overrides,
                                        const QSet<QString>& seenOfferIDs, bool guildMember,
                                        const KingdomActorIdentity& identity, const QDateTime& now,
                                        const QTimeZone& zone);
};
