/*
 * Gathers the stores' published values into one plain struct and tells whether two such structs
 * hold the same data. collect() copies from the stores, works out how far each source was read,
 * and adds the kingdom's own state given by the caller. sameValues() then lets a caller compare an
 * earlier collection with a new one; it is cheap because unchanged lists usually still share their
 * storage.
 */
#include "kingdom/core/kingdom_snapshot_sources.h"

#include "data/quest_store.h"
#include "services/connections/todoist_store.h"
#include "services/linear/linear_auth_store.h"
#include "services/pipeline/integration_pipeline_store.h"
#include "services/reminders/reminders_store.h"
#include "services/vault/vault_store.h"

KingdomSnapshotSources KingdomSnapshotSources::collect(
    const QuestStore& store, const RemindersStore& reminders, const VaultStore& vault,
    const LinearAuthStore& linear, const TodoistStore& todoist, const IntegrationPipelineStore& pipeline,
    const TerritoryOverrides& overrides, const QSet<QString>& seenOfferIDs, bool guildMember,
    const KingdomActorIdentity& identity, const QDateTime& now, const QTimeZone& zone) {
  KingdomSnapshotSources sources;
  // sameValues() compares the quests and day events by shared storage alone, so these must be
  // taken as the store hands them out. Rebuilding or filtering a list here would make every
  // collection look different from the last.
  sources.quests = store.quests();
  sources.allDayQuests = store.allDayQuests();
  sources.dayEvents = store.rawEvents();
  sources.eventCalendars = store.displayCalendars();
  sources.hiddenCalendarIDs = store.hiddenCalendarIDs();
  sources.calendarSets = store.calendarSets();
  sources.activeSetID = store.activeSetID();
  // Left empty outside the demo day, so a status line about the user's own agenda never passes for
  // a demo notice.
  if (showsDemoDay(store.source())) sources.demoLine = store.statusLine();
  sources.calendarNotice = store.calendarNotice();
  sources.pipelineItems = pipeline.items();
  sources.pipelineCalendarSources = pipeline.calendarSources();
  sources.reminders = reminders.sideQuests();
  sources.vaultTasks = vault.sideQuests();
  sources.vaultProfiles = vault.profiles();
  sources.vaultCreditProfileID = vault.creditProfileId();
  sources.vaultActivityEvents = vault.activityEvents();
  sources.todoistTasks = todoist.tasks();
  sources.linearIssues = linear.issues();
  sources.linearTeamIssues = linear.teamIssues();
  sources.linearRecentDoneIssues = linear.recentDoneIssues();
  sources.linearTeams = linear.teams();
  sources.linearViewerName = linear.viewerName();
  // A window held elsewhere (the calendar browsed months away) does not hold today's events.
  const std::optional<DateInterval> window = store.publishedInterval();
  // Before the first window is published, no day is read yet.
  sources.questWindow = window.value_or(DateInterval{});
  const Instant at = Instant::fromDateTime(now);
  // The interval is half-open: a window from Monday 00:00 to Thursday 00:00 holds Monday 00:00 but
  // not Thursday 00:00. The check for a published window comes first, since the bounds can't be
  // read without one.
  const bool holdsToday = window && window->start <= at && at < window->end;
  // Without today in the window the calendar counts as still loading, even if the store has
  // finished reading some other period. The values are positional and share one type, so a swapped
  // pair would compile and report one source's state as another's.
  sources.read = {holdsToday ? store.windowReadState() : SourceReadState::loading,
                  reminders.readState(),
                  vault.readState(),
                  linear.readState(),
                  todoist.readState(),
                  pipeline.readState()};
  sources.overrides = overrides;
  sources.seenOfferIDs = seenOfferIDs;
  sources.guildMember = guildMember;
  sources.identity = identity;
  sources.now = now;
  sources.zone = zone;
  return sources;
}

// The moment `now` takes no part, so collections made at different times can still be equal.
bool KingdomSnapshotSources::sameValues(const KingdomSnapshotSources& other) const {
  // Shared lists are equal without a look at their items.
  const auto same = [](const auto& a, const auto& b) { return a.isSharedWith(b) || a == b; };
  // No item comparison as a fallback for these three: a reload that brings equal contents in new
  // storage counts as a change. The sharing tests come first and take the same time however many
  // quests there are, so a reload is settled before any longer list is compared.
  return quests.isSharedWith(other.quests) && allDayQuests.isSharedWith(other.allDayQuests) &&
         dayEvents.isSharedWith(other.dayEvents) && same(eventCalendars, other.eventCalendars) &&
         hiddenCalendarIDs == other.hiddenCalendarIDs && questWindow == other.questWindow &&
         same(calendarSets, other.calendarSets) && activeSetID == other.activeSetID &&
         calendarNotice == other.calendarNotice && read == other.read &&
         same(pipelineItems, other.pipelineItems) &&
         same(pipelineCalendarSources, other.pipelineCalendarSources) && same(reminders, other.reminders) &&
         same(vaultTasks, other.vaultTasks) && same(vaultProfiles, other.vaultProfiles) &&
         vaultCreditProfileID == other.vaultCreditProfileID &&
         same(vaultActivityEvents, other.vaultActivityEvents) && same(todoistTasks, other.todoistTasks) &&
         same(linearIssues, other.linearIssues) && same(linearTeamIssues, other.linearTeamIssues) &&
         same(linearRecentDoneIssues, other.linearRecentDoneIssues) && same(linearTeams, other.linearTeams) &&
         linearViewerName == other.linearViewerName && overrides == other.overrides &&
         seenOfferIDs == other.seenOfferIDs && guildMember == other.guildMember &&
         identity == other.identity && zone == other.zone;
}
