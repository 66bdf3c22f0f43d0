#include "kingdom/core/kingdom_realm_snapshot.h"

#include <QColor>
#include <algorithm>
#include <bit>
#include <numeric>
#include <unordered_set>
#include <vector>

#include "app/ui/color_hex.h"
#include "data/quest_store.h"
#include "kingdom/core/kingdom_productive_projection.h"
#include "kingdom/core/kingdom_snapshot_household.h"
#include "kingdom/core/kingdom_text_hash.h"
#include "kingdom/deadlines/kingdom_deadlines_resolver.h"
#include "platform/threads/worker_pool.h"
#include "rules/core/calendar_time.h"
#include "rules/core/text.h"
#include "rules/kingdom/kingdom_realm_classifier.h"
#include "rules/linear/forge_columns.h"

namespace {

template <class K, class V>
void keepFirst(QHash<K, V>& map, const K& key, const V& value) {
  if (!map.contains(key)) map.insert(key, value);
}

bool startsBefore(const Quest& a, const Quest& b) { return a.startDate < b.startDate; }

// The all-day quests, then the timed ones, sorted by start (stable): the
// all-day quests come first among equal starts. Positions are sorted, and
// the quests stay in the store's lists, never copied.
KingdomQuestSelection inStartOrder(const QList<Quest>& allDay, const QList<Quest>& timed) {
  const qsizetype count = allDay.size() + timed.size();
  const auto at = [&](qsizetype i) -> const Quest& {
    return i < allDay.size() ? allDay.at(i) : timed.at(i - allDay.size());
  };
  QList<qsizetype> order(count);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](qsizetype a, qsizetype b) { return startsBefore(at(a), at(b)); });
  return KingdomQuestSelection(allDay, timed, std::move(order));
}

// For each quest of a list sorted by start, the position of the first quest
// of its occurrence key (its id and the exact same start): quests that share
// a key lie in one run of equal starts, so only those runs are compared.
std::vector<qsizetype> firstOfOccurrence(const KingdomQuestSelection& quests) {
  const qsizetype count = quests.size();
  std::vector<qsizetype> first(static_cast<size_t>(count));
  std::iota(first.begin(), first.end(), 0);
  QHash<QStringView, qsizetype> firstOfID;  // within a long run
  for (qsizetype runStart = 0; runStart < count;) {
    qsizetype runEnd = runStart + 1;
    while (runEnd < count && !startsBefore(quests.at(runStart), quests.at(runEnd))) ++runEnd;
    const auto sameKey = [&](qsizetype a, qsizetype b) {
      return quests.at(a).id == quests.at(b).id &&
             std::bit_cast<quint64>(quests.at(a).startDate.secondsSinceReference) ==
                 std::bit_cast<quint64>(quests.at(b).startDate.secondsSinceReference);
    };
    if (runEnd - runStart <= 16) {
      for (qsizetype i = runStart + 1; i < runEnd; ++i) {
        for (qsizetype j = runStart; j < i; ++j) {
          if (first[size_t(j)] != j || !sameKey(i, j)) continue;
          first[size_t(i)] = j;
          break;
        }
      }
    } else {
      // Many quests at one start (a busy day's all-day quests): by id, and
      // the exact start among those of one id.
      firstOfID.clear();
      for (qsizetype i = runStart; i < runEnd; ++i) {
        const auto found = firstOfID.constFind(quests.at(i).id);
        if (found == firstOfID.cend()) {
          firstOfID.insert(quests.at(i).id, i);
          continue;
        }
        for (qsizetype j = *found; j < i; ++j) {
          if (first[size_t(j)] != j || !sameKey(i, j)) continue;
          first[size_t(i)] = j;
          break;
        }
      }
    }
    runStart = runEnd;
  }
  return first;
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
  for (const KingdomCalendarSource& calendar : snap.calendars)
    keepFirst(calendarTitles, calendar.id, calendar.title);

  // Quests, their events, search texts, forced realms and membership: the
  // first quest of an occurrence key serves every quest that shares it.
  snap.quests = inStartOrder(sources.allDayQuests, sources.quests);
  snap.dayEventsByQuestID = KingdomQuestEvents(sources.dayEvents);
  const qsizetype count = snap.quests.size();
  struct Placement {
    const DayEvent* event = nullptr;  // into sources.dayEvents
    std::optional<KingdomRealmID> forced;
    KingdomRealmClassifier::Membership membership;
  };
  const std::vector<qsizetype> firstOfKey = firstOfOccurrence(snap.quests);
  QList<Placement> placements(count);
  // Each quest on its own, side by side on the pool's free threads: the
  // realm classifier's word searches are the larger part of a build. Only
  // reads here; each piece writes its own quest's entries.
  Placement* const placed = placements.data();
  WorkerPool::forEachPiece(count, [&](qsizetype i) {
    if (firstOfKey[size_t(i)] != i) return;  // served by the first of its key, below
    const Quest& quest = snap.quests.at(i);
    Placement& placement = placed[i];
    thread_local QString storeKey;  // the quest store's key of the quest's event, its room kept
    QuestStore::writeOccurrenceKey(quest, storeKey);
    const auto event = sources.dayEvents.constFind(storeKey);
    if (event != sources.dayEvents.cend()) placement.event = &*event;
    const QString searchText = KingdomRealmClassifier::searchableText(quest, placement.event, calendarTitles);
    if (const auto found = sources.overrides.resolve(
            quest.id, placement.event ? std::optional<QString>(placement.event->calendarID) : std::nullopt))
      placement.forced = KingdomRealmClassifier::validatedForcedRealm(found->realm);
    placement.membership =
        KingdomRealmClassifier::membership(quest, placement.event, searchText, placement.forced);
  });
  snap.calendarTitlesByQuestID = KingdomQuestCalendarTitles(snap.dayEventsByQuestID, calendarTitles);
  snap.calendarIDsByQuestPosition.reserve(count);
  for (qsizetype i = 0; i < count; ++i) {
    const qsizetype first = firstOfKey[size_t(i)];
    if (first != i) placements[i] = placements.at(first);
    const DayEvent* event = placements.at(i).event;
    snap.calendarIDsByQuestPosition.append(event ? event->calendarID.toOptional() : std::nullopt);
  }

  // The invented demo day is shown where the user's day would be, but no
  // deadline of the user's is made of it. The realms hold the positions of
  // their quests in the snapshot's list, which they share.
  snap.demoLine = sources.demoLine;
  snap.calendarNotice = sources.calendarNotice;
  snap.questWindow = sources.questWindow;
  const bool demo = snap.demoLine.has_value();
  QList<qsizetype> family, tickets, deadlines, personal, handed;
  qsizetype familySize = 0, ticketSize = 0, deadlineSize = 0, personalSize = 0, handedSize = 0;
  for (const Placement& placement : placements) {
    familySize += placement.membership.family ? 1 : 0;
    ticketSize += placement.membership.ticket ? 1 : 0;
    deadlineSize += placement.membership.deadline ? 1 : 0;
    personalSize += placement.membership.personal ? 1 : 0;
    handedSize += KingdomRealmClassifier::handedToDeadlines(placement.forced) ? 1 : 0;
  }
  family.reserve(familySize);
  tickets.reserve(ticketSize);
  deadlines.reserve(demo ? 0 : deadlineSize);
  personal.reserve(personalSize);
  // Usually nothing is forced out of the deadlines: then the whole list.
  const bool allHanded = handedSize == count;
  if (!allHanded) handed.reserve(handedSize);
  for (qsizetype i = 0; i < count; ++i) {
    const Placement& placement = placements.at(i);
    const KingdomRealmClassifier::Membership& m = placement.membership;
    if (m.family) family.append(i);
    if (m.ticket) tickets.append(i);
    if (m.deadline && !demo) deadlines.append(i);
    if (m.personal) personal.append(i);
    if (!allHanded && KingdomRealmClassifier::handedToDeadlines(placement.forced)) handed.append(i);
  }
  if (!demo) {
    snap.deadlineResolverQuests =
        allHanded ? KingdomQuestSelection(snap.quests) : KingdomQuestSelection(snap.quests, handed);
  }
  // Only quests starting within the deadlines' window can be appointments:
  // the others are not copied to be left out.
  const Instant windowStart = Instant::fromDateTime(sources.now);
  const Instant windowEnd = windowStart.addingSeconds(KingdomDeadlinesResolver::kWindowSeconds);
  QList<KingdomDeadlineAppointmentInput> appointments;
  if (!demo) {
    for (qsizetype i = 0; i < count; ++i) {
      if (!allHanded && !KingdomRealmClassifier::handedToDeadlines(placements.at(i).forced)) continue;
      const Quest& quest = snap.quests.at(i);
      if (quest.startDate < windowStart || quest.startDate > windowEnd) continue;
      const DayEvent* event = placements.at(i).event;
      appointments.append({quest, event ? std::optional(*event) : std::nullopt, std::nullopt});
    }
  }
  // Both in start order: merged, family quests come first among equal starts.
  QList<qsizetype> personalRealm;
  personalRealm.reserve(family.size() + personal.size());
  std::merge(family.cbegin(), family.cend(), personal.cbegin(), personal.cend(),
             std::back_inserter(personalRealm),
             [&](qsizetype a, qsizetype b) { return startsBefore(snap.quests.at(a), snap.quests.at(b)); });
  const KingdomQuestSelection personalQuests(snap.quests, personal);
  // The ids of the two realms, then every quest that bears one of them.
  std::unordered_set<QStringView, KingdomTextHash> personalIDs;
  personalIDs.reserve(size_t(personalRealm.size()));
  for (const qsizetype i : std::as_const(personalRealm))
    personalIDs.insert(QStringView(snap.quests.at(i).id));
  snap.personalIDsByQuestPosition = QList<bool>(count, false);
  if (!personalIDs.empty()) {
    bool* const flag = snap.personalIDsByQuestPosition.data();
    for (qsizetype i = 0; i < count; ++i) flag[i] = personalIDs.contains(QStringView(snap.quests.at(i).id));
  }
  snap.questsByRealm = {{KingdomRealmID::family, KingdomQuestSelection(snap.quests, family)},
                        {KingdomRealmID::personal, KingdomQuestSelection(snap.quests, personalRealm)},
                        {KingdomRealmID::factions, {}},
                        {KingdomRealmID::reminders, {}},
                        {KingdomRealmID::tickets, KingdomQuestSelection(snap.quests, tickets)},
                        {KingdomRealmID::deadlines, KingdomQuestSelection(snap.quests, deadlines)}};

  // The lists as the stores publish them.
  snap.reminders = sources.reminders;
  snap.vaultQuests = sources.vaultTasks;
  snap.calendarSets = sources.calendarSets;
  snap.activeSetID = sources.activeSetID;
  snap.linearIssues = sources.linearIssues;
  snap.linearTeamIssues =
      sources.linearTeamIssues.isEmpty() ? sources.linearIssues : sources.linearTeamIssues;
  snap.recentLinearDoneIssues = sources.linearRecentDoneIssues;
  snap.todoistTasks = sources.todoistTasks;
  snap.productiveTaskItems = KingdomProductiveProjection::taskZoneItems(sources.pipelineItems);
  for (const IntegrationPipelineItem& item : snap.productiveTaskItems)
    snap.productiveItems.append(KingdomProductiveProjection::asKingdomProductiveItem(item));
  snap.vaultActivityEvents = sources.vaultActivityEvents;
  snap.territoryOverrides = sources.overrides;
  snap.taskQuests = sources.vaultTasks;
  for (const TodoistTask& task : sources.todoistTasks) snap.taskQuests.append(task.asVaultSideQuest());
  for (const IntegrationPipelineItem& item : snap.productiveTaskItems)
    snap.taskQuests.append(item.asVaultSideQuest());

  // Whose items they are.
  const Ownership mine{sources};
  const KingdomSnapshotHousehold household = KingdomSnapshotHousehold::of(sources);
  qint64 myFamilyItems = household.myTaskCount;
  for (const TodoistTask& task : sources.todoistTasks) myFamilyItems += mine.todoistTask(task) ? 1 : 0;
  for (const IntegrationPipelineItem& item : snap.productiveTaskItems)
    myFamilyItems += mine.pipelineTask(item) ? 1 : 0;
  QList<bool> issueIsMine;
  qint64 myIssues = 0;
  for (const LinearIssue& issue : sources.linearIssues) {
    issueIsMine.append(mine.linearIssue(issue));
    myIssues += issueIsMine.last() && ForgeColumns::isOpenLinearIssue(issue) ? 1 : 0;
  }

  const KingdomSnapshotHousehold::DeadlineCounts deadlineCounts =
      KingdomSnapshotHousehold::deadlineCounts(sources, snap.productiveTaskItems, appointments);
  const qint64 deadlineTotal = deadlineCounts.total;
  snap.lateDeadlineCount = deadlineCounts.late;

  // The contract board.
  QList<QuestOffers::InviteCandidate> invites;
  for (qsizetype i = 0; i < count && !demo; ++i) {
    const Quest& quest = snap.quests.at(i);
    if (!quest.needsResponse) continue;
    const DayEvent* event = placements.at(i).event;
    invites.append({quest.id, quest.rawTitle.isEmpty() ? quest.name : quest.rawTitle,
                    event ? event->organizerLabel.toOptional() : std::nullopt,
                    event ? event->organizerEmail.toOptional() : std::nullopt, true});
  }
  QList<QuestOffers::TicketCandidate> ticketCandidates;
  for (qsizetype i = 0; i < sources.linearIssues.size(); ++i) {
    const LinearIssue& issue = sources.linearIssues.at(i);
    ticketCandidates.append({issue.id, issue.identifier, issue.title, issue.creatorName, issue.creatorEmail,
                             issueIsMine.at(i), mine.createdLinearIssue(issue), issue.stateType,
                             issue.priority, issue.stateName});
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
  // "No deadline past due" waits on what is past due, not on all that the
  // deadlines realm lists for the next day: the meetings ahead are no debt.
  const qint64 pastDue = deadlineCounts.pastDue;
  snap.worldQuestCandidates = {pendingInviteIDs,    backlog,          inProgress, dueToday,
                               household.myTaskIDs, overdueReminders, pastDue};
  snap.worldQuestPresent = {pendingInviteIDs,    backlog,          done,    openReminders,
                            household.myTaskIDs, overdueReminders, pastDue, sources.read};
  snap.sourcesRead = sources.read;

  // Counts per realm. The tasks, the calendar and the tickets are counted as
  // the screens the user reaches from them count: every household task the
  // task map holds, the day's events, as the live summary does, and the
  // Linear tickets the forge holds; the quests a realm's classification
  // gathers would make the same word say two numbers.
  const qint64 personalCount = todayEventCount(snap.quests, sources.now, sources.zone);
  const qint64 myPersonalCount = todayEventCount(personalQuests, sources.now, sources.zone);
  snap.todayCounted = TodayCount{sources.now.toTimeZone(sources.zone).date(), sources.zone.id(),
                                 personalCount, myPersonalCount, deadlineCounts.appointments};
  const qint64 factions = sources.guildMember ? 1 : 0;
  const qint64 familyCount = snap.taskQuests.size();
  const qint64 reminders = sources.reminders.size();
  // The open tickets the forge shows: a ticket done stays in the store's
  // list until the next read, but no longer counts.
  const qint64 ticketCount = ForgeColumns::forgeVisibleLinearIssues(snap.linearTeamIssues).size();
  snap.spots = {{KingdomRealmID::family, familyCount, myFamilyItems},
                {KingdomRealmID::personal, personalCount, myPersonalCount},
                {KingdomRealmID::factions, factions, factions},
                {KingdomRealmID::reminders, reminders, reminders},
                {KingdomRealmID::tickets, ticketCount, myIssues},
                {KingdomRealmID::deadlines, deadlineTotal, deadlineTotal}};
  snap.personalTotal = personalCount + reminders + familyCount;
  snap.outsideTotal = ticketCount + deadlineTotal + factions;
  return snap;
}

namespace {

// The day's bounds once, in the zone (23 or 25 hours long on a change of
// time), rather than a conversion per quest.
std::pair<Instant, Instant> dayBounds(const QDateTime& now, const QTimeZone& zone) {
  const QDate today = now.toTimeZone(zone).date();
  return {Instant::fromDateTime(QDateTime(today, QTime(0, 0), zone)),
          Instant::fromDateTime(QDateTime(today.addDays(1), QTime(0, 0), zone))};
}

}  // namespace

qint64 KingdomRealmSnapshot::todayEventCount(const KingdomQuestSelection& quests, const QDateTime& now,
                                             const QTimeZone& zone) {
  const std::pair<Instant, Instant> day = dayBounds(now, zone);
  return std::count_if(quests.cbegin(), quests.cend(), [&day](const Quest& quest) {
    return quest.startDate >= day.first && quest.startDate < day.second;
  });
}

QList<Quest> KingdomRealmSnapshot::questsOfDay(const QDateTime& now, const QTimeZone& zone) const {
  const auto [dayStart, nextDayStart] = dayBounds(now, zone);
  const auto startsBefore = [](const Quest& quest, Instant at) { return quest.startDate < at; };
  const auto first = std::lower_bound(quests.cbegin(), quests.cend(), dayStart, startsBefore);
  QList<Quest> out;
  for (auto quest = first; quest != quests.cend() && quest->startDate < nextDayStart; ++quest)
    out.append(*quest);
  return out;
}

qint64 KingdomRealmSnapshot::todayEvents(const QDateTime& now, const QTimeZone& zone) const {
  if (todayCounted && todayCounted->zone == zone.id() && todayCounted->day == now.toTimeZone(zone).date())
    return todayCounted->events;
  return todayEventCount(quests, now, zone);
}

void KingdomRealmSnapshot::holdCalendarDay(const TodayCount& read) {
  if (!todayCounted || todayCounted->day != read.day || todayCounted->zone != read.zone) return;
  const qint64 appointmentsGained = read.appointments - todayCounted->appointments;
  for (KingdomRealmSpot& each : spots) {
    if (each.id == KingdomRealmID::personal) {
      each.count = read.events;
      each.personalCount = read.myEvents;
    } else if (each.id == KingdomRealmID::deadlines) {
      each.count += appointmentsGained;
      each.personalCount += appointmentsGained;
    }
  }
  personalTotal = spot(KingdomRealmID::personal).count + spot(KingdomRealmID::reminders).count +
                  spot(KingdomRealmID::family).count;
  outsideTotal = spot(KingdomRealmID::tickets).count + spot(KingdomRealmID::deadlines).count +
                 spot(KingdomRealmID::factions).count;
  todayCounted = read;
}

const DayEvent* KingdomRealmSnapshot::dayEvent(const Quest& quest) const {
  return dayEventsByQuestID.find(quest);
}

std::optional<QString> KingdomRealmSnapshot::calendarID(const Quest& quest) const {
  const DayEvent* event = dayEvent(quest);
  return event ? event->calendarID.toOptional() : std::nullopt;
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

QList<KingdomRealmID> KingdomRealmSnapshot::demoRealms() const {
  if (!demoLine || spot(KingdomRealmID::personal).count == 0) return {};
  return {KingdomRealmID::personal};
}
