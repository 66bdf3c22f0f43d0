#include "kingdom/core/kingdom_realm_snapshot.h"

#include <QColor>
#include <algorithm>

#include "app/ui/color_hex.h"
#include "data/quest_store.h"
#include "kingdom/core/kingdom_occurrence_key.h"
#include "kingdom/core/kingdom_productive_projection.h"
#include "kingdom/core/kingdom_snapshot_household.h"
#include "rules/core/calendar_time.h"
#include "rules/core/text.h"
#include "rules/kingdom/kingdom_realm_classifier.h"

namespace {

template <class K, class V>
void keepFirst(QHash<K, V>& map, const K& key, const V& value) {
  if (!map.contains(key)) map.insert(key, value);
}

void sortByStart(QList<Quest>& quests) {
  std::stable_sort(quests.begin(), quests.end(),
                   [](const Quest& a, const Quest& b) { return a.startDate < b.startDate; });
}

bool isBlank(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

QString lowered(const std::optional<QString>& text) { return text ? Text::lowercased(*text) : QString(); }

bool isBacklogState(const std::optional<QString>& state) {
  const QString s = lowered(state);
  return s == QLatin1String("backlog") || s == QLatin1String("unstarted");
}

// The user's calendars: the calendar store's in title order, then the
// pipeline's, one per id (the first kept).
QList<KingdomCalendarSource> calendarsOf(const KingdomSnapshotSources& sources) {
  QList<KingdomCalendarSource> calendars;
  QSet<QString> seen;
  const auto add = [&](KingdomCalendarSource source) {
    if (seen.contains(source.id)) return;
    seen.insert(source.id);
    source.hidden = sources.hiddenCalendarIDs.contains(source.id);
    calendars.append(std::move(source));
  };
  for (const StoreCalendar& calendar : QuestStore::inTitleOrder(sources.eventCalendars)) {
    std::optional<QString> colorHex;
    if (calendar.colorHex) colorHex = hexRGB(QColor(*calendar.colorHex));
    add({calendar.id, calendar.title, colorHex, false});
  }
  for (const IntegrationCalendarSource& source : sources.pipelineCalendarSources)
    add({source.id, source.title, source.colorHex, false});
  return calendars;
}

// Who the user is among the people of each source.
struct Ownership {
  const KingdomSnapshotSources& sources;

  bool test(const QString& id, const QString& name, const std::optional<QString>& email,
            const std::optional<QString>& viewerName, const std::optional<QString>& selectedLabel) const {
    return sources.identity.isCurrentLinearMember(id, name, email, viewerName, selectedLabel);
  }

  bool todoistTask(const TodoistTask& task) const {
    if (!task.assigneeId || task.assigneeId->isEmpty()) return true;
    return test(QStringLiteral("todoist:") + *task.assigneeId, task.assigneeName.value_or(QString()),
                std::nullopt, std::nullopt, std::nullopt);
  }

  bool pipelineTask(const IntegrationPipelineItem& item) const {
    if (isBlank(item.assigneeName)) return true;
    return test(QStringLiteral("pipeline:") + item.id, *item.assigneeName, std::nullopt, std::nullopt,
                std::nullopt);
  }

  bool linearIssue(const LinearIssue& issue) const {
    QString id;
    if (issue.assigneeID)
      id = *issue.assigneeID;
    else
      id = QStringLiteral("linear:name:") + issue.assigneeName.value_or(issue.id);
    std::optional<QString> email;
    if (issue.assigneeID) {
      for (const LinearTeamMember& member : issue.teamMembers) {
        if (member.id != *issue.assigneeID) continue;
        email = member.email;
        break;
      }
    }
    return test(id, issue.assigneeName.value_or(QString()), email, sources.linearViewerName,
                sources.identity.selectedMemberLabel(issue, sources.linearTeams, sources.linearIssues));
  }

  bool createdLinearIssue(const LinearIssue& issue) const {
    if (isBlank(issue.creatorName)) return false;
    return test(QStringLiteral("linear:creator:") + *issue.creatorName, *issue.creatorName, std::nullopt,
                sources.linearViewerName, std::nullopt);
  }
};

}  // namespace

KingdomRealmSnapshot KingdomRealmSnapshot::build(const KingdomSnapshotSources& sources) {
  KingdomRealmSnapshot snap;
  snap.builtAt = sources.now;

  // Calendars and their titles.
  snap.calendars = calendarsOf(sources);
  QHash<QString, QString> calendarTitles;
  for (const KingdomCalendarSource& calendar : snap.calendars) keepFirst(calendarTitles, calendar.id, calendar.title);

  // Quests, their events, search texts, forced realms and membership, each
  // keyed by occurrence: the first occurrence of a key serves every quest
  // that shares it.
  snap.quests = sources.allDayQuests + sources.quests;
  sortByStart(snap.quests);
  QStringList keys;
  keys.reserve(snap.quests.size());
  QHash<QString, std::optional<KingdomRealmID>> forcedByKey;
  QHash<QString, KingdomRealmClassifier::Membership> membershipByKey;
  for (const Quest& quest : snap.quests) {
    const QString key = KingdomOccurrenceKey::of(quest);
    keys.append(key);
    if (membershipByKey.contains(key)) continue;
    const auto event =
        sources.dayEvents.constFind(QuestStore::occurrenceKey(QuestStore::eventIdentifier(quest), quest.startDate));
    const DayEvent* dayEvent = event == sources.dayEvents.cend() ? nullptr : &*event;
    if (dayEvent) snap.dayEventsByQuestID.insert(key, *dayEvent);
    const QString searchText = KingdomRealmClassifier::searchableText(quest, dayEvent, calendarTitles);
    std::optional<KingdomRealmID> forced;
    if (const auto found =
            sources.overrides.resolve(quest.id, dayEvent ? dayEvent->calendarID : std::optional<QString>()))
      forced = KingdomRealmClassifier::validatedForcedRealm(found->realm);
    forcedByKey.insert(key, forced);
    membershipByKey.insert(key, KingdomRealmClassifier::membership(quest, dayEvent, searchText, forced));
  }

  QList<Quest> family, tickets, deadlines, personal;
  for (qsizetype i = 0; i < snap.quests.size(); ++i) {
    const KingdomRealmClassifier::Membership& m = membershipByKey[keys.at(i)];
    const Quest& quest = snap.quests.at(i);
    if (m.family) family.append(quest);
    if (m.ticket) tickets.append(quest);
    if (m.deadline) deadlines.append(quest);
    if (m.personal) personal.append(quest);
  }
  QList<Quest> personalRealm = family + personal;
  sortByStart(personalRealm);
  snap.questsByRealm = {{KingdomRealmID::family, family},     {KingdomRealmID::personal, personalRealm},
                        {KingdomRealmID::factions, {}},       {KingdomRealmID::reminders, {}},
                        {KingdomRealmID::tickets, tickets},   {KingdomRealmID::deadlines, deadlines}};
  for (qsizetype i = 0; i < snap.quests.size(); ++i) {
    const std::optional<KingdomRealmID> forced = forcedByKey.value(keys.at(i));
    if (!forced || *forced == KingdomRealmID::deadlines) snap.deadlineResolverQuests.append(snap.quests.at(i));
  }
  for (auto it = snap.dayEventsByQuestID.cbegin(); it != snap.dayEventsByQuestID.cend(); ++it) {
    if (!it->calendarID) continue;
    const auto title = calendarTitles.constFind(*it->calendarID);
    if (title != calendarTitles.cend()) snap.calendarTitlesByQuestID.insert(it.key(), *title);
  }

  // The lists as the stores publish them.
  snap.reminders = sources.reminders;
  snap.vaultQuests = sources.vaultTasks;
  snap.calendarSets = sources.calendarSets;
  snap.activeSetID = sources.activeSetID;
  snap.linearIssues = sources.linearIssues;
  snap.linearTeamIssues = sources.linearTeamIssues.isEmpty() ? sources.linearIssues : sources.linearTeamIssues;
  snap.recentLinearDoneIssues = sources.linearRecentDoneIssues;
  snap.todoistTasks = sources.todoistTasks;
  snap.productiveTaskItems = KingdomProductiveProjection::taskZoneItems(sources.pipelineItems);
  for (const IntegrationPipelineItem& item : snap.productiveTaskItems)
    snap.productiveItems.append(KingdomProductiveProjection::asKingdomProductiveItem(item));
  snap.vaultActivityEvents = sources.vaultActivityEvents;
  snap.territoryOverrides = sources.overrides;
  snap.taskQuests = sources.vaultTasks;
  for (const TodoistTask& task : sources.todoistTasks) snap.taskQuests.append(task.asVaultSideQuest());
  for (const IntegrationPipelineItem& item : snap.productiveTaskItems) snap.taskQuests.append(item.asVaultSideQuest());

  // Whose items they are.
  const Ownership mine{sources};
  const KingdomSnapshotHousehold household = KingdomSnapshotHousehold::of(sources);
  qint64 myFamilyItems = household.myTaskCount;
  for (const TodoistTask& task : sources.todoistTasks) myFamilyItems += mine.todoistTask(task) ? 1 : 0;
  for (const IntegrationPipelineItem& item : snap.productiveTaskItems) myFamilyItems += mine.pipelineTask(item) ? 1 : 0;
  QList<bool> issueIsMine;
  qint64 myIssues = 0;
  for (const LinearIssue& issue : sources.linearIssues) {
    issueIsMine.append(mine.linearIssue(issue));
    myIssues += issueIsMine.last() ? 1 : 0;
  }

  const qint64 deadlineTotal = KingdomSnapshotHousehold::deadlineTotal(sources, snap);

  // The contract board.
  QList<QuestOffers::InviteCandidate> invites;
  for (const Quest& quest : snap.quests) {
    if (!quest.needsResponse) continue;
    const DayEvent* event = snap.dayEvent(quest);
    invites.append({quest.id, quest.rawTitle.isEmpty() ? quest.name : quest.rawTitle,
                    event ? event->organizerLabel : std::nullopt, event ? event->organizerEmail : std::nullopt,
                    true});
  }
  QList<QuestOffers::TicketCandidate> ticketCandidates;
  for (qsizetype i = 0; i < sources.linearIssues.size(); ++i) {
    const LinearIssue& issue = sources.linearIssues.at(i);
    ticketCandidates.append({issue.id, issue.identifier, issue.title, issue.creatorName, issue.creatorEmail,
                             issueIsMine.at(i), mine.createdLinearIssue(issue), issue.stateType, issue.priority});
  }
  snap.questOffers = QuestOffers::pending(invites, ticketCandidates, sources.seenOfferIDs);

  // The daily world quests' inputs.
  const QDate today = CalendarTime::localDate(sources.now, sources.zone);
  QStringList pendingInviteIDs, backlog, inProgress, done, dueToday, openReminders;
  for (const QuestOffers::InviteCandidate& invite : invites) pendingInviteIDs.append(invite.id);
  for (qsizetype i = 0; i < sources.linearIssues.size(); ++i) {
    const LinearIssue& issue = sources.linearIssues.at(i);
    if (!issueIsMine.at(i)) continue;
    if (isBacklogState(issue.stateType)) backlog.append(issue.id);
    if (lowered(issue.stateType) == QLatin1String("started")) inProgress.append(issue.id);
  }
  QSet<QString> doneSeen;
  const auto addDone = [&](const LinearIssue& issue) {
    if (doneSeen.contains(issue.id)) return;
    doneSeen.insert(issue.id);
    done.append(issue.id);
  };
  for (const LinearIssue& issue : sources.linearRecentDoneIssues) addDone(issue);
  for (const LinearIssue& issue : sources.linearIssues)
    if (isTerminalLinearState(issue.stateType)) addDone(issue);
  qint64 overdueReminders = 0;
  for (const SideQuest& reminder : sources.reminders) {
    openReminders.append(reminder.id);
    if (!reminder.due) continue;
    const QDate due = CalendarTime::localDate(*reminder.due, sources.zone);
    if (due < today) ++overdueReminders;
    if (due == today) dueToday.append(reminder.id);
  }
  snap.worldQuestCandidates = {pendingInviteIDs, backlog,          inProgress,   dueToday,
                               household.myTaskIDs, overdueReminders, deadlineTotal};
  snap.worldQuestPresent = {pendingInviteIDs, backlog,          done,         openReminders,
                            household.myTaskIDs, overdueReminders, deadlineTotal};

  // Counts per realm.
  qint64 personalCount = 0;
  for (const Quest& quest : family) personalCount += quest.archetypeId != QLatin1String("courses") ? 1 : 0;
  personalCount += personal.size();
  const qint64 factions = sources.guildMember ? 1 : 0;
  const qint64 familyCount =
      household.nonErrandTaskCount + sources.todoistTasks.size() + snap.productiveTaskItems.size();
  const qint64 reminders = sources.reminders.size();
  const qint64 ticketCount = tickets.size() + sources.linearIssues.size();
  snap.spots = {{KingdomRealmID::family, familyCount, myFamilyItems},
                {KingdomRealmID::personal, personalCount, personal.size()},
                {KingdomRealmID::factions, factions, factions},
                {KingdomRealmID::reminders, reminders, reminders},
                {KingdomRealmID::tickets, ticketCount, myIssues},
                {KingdomRealmID::deadlines, deadlineTotal, deadlineTotal}};
  snap.personalTotal = personalCount + reminders + familyCount;
  snap.outsideTotal = ticketCount + deadlineTotal + factions;
  return snap;
}

const DayEvent* KingdomRealmSnapshot::dayEvent(const Quest& quest) const {
  const auto it = dayEventsByQuestID.constFind(KingdomOccurrenceKey::of(quest));
  return it == dayEventsByQuestID.cend() ? nullptr : &*it;
}

std::optional<QString> KingdomRealmSnapshot::calendarID(const Quest& quest) const {
  const DayEvent* event = dayEvent(quest);
  return event ? event->calendarID : std::nullopt;
}

bool KingdomRealmSnapshot::isTerminalLinearState(const std::optional<QString>& stateType) {
  const QString s = lowered(stateType);
  return s == QLatin1String("completed") || s == QLatin1String("canceled") || s == QLatin1String("cancelled");
}

const KingdomRealmSpot& KingdomRealmSnapshot::spot(KingdomRealmID realm) const {
  for (const KingdomRealmSpot& spot : spots)
    if (spot.id == realm) return spot;
  static const KingdomRealmSpot none;
  return none;
}
