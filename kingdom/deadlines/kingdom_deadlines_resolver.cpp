/*
 * Turns the kingdom's tasks, reminders, tickets and appointments into deadline items for one user
 * and one moment. Every builder follows the same path: filter the input by the time window and,
 * reminders aside, by whose it is, queue a PendingItem holding the sort keys and a maker, then let
 * inDeadlineOrder sort and run the makers. Those makers hold references into the builder's inputs
 * and locals, which therefore have to stay put until the sort returns. resolve gathers all four
 * lists from a realm snapshot with one shared now. Nothing is kept between calls: the cached
 * answers and folded aliases live for one list.
 */
#include "kingdom/deadlines/kingdom_deadlines_resolver.h"

#include <QCollator>
#include <QSet>
#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

#include "kingdom/core/kingdom_realm_snapshot.h"
#include "kingdom/deadlines/kingdom_deadlines_snapshot.h"
#include "kingdom/taskmap/kingdom_task_map_model.h"
#include "rules/core/loc.h"
#include "rules/core/numeric.h"
#include "rules/core/text.h"

namespace KingdomDeadlinesResolver {

namespace {

// A present but empty string counts as unset, the same as an absent one. Blanks are not trimmed,
// so a single space is set.
bool isSet(const std::optional<QString>& text) { return text && !text->isEmpty(); }

// An item to come: its place in the deadline order, and how to make it.
// Items are large (each carries its source): they are made once, in order,
// into a list of their exact size, rather than made, moved and sorted.
struct PendingItem {
  // Copies of the two sort keys, so that ordering needs no finished item. They have to agree with
  // what make puts in the item, or the list would look out of order.
  QDateTime dueDate;
  QString title;
  // Runs only after sorting. It captures by reference, so the source element has to outlive the
  // call to inDeadlineOrder.
  std::function<KingdomDeadlineItem()> make;
};

// Sorts positions instead of items, then makes each item in its final place. With dues 12:00,
// 09:00 and 12:00 and titles "b", "c" and "a", the order becomes 1, 2, 0.
QList<KingdomDeadlineItem> inDeadlineOrder(const std::vector<PendingItem>& pending, const QLocale& locale) {
  // Each instant read once. An invalid time (none is due, but an appointment
  // may carry one) keeps the times' own comparisons.
  const bool allValid = std::all_of(pending.cbegin(), pending.cend(),
                                    [](const PendingItem& item) { return item.dueDate.isValid(); });
  // Filled with zeros when one date is invalid. Those zeros are never compared, because the
  // comparator then takes the branch that reads the dates themselves.
  std::vector<qint64> instants;
  instants.reserve(pending.size());
  for (const PendingItem& item : pending) instants.push_back(allValid ? item.dueDate.toMSecsSinceEpoch() : 0);
  std::vector<size_t> order(pending.size());
  std::iota(order.begin(), order.end(), size_t(0));
  QCollator collator(locale);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  // The stability is part of the result: entries with equal dates and titles the collator finds
  // equal keep the order in which the builder queued them.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (allValid) {
      if (instants[a] != instants[b]) return instants[a] < instants[b];
    } else if (pending[a].dueDate != pending[b].dueDate) {
      return pending[a].dueDate < pending[b].dueDate;
    }
    return collator.compare(pending[a].title, pending[b].title) < 0;
  });
  QList<KingdomDeadlineItem> items;
  items.reserve(qsizetype(pending.size()));
  // Each maker runs exactly once, here. Whatever it refers to may go away only after this loop.
  for (const size_t i : order) items.append(pending[i].make());
  return items;
}

// The end of the window, worked out once per list: adding seconds to a
// zoned time costs more than the comparison.
bool isDueBy(const std::optional<QDateTime>& date, const QDateTime& windowEnd) {
  // The end is inclusive and there is no lower bound, so overdue dates pass. With now at Monday
  // 10:00, a date last week and Tuesday 10:00:00 both pass, Tuesday 10:00:01 does not. A true
  // result also means the date is present, which the item functions rely on when they dereference
  // it.
  return date && date->isValid() && *date <= windowEnd;
}

// The user's addresses, folded once per list of appointments.
QSet<QString> foldedAliases(const KingdomActorIdentity& identity) {
  // Folded with the same function that attendsAsUser applies to each attendee. Changing one side
  // alone would make matching addresses miss each other.
  QSet<QString> aliases;
  for (const QString& alias : identity.emailAliases) aliases.insert(KingdomActorIdentity::normalized(alias));
  return aliases;
}

// Expects aliases to be foldedAliases of the same identity. Lack of evidence counts as attending;
// only a list of attendees without any of the user's known addresses excludes the appointment.
bool attendsAsUser(const DayEvent* event, const KingdomActorIdentity& identity,
                   const QSet<QString>& aliases) {
  if (!event || event->attendeeEmails.isEmpty() || identity.emailAliases.isEmpty()) return true;
  return std::any_of(
      event->attendeeEmails.cbegin(), event->attendeeEmails.cend(),
      [&aliases](const QString& email) { return aliases.contains(KingdomActorIdentity::normalized(email)); });
}

KingdomDeadlineItem vaultItem(const VaultSideQuest& task) {
  return {QStringLiteral("vault:") + task.id,
          KingdomDeadlineKind::tasks,
          task.title,
          QStringLiteral("Nestrova"),
          task.sourceRel,
          *task.due,
          std::nullopt,
          task,
          std::nullopt,
          std::nullopt};
}

// Requires a due date. An empty source label gives way to a localised word, and a task without its
// own link gets one built from its id, so the link is always filled.
KingdomDeadlineItem todoistItem(const TodoistTask& task) {
  const QString label = task.sourceLabel();
  return {QStringLiteral("todoist:") + task.id,
          KingdomDeadlineKind::tasks,
          task.title,
          QStringLiteral("Todoist"),
          label.isEmpty() ? Loc::text("Tâche") : label,
          *task.due,
          task.url.value_or(TodoistTask::webURL(task.id)),
          task.asVaultSideQuest(),
          std::nullopt,
          std::nullopt};
}

// Requires start() to hold a value, as taskItems has checked. That same start is the sort key and
// the due date shown.
KingdomDeadlineItem pipelineItem(const IntegrationPipelineItem& item) {
  return {QStringLiteral("pipeline:") + item.id,
          KingdomDeadlineKind::tasks,
          item.title,
          item.providerName(),
          item.sourceLabel,
          *item.start(),
          item.url ? std::optional<QUrl>(QUrl(*item.url)) : std::nullopt,
          item.asVaultSideQuest(),
          std::nullopt,
          std::nullopt};
}

QString priorityText(SideQuests::Priority priority) {
  switch (priority) {
    case SideQuests::Priority::basse:
      return Loc::text("Priorité basse");
    case SideQuests::Priority::moyenne:
      return Loc::text("Priorité moyenne");
    case SideQuests::Priority::haute:
      return Loc::text("Priorité haute");
  }
  // Reached only by a value outside the three enumerators. The detail is then a null string.
  return {};
}

// Requires reminder.due. Unlike the task items, it ends with a further value, dueHasTime, which
// carries over whether the reminder names an hour or just a day.
KingdomDeadlineItem reminderItem(const SideQuest& reminder, const QString& source) {
  return {QStringLiteral("reminder:") + reminder.id,
          KingdomDeadlineKind::reminders,
          reminder.title,
          source,
          priorityText(reminder.priority),
          *reminder.due,
          std::nullopt,
          reminder,
          std::nullopt,
          std::nullopt,
          reminder.dueHasTime};
}

// Shared by the sort key and the finished item, so that tickets are ordered by the very text
// shown, identifier first.
QString ticketTitle(const LinearIssue& issue) {
  return issue.identifier + QStringLiteral(" · ") + issue.title;
}

// Requires issue.dueDate. The detail takes the first one present of project name, state name and
// the localised fallback: a ticket with no project and state "In Progress" shows "In Progress". A
// name that is present but empty still wins, as only absence moves on to the next.
KingdomDeadlineItem ticketItem(const LinearIssue& issue) {
  return {QStringLiteral("linear:") + issue.id,
          KingdomDeadlineKind::tickets,
          ticketTitle(issue),
          issue.teamName.value_or(QStringLiteral("Linear")),
          issue.projectName.value_or(issue.stateName.value_or(Loc::text("Ticket assigné"))),
          *issue.dueDate,
          issue.url,
          issue,
          std::nullopt,
          std::nullopt,
          false};  // a ticket is due on a day, never at an hour
}

// Absent, empty and malformed text all end as no link. Strict mode refuses a malformed address,
// where the default tolerant mode may repair it.
std::optional<QUrl> parsedLink(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return std::nullopt;
  const QUrl url(*text, QUrl::StrictMode);
  return url.isValid() ? std::optional<QUrl>(url) : std::nullopt;
}

// An appointment as the builder reads it, pointing into the lists that hold
// it: the realm snapshot's quests and events need no copy.
struct AppointmentRef {
  // Never null: the builder and appointmentItem dereference it unchecked. The other two pointers
  // may be null and are tested before use. None of the three owns its target.
  const Quest* quest;
  const DayEvent* event;         // none when the quest has no day event
  const QString* calendarTitle;  // none when the calendar is unknown
};

// An appointment kept for the deadline order, with its start read once.
struct DueAppointment {
  // Points into the vector given to appointmentItemsOf, which must not change while items are
  // being made.
  const AppointmentRef* input;
  QDateTime start;
};

// Builds one item from borrowed data. The trimmed raw title goes before the threat label only when
// it adds something: raw " Dentist, bring card " with name "Dentist" gives "Dentist, bring card ·
// " and the label, while raw "Dentist" gives the label alone.
KingdomDeadlineItem appointmentItem(const DueAppointment& due, const QString& calendarSource) {
  const AppointmentRef& input = *due.input;
  const Quest& quest = *input.quest;
  const QString rawTitle = Text::trimWhitespaceAndNewlines(quest.rawTitle);
  const QString detail = !rawTitle.isEmpty() && rawTitle != quest.name
                             ? rawTitle + QStringLiteral(" · ") + quest.threat.label
                             : quest.threat.label;
  const std::optional<QUrl> link = parsedLink(input.event ? input.event->url.toOptional() : std::nullopt);
  // Stays empty unless the event has a link that parses; the link then serves both as the item's
  // link and as its action.
  KingdomDeadlineAction action = std::monostate{};
  if (link) action = *link;
  // Written in one allocation; a start takes at most 24 characters.
  QString id;
  // Nine for "calendar:", one for the colon after the quest id, 24 for the start. A quest id of 36
  // characters thus reserves 70.
  id.reserve(9 + quest.id.size() + 1 + 24);
  id.append(QLatin1String("calendar:")).append(quest.id).append(QLatin1Char(':'));
  // The start is part of the id, so occurrences that share a quest id but begin at different times
  // get different item ids.
  Numeric::appendSwiftDescription(id, quest.startDate.secondsSinceReference);
  return {id,         KingdomDeadlineKind::appointments,
          quest.name, input.calendarTitle ? *input.calendarTitle : calendarSource,
          detail,     due.start,
          link,       action,
          quest.id,   input.event ? input.event->calendarID.toOptional() : std::nullopt};
}

// Filters by window, then all-day flag, then attendance, and defers the rest to appointmentItem.
// The inputs may come prefiltered, as from resolve, or not, as from appointmentItems, so the
// window is tested here in either case.
QList<KingdomDeadlineItem> appointmentItemsOf(const std::vector<AppointmentRef>& inputs,
                                              const KingdomActorIdentity& identity, const QDateTime& now,
                                              const QLocale& locale) {
  const Instant from = Instant::fromDateTime(now);
  const Instant until = from.addingSeconds(kWindowSeconds);
  const QSet<QString> aliases = foldedAliases(identity);
  const QString calendarSource = Loc::text("Calendrier");
  // Reserved whole: the makers point into it.
  std::vector<DueAppointment> due;
  // Without this, a growing vector would move its elements and leave the earlier makers with
  // dangling references. At most one entry is added per input, so the capacity is never exceeded.
  due.reserve(inputs.size());
  std::vector<PendingItem> items;
  items.reserve(inputs.size());
  for (const AppointmentRef& input : inputs) {
    const Instant start = input.quest->startDate;
    // Both ends are inclusive. Unlike the other kinds, an appointment has a lower bound: one that
    // began a minute ago is dropped, where a task a week overdue stays.
    if (start < from || start > until) continue;
    if (input.event && input.event->allDay) continue;
    if (attendsAsUser(input.event, identity, aliases)) {
      const DueAppointment& appointment = due.emplace_back(DueAppointment{&input, start.toDateTime()});
      // The name appointment ends with this iteration, but capturing a reference binds to the
      // element in due, which lives until the function returns.
      items.push_back({appointment.start, input.quest->name,
                       [&appointment, &calendarSource] { return appointmentItem(appointment, calendarSource); }});
    }
  }
  return inDeadlineOrder(items, locale);
}

// Returns the first match, or null when the id is not listed. The pointer goes into the given list
// and is good only as long as that list is unchanged.
const LinearTeamMember* memberWithID(const QList<LinearTeamMember>& members, const QString& id) {
  const auto it = std::find_if(members.cbegin(), members.cend(),
                               [&id](const LinearTeamMember& member) { return member.id == id; });
  return it == members.cend() ? nullptr : &*it;
}

// The identity's answer for each distinct set of what it is asked, kept for
// one list: a team's tickets and a project's tasks name the same few
// assignees over and over, and every answer folds names.
class MemberAnswers {
 public:
  // Keeps a reference, not a copy: the identity has to outlive this object and stay unchanged, or
  // kept answers would no longer fit it.
  explicit MemberAnswers(const KingdomActorIdentity& identity) : identity_(identity) {}

  // Joins the five arguments into one key and asks the identity only when that key is new.
  bool isCurrentLinearMember(const QString& id, const QString& name, const std::optional<QString>& email,
                             const std::optional<QString>& viewerName,
                             const std::optional<QString>& selectedLabel) {
    QString key;
    for (const std::optional<QString>& part :
         {std::optional(id), std::optional(name), email, viewerName, selectedLabel}) {
      // Each part by its length, absent ones apart: no two sets share a key.
      if (!part) {
        key.append(QLatin1Char('-'));
        continue;
      }
      // For id "u1", name "Al" and three absent parts the key is "2:u12:Al---". A present but
      // empty part is written "0:", so it stays distinct from an absent one.
      key.append(QString::number(part->size())).append(QLatin1Char(':')).append(*part);
    }
    // Looks for the entry rather than its value, so that a kept false is a hit as well and is not
    // asked again.
    const auto found = answers_.constFind(key);
    if (found != answers_.cend()) return *found;
    const bool answer = identity_.isCurrentLinearMember(id, name, email, viewerName, selectedLabel);
    answers_.insert(key, answer);
    return answer;
  }

 private:
  const KingdomActorIdentity& identity_;
  QHash<QString, bool> answers_;
};

// Collects what is known of the assignee and of the user's chosen member, then leaves the decision
// to the identity through the cache.
bool isUsersTicket(const LinearIssue& issue, const KingdomActorIdentity& identity, MemberAnswers& answers,
                   const std::optional<QString>& viewerName, const QHash<QString, QString>& labels) {
  // Without an assignee id the key is made from the name, so tickets naming the same person share
  // it: "linear:name:Al". Without a name either, the issue's own id keeps the key particular to
  // that ticket.
  const QString memberKey = issue.assigneeID
                                ? *issue.assigneeID
                                : QStringLiteral("linear:name:") + issue.assigneeName.value_or(issue.id);
  std::optional<QString> email;
  if (issue.assigneeID) {
    // The email is known only if the assignee is among this issue's team members; otherwise it
    // stays absent and the identity has to decide by the other values.
    if (const LinearTeamMember* assignee = memberWithID(issue.teamMembers, *issue.assigneeID)) {
      email = assignee->email;
    }
  }
  std::optional<QString> selectedLabel;
  if (isSet(identity.linearMemberID)) {
    // The issue's own team comes first, the labels map second. If neither knows the chosen member,
    // no label is passed.
    if (const LinearTeamMember* me = memberWithID(issue.teamMembers, *identity.linearMemberID)) {
      selectedLabel = me->label();
    } else if (labels.contains(*identity.linearMemberID)) {
      selectedLabel = labels.value(*identity.linearMemberID);
    }
  }
  return answers.isCurrentLinearMember(memberKey, issue.assigneeName.value_or(QString()), email, viewerName,
                                       selectedLabel);
}

// The label linearMemberLabelByID gives `id`, without building the rest.
std::optional<QString> lastMemberLabel(const QList<LinearIssue>& issues, const QList<LinearTeamContext>& teams,
                                       const QString& id) {
  // Walks backwards through the order in which linearMemberLabelByID inserts, so the first hit
  // here is the last write there. If an issue lists u1 as "Al" and a team lists it as "Alice",
  // both give "Alice". A change to either order has to be made in both functions.
  for (auto team = teams.crbegin(); team != teams.crend(); ++team) {
    for (auto member = team->members.crbegin(); member != team->members.crend(); ++member)
      if (member->id == id) return member->label();
  }
  for (auto issue = issues.crbegin(); issue != issues.crend(); ++issue) {
    for (auto member = issue->teamMembers.crbegin(); member != issue->teamMembers.crend(); ++member)
      if (member->id == id) return member->label();
  }
  return std::nullopt;
}

}  // namespace

// For a single date. The list builders work out the window's end themselves and call isDueBy,
// sparing the addition for each element.
bool isDueWithinADay(const std::optional<QDateTime>& date, const QDateTime& now) {
  return isDueBy(date, now.addSecs(kWindowSeconds));
}

QList<VaultSideQuest> currentUserVaultTasks(const QList<VaultSideQuest>& tasks,
                                            const QList<VaultProfile>& profiles,
                                            const std::optional<QString>& creditProfileID,
                                            const KingdomActorIdentity& identity) {
  // Only who claims what matters here, not the order within a member's list.
  const QHash<QString, QList<VaultSideQuest>> groups =
      KingdomTaskMapModel::tasksByProfileID(tasks, profiles, QLocale::c());
  // An empty declared profile falls back to the credit profile just as an absent one does.
  const std::optional<QString> ownProfile =
      isSet(identity.familyProfileID) ? identity.familyProfileID : creditProfileID;
  // Every claimed task goes into assigned, those claimed by the user's profile into own as well. A
  // task in several groups is therefore kept as soon as one of them is the user's.
  QSet<QString> assigned, own;
  for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
    for (const VaultSideQuest& task : it.value()) {
      assigned.insert(task.id);
      if (ownProfile && it.key() == *ownProfile) own.insert(task.id);
    }
  }
  QList<VaultSideQuest> kept;
  // Goes over the input again instead of the groups, because a QHash has no dependable order. With
  // A claimed by p1, B by p2, C by nobody and own profile p1, the result is A, C; with no profile
  // it is C.
  for (const VaultSideQuest& task : tasks) {
    if (!assigned.contains(task.id) || own.contains(task.id)) kept.append(task);
  }
  return kept;
}

QList<KingdomDeadlineItem> taskItems(const QList<VaultSideQuest>& vaultTasks,
                                     const QList<TodoistTask>& todoistTasks,
                                     const QList<IntegrationPipelineItem>& pipelineTaskItems,
                                     const QList<VaultProfile>& profiles,
                                     const std::optional<QString>& creditProfileID,
                                     const KingdomActorIdentity& identity, const QDateTime& now,
                                     const QLocale& locale) {
  // Whose a task is depends on that task alone: only those due are grouped.
  const QDateTime windowEnd = now.addSecs(kWindowSeconds);
  QList<VaultSideQuest> due;
  for (const VaultSideQuest& task : vaultTasks) {
    if (isDueBy(task.due, windowEnd)) due.append(task);
  }
  // Has to remain a named local: the makers below refer to its elements until the final sort has
  // run.
  const QList<VaultSideQuest> own = currentUserVaultTasks(due, profiles, creditProfileID, identity);
  std::vector<PendingItem> items;
  for (const VaultSideQuest& task : own)
    items.push_back({*task.due, task.title, [&task] { return vaultItem(task); }});
  MemberAnswers todoistAnswers(identity);
  for (const TodoistTask& task : todoistTasks) {
    if (!isDueBy(task.due, windowEnd)) continue;
    // The absent or empty assignee is tested first, which also guards the dereference of
    // assigneeId in the call.
    const bool mine = !isSet(task.assigneeId) ||
                      todoistAnswers.isCurrentLinearMember(QStringLiteral("todoist:") + *task.assigneeId,
                                                           task.assigneeName.value_or(QString()),
                                                           std::nullopt, std::nullopt, std::nullopt);
    if (mine) items.push_back({*task.due, task.title, [&task] { return todoistItem(task); }});
  }
  for (const IntegrationPipelineItem& item : pipelineTaskItems) {
    if (!isDueBy(item.start(), windowEnd)) continue;
    // A name made of blanks counts as unassigned. The identity is asked directly, since the key
    // carries the item's own id and answers kept under it would not be shared between items with
    // different ids.
    const bool mine =
        !item.assigneeName || Text::trimWhitespaceAndNewlines(*item.assigneeName).isEmpty() ||
        identity.isCurrentLinearMember(QStringLiteral("pipeline:") + item.id, *item.assigneeName,
                                       std::nullopt, std::nullopt, std::nullopt);
    if (mine) items.push_back({*item.start(), item.title, [&item] { return pipelineItem(item); }});
  }
  return inDeadlineOrder(items, locale);
}

// Tests the date alone; there is no check of whose a reminder is. The localised source is read
// once and outlives the makers that refer to it.
QList<KingdomDeadlineItem> reminderItems(const QList<SideQuest>& reminders, const QDateTime& now,
                                         const QLocale& locale) {
  const QDateTime windowEnd = now.addSecs(kWindowSeconds);
  const QString source = Loc::text("Rappels");
  std::vector<PendingItem> items;
  for (const SideQuest& reminder : reminders) {
    if (isDueBy(reminder.due, windowEnd))
      items.push_back(
          {*reminder.due, reminder.title, [&reminder, &source] { return reminderItem(reminder, source); }});
  }
  return inDeadlineOrder(items, locale);
}

QList<KingdomDeadlineItem> ticketItems(const QList<LinearIssue>& issues, const KingdomActorIdentity& identity,
                                       const std::optional<QString>& viewerName,
                                       const QHash<QString, QString>& linearMemberLabelByID,
                                       const QDateTime& now, const QLocale& locale) {
  const QDateTime windowEnd = now.addSecs(kWindowSeconds);
  // One cache for the whole list, which works because the identity and viewer name are the same
  // for every ticket in it.
  MemberAnswers answers(identity);
  std::vector<PendingItem> items;
  for (const LinearIssue& issue : issues) {
    if (!isDueBy(issue.dueDate, windowEnd)) continue;
    // The comparison is case-sensitive, so "Completed" would not be filtered out.
    if (issue.stateType == QLatin1String("completed") || issue.stateType == QLatin1String("canceled"))
      continue;
    if (isUsersTicket(issue, identity, answers, viewerName, linearMemberLabelByID))
      items.push_back({*issue.dueDate, ticketTitle(issue), [&issue] { return ticketItem(issue); }});
  }
  return inDeadlineOrder(items, locale);
}

// Adapts owned inputs to the borrowed form that appointmentItemsOf reads. The addresses point
// inside the optionals of the caller's list, so nothing is copied; an absent event or title
// becomes a null pointer.
QList<KingdomDeadlineItem> appointmentItems(const QList<KingdomDeadlineAppointmentInput>& inputs,
                                            const KingdomActorIdentity& identity, const QDateTime& now,
                                            const QLocale& locale) {
  std::vector<AppointmentRef> refs;
  refs.reserve(size_t(inputs.size()));
  for (const KingdomDeadlineAppointmentInput& input : inputs) {
    refs.push_back({&input.quest, input.dayEvent ? &*input.dayEvent : nullptr,
                    input.calendarTitle ? &*input.calendarTitle : nullptr});
  }
  return appointmentItemsOf(refs, identity, now, locale);
}

// Folds the aliases on each call, which suits one event. For a list, appointmentItemsOf folds them
// once and calls attendsAsUser directly.
bool isCurrentUserAppointment(const std::optional<DayEvent>& event, const KingdomActorIdentity& identity) {
  return attendsAsUser(event ? &*event : nullptr, identity, foldedAliases(identity));
}

QHash<QString, QString> linearMemberLabelByID(const QList<LinearIssue>& issues,
                                              const QList<LinearTeamContext>& teams) {
  QHash<QString, QString> labels;
  // Issues go first because insert overwrites: the team loop after it has the last word on an id
  // found in both.
  for (const LinearIssue& issue : issues) {
    for (const LinearTeamMember& member : issue.teamMembers) labels.insert(member.id, member.label());
  }
  for (const LinearTeamContext& team : teams) {
    for (const LinearTeamMember& member : team.members) labels.insert(member.id, member.label());
  }
  return labels;
}

KingdomDeadlinesSnapshot resolve(const KingdomRealmSnapshot& snapshot, const QList<VaultProfile>& profiles,
                                 const std::optional<QString>& creditProfileID,
                                 const QList<LinearIssue>& linearIssues, const QList<LinearTeamContext>& teams,
                                 const std::optional<QString>& viewerName, const KingdomActorIdentity& identity,
                                 const QDateTime& now, const QLocale& locale) {
  // Quests outside the window are left out by the appointment builder: their
  // events are not looked up.
  const Instant from = Instant::fromDateTime(now);
  // These bounds have to match those in appointmentItemsOf, which tests again. A narrower window
  // here would lose appointments; a wider one would only cost needless lookups.
  const Instant until = from.addingSeconds(kWindowSeconds);
  std::vector<AppointmentRef> appointments;
  appointments.reserve(size_t(snapshot.deadlineResolverQuests.size()));
  for (const Quest& quest : snapshot.deadlineResolverQuests) {
    if (quest.startDate < from || quest.startDate > until) continue;
    // The quest, and the event and title when found, are borrowed for the rest of this call; the
    // vector is used up before it returns.
    appointments.push_back({&quest, snapshot.dayEvent(quest), snapshot.calendarTitlesByQuestID.find(quest)});
  }
  // The ticket builder reads the labels of the user's chosen member only.
  QHash<QString, QString> labels;
  // The map ends with one entry at most. That is enough, as isUsersTicket looks up no id but this
  // one.
  if (isSet(identity.linearMemberID)) {
    if (const std::optional<QString> label = lastMemberLabel(linearIssues, teams, *identity.linearMemberID))
      labels.insert(*identity.linearMemberID, *label);
  }
  // All sections get the same now and so share one window. The tickets come from the snapshot's
  // own issues; the linearIssues argument serves only to find the member label above.
  return {{
      {KingdomDeadlineKind::tasks,
       taskItems(snapshot.vaultQuests, snapshot.todoistTasks, snapshot.productiveTaskItems, profiles,
                 creditProfileID, identity, now, locale)},
      {KingdomDeadlineKind::reminders, reminderItems(snapshot.reminders, now, locale)},
      {KingdomDeadlineKind::tickets,
       ticketItems(snapshot.linearIssues, identity, viewerName, labels, now, locale)},
      {KingdomDeadlineKind::appointments, appointmentItemsOf(appointments, identity, now, locale)},
  }};
}

}  // namespace KingdomDeadlinesResolver
