/*
 * Turns one snapshot into the lists the campaign rules work on. Creating a campaign and finding
 * what is done both resolve a quest's calendar through the same helper, then leave the decision to
 * KingdomCampaignCreation or KingdomCampaignObservation. Checking an anchor is decided here, by
 * scanning the snapshot. Nothing is kept between calls, and the current time comes in as an
 * argument.
 */
#include "kingdom/shell/kingdom_campaign_hooks.h"

#include <algorithm>

#include "kingdom/shell/kingdom_day_events.h"
#include "rules/kingdom/kingdom_campaign_observation.h"

namespace KingdomCampaignHooks {

namespace {

// Empty in two cases: the snapshot has no day event for this quest, or the event names no
// calendar. creationOptions drops such a quest, while completedIDs still passes it on.
std::optional<QString> calendarOf(const KingdomRealmSnapshot& snapshot, const Quest& quest) {
  const DayEvent* event = kingdomDayEventOf(snapshot, quest);
  return event ? event->calendarID.toOptional() : std::nullopt;
}

}  // namespace

QList<KingdomCampaignCreation::AnchorOption> creationOptions(const KingdomRealmSnapshot& snapshot,
                                                             const QDateTime& now) {
  QHash<QString, QList<KingdomCampaignCreation::UpcomingEvent>> upcoming;
  for (const Quest& quest : snapshot.quests) {
    const QDateTime start = quest.startDate.toDateTime();
    // The comparison is strict, so a quest starting exactly at `now` still counts as upcoming.
    if (start < now) continue;
    // Events of hidden calendars are gathered here too; it is the calendar list below that leaves
    // their calendar out.
    if (const auto calendar = calendarOf(snapshot, quest)) upcoming[*calendar].append({quest.id, start});
  }
  QList<KingdomCampaignCreation::CalendarRef> calendars;
  for (const KingdomCalendarSource& calendar : snapshot.calendars) {
    if (!calendar.hidden) calendars.append({calendar.id, calendar.title});
  }
  QList<KingdomCampaignCreation::VaultTaskRef> tasks;
  for (const VaultSideQuest& task : snapshot.vaultQuests) tasks.append({task.id, task.sourceRel});
  return KingdomCampaignCreation::anchorOptions(snapshot.linearIssues, calendars, upcoming, tasks);
}

QSet<QString> completedIDs(const KingdomRealmSnapshot& snapshot, const QStringList& frozenVaultTaskIDs,
                           const QStringList& frozenCalendarEventIDs, const QDateTime& now) {
  QList<KingdomCampaignObservation::CalendarEvent> events;
  for (const Quest& quest : snapshot.quests) {
    const QDateTime start = quest.startDate.toDateTime();
    // The end is derived from the length in minutes: a 30-minute quest starting at 09:00 ends 1800
    // seconds later, at 09:30.
    events.append({quest.id, calendarOf(snapshot, quest), start, start.addSecs(quest.durationMin * 60)});
  }
  QStringList openVaultTaskIDs;
  for (const VaultSideQuest& task : snapshot.vaultQuests) openVaultTaskIDs << task.id;
  // Both lists are needed: an issue in a completed state counts as done even when it stands only
  // among the current issues.
  const QStringList doneTickets =
      KingdomCampaignObservation::doneTicketIDs(snapshot.recentLinearDoneIssues, snapshot.linearIssues);
  return KingdomCampaignObservation::liveState(doneTickets, openVaultTaskIDs, frozenVaultTaskIDs, events,
                                               frozenCalendarEventIDs, now, snapshot.sourcesRead)
      .completedIDs();
}

// Each anchor type compares its value with a different field: a project's name, but a label's or a
// calendar's id, and a vault task's source path. An empty list matches nothing, not even an empty
// value.
bool anchorAvailable(const KingdomRealmSnapshot& snapshot, const Campaigns::Anchor& anchor) {
  const QString& value = anchor.value();
  const auto anyOf = [](const auto& list, auto&& matches) { return std::any_of(list.cbegin(), list.cend(), matches); };
  switch (anchor.type()) {
    case Campaigns::Anchor::Type::linearProject:
      return anyOf(snapshot.linearIssues,
                   [&](const LinearIssue& issue) { return issue.projectName.value_or(QString()) == value; });
    case Campaigns::Anchor::Type::linearLabel:
      return anyOf(snapshot.linearIssues, [&](const LinearIssue& issue) {
        return std::any_of(issue.labels.cbegin(), issue.labels.cend(),
                           [&](const LinearIssueLabel& label) { return label.id == value; });
      });
    case Campaigns::Anchor::Type::calendar:
      return anyOf(snapshot.calendars, [&](const KingdomCalendarSource& calendar) { return calendar.id == value; });
    case Campaigns::Anchor::Type::vaultList:
      return anyOf(snapshot.vaultQuests, [&](const VaultSideQuest& task) { return task.sourceRel == value; });
    case Campaigns::Anchor::Type::manual: return true;
    case Campaigns::Anchor::Type::unknown: return false;
  }
  // Reached only when the type holds none of the values listed above.
  return false;
}

}  // namespace KingdomCampaignHooks
