#include "kingdom/deadlines/kingdom_deadlines_resolver.h"

#include <QCollator>
#include <QSet>
#include <algorithm>

#include "kingdom/core/kingdom_occurrence_key.h"
#include "kingdom/core/kingdom_realm_snapshot.h"
#include "kingdom/deadlines/kingdom_deadlines_snapshot.h"
#include "kingdom/taskmap/kingdom_task_map_model.h"
#include "rules/core/loc.h"
#include "rules/core/numeric.h"
#include "rules/core/text.h"

namespace KingdomDeadlinesResolver {

namespace {

bool isSet(const std::optional<QString>& text) { return text && !text->isEmpty(); }

QList<KingdomDeadlineItem> inDeadlineOrder(QList<KingdomDeadlineItem> items, const QLocale& locale) {
  QCollator collator(locale);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(items.begin(), items.end(),
                   [&collator](const KingdomDeadlineItem& a, const KingdomDeadlineItem& b) {
                     if (a.dueDate != b.dueDate) return a.dueDate < b.dueDate;
                     return collator.compare(a.title, b.title) < 0;
                   });
  return items;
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
  return {};
}

KingdomDeadlineItem reminderItem(const SideQuest& reminder) {
  return {QStringLiteral("reminder:") + reminder.id,
          KingdomDeadlineKind::reminders,
          reminder.title,
          Loc::text("Rappels"),
          priorityText(reminder.priority),
          *reminder.due,
          std::nullopt,
          reminder,
          std::nullopt,
          std::nullopt};
}

KingdomDeadlineItem ticketItem(const LinearIssue& issue) {
  return {QStringLiteral("linear:") + issue.id,
          KingdomDeadlineKind::tickets,
          issue.identifier + QStringLiteral(" · ") + issue.title,
          issue.teamName.value_or(QStringLiteral("Linear")),
          issue.projectName.value_or(issue.stateName.value_or(Loc::text("Ticket assigné"))),
          *issue.dueDate,
          issue.url,
          issue,
          std::nullopt,
          std::nullopt};
}

std::optional<QUrl> parsedLink(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return std::nullopt;
  const QUrl url(*text, QUrl::StrictMode);
  return url.isValid() ? std::optional<QUrl>(url) : std::nullopt;
}

KingdomDeadlineItem appointmentItem(const KingdomDeadlineAppointmentInput& input) {
  const Quest& quest = input.quest;
  const QString rawTitle = Text::trimWhitespaceAndNewlines(quest.rawTitle);
  const QString detail = !rawTitle.isEmpty() && rawTitle != quest.name
                             ? rawTitle + QStringLiteral(" · ") + quest.threat.label
                             : quest.threat.label;
  const std::optional<QUrl> link = parsedLink(input.dayEvent ? input.dayEvent->url : std::nullopt);
  KingdomDeadlineAction action = std::monostate{};
  if (link) action = *link;
  return {QStringLiteral("calendar:") + quest.id + QLatin1Char(':') +
              Numeric::swiftDescription(quest.startDate.secondsSinceReference),
          KingdomDeadlineKind::appointments,
          quest.name,
          input.calendarTitle.value_or(Loc::text("Calendrier")),
          detail,
          quest.startDate.toDateTime(),
          link,
          action,
          quest.id,
          input.dayEvent ? input.dayEvent->calendarID : std::nullopt};
}

const LinearTeamMember* memberWithID(const QList<LinearTeamMember>& members, const QString& id) {
  const auto it = std::find_if(members.cbegin(), members.cend(),
                               [&id](const LinearTeamMember& member) { return member.id == id; });
  return it == members.cend() ? nullptr : &*it;
}

bool isUsersTicket(const LinearIssue& issue, const KingdomActorIdentity& identity,
                   const std::optional<QString>& viewerName, const QHash<QString, QString>& labels) {
  const QString memberKey = issue.assigneeID
                                ? *issue.assigneeID
                                : QStringLiteral("linear:name:") + issue.assigneeName.value_or(issue.id);
  std::optional<QString> email;
  if (issue.assigneeID) {
    if (const LinearTeamMember* assignee = memberWithID(issue.teamMembers, *issue.assigneeID)) {
      email = assignee->email;
    }
  }
  std::optional<QString> selectedLabel;
  if (isSet(identity.linearMemberID)) {
    if (const LinearTeamMember* me = memberWithID(issue.teamMembers, *identity.linearMemberID)) {
      selectedLabel = me->label();
    } else if (labels.contains(*identity.linearMemberID)) {
      selectedLabel = labels.value(*identity.linearMemberID);
    }
  }
  return identity.isCurrentLinearMember(memberKey, issue.assigneeName.value_or(QString()), email, viewerName,
                                        selectedLabel);
}

// The label linearMemberLabelByID gives `id`, without building the rest.
std::optional<QString> lastMemberLabel(const QList<LinearIssue>& issues, const QList<LinearTeamContext>& teams,
                                       const QString& id) {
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

bool isDueWithinADay(const std::optional<QDateTime>& date, const QDateTime& now) {
  return date && date->isValid() && *date <= now.addSecs(kWindowSeconds);
}

QList<VaultSideQuest> currentUserVaultTasks(const QList<VaultSideQuest>& tasks,
                                            const QList<VaultProfile>& profiles,
                                            const std::optional<QString>& creditProfileID,
                                            const KingdomActorIdentity& identity) {
  // Only who claims what matters here, not the order within a member's list.
  const QHash<QString, QList<VaultSideQuest>> groups =
      KingdomTaskMapModel::tasksByProfileID(tasks, profiles, QLocale::c());
  const std::optional<QString> ownProfile =
      isSet(identity.familyProfileID) ? identity.familyProfileID : creditProfileID;
  QSet<QString> assigned, own;
  for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
    for (const VaultSideQuest& task : it.value()) {
      assigned.insert(task.id);
      if (ownProfile && it.key() == *ownProfile) own.insert(task.id);
    }
  }
  QList<VaultSideQuest> kept;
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
  QList<VaultSideQuest> due;
  for (const VaultSideQuest& task : vaultTasks) {
    if (isDueWithinADay(task.due, now)) due.append(task);
  }
  QList<KingdomDeadlineItem> items;
  for (const VaultSideQuest& task : currentUserVaultTasks(due, profiles, creditProfileID, identity))
    items.append(vaultItem(task));
  for (const TodoistTask& task : todoistTasks) {
    if (!isDueWithinADay(task.due, now)) continue;
    const bool mine = !isSet(task.assigneeId) ||
                      identity.isCurrentLinearMember(QStringLiteral("todoist:") + *task.assigneeId,
                                                     task.assigneeName.value_or(QString()), std::nullopt,
                                                     std::nullopt, std::nullopt);
    if (mine) items.append(todoistItem(task));
  }
  for (const IntegrationPipelineItem& item : pipelineTaskItems) {
    if (!isDueWithinADay(item.start(), now)) continue;
    const bool mine =
        !item.assigneeName || Text::trimWhitespaceAndNewlines(*item.assigneeName).isEmpty() ||
        identity.isCurrentLinearMember(QStringLiteral("pipeline:") + item.id, *item.assigneeName,
                                       std::nullopt, std::nullopt, std::nullopt);
    if (mine) items.append(pipelineItem(item));
  }
  return inDeadlineOrder(items, locale);
}

QList<KingdomDeadlineItem> reminderItems(const QList<SideQuest>& reminders, const QDateTime& now,
                                         const QLocale& locale) {
  QList<KingdomDeadlineItem> items;
  for (const SideQuest& reminder : reminders) {
    if (isDueWithinADay(reminder.due, now)) items.append(reminderItem(reminder));
  }
  return inDeadlineOrder(items, locale);
}

QList<KingdomDeadlineItem> ticketItems(const QList<LinearIssue>& issues, const KingdomActorIdentity& identity,
                                       const std::optional<QString>& viewerName,
                                       const QHash<QString, QString>& linearMemberLabelByID,
                                       const QDateTime& now, const QLocale& locale) {
  QList<KingdomDeadlineItem> items;
  for (const LinearIssue& issue : issues) {
    if (!isDueWithinADay(issue.dueDate, now)) continue;
    if (issue.stateType == QLatin1String("completed") || issue.stateType == QLatin1String("canceled"))
      continue;
    if (isUsersTicket(issue, identity, viewerName, linearMemberLabelByID)) items.append(ticketItem(issue));
  }
  return inDeadlineOrder(items, locale);
}

QList<KingdomDeadlineItem> appointmentItems(const QList<KingdomDeadlineAppointmentInput>& inputs,
                                            const KingdomActorIdentity& identity, const QDateTime& now,
                                            const QLocale& locale) {
  const Instant from = Instant::fromDateTime(now);
  const Instant until = from.addingSeconds(kWindowSeconds);
  QList<KingdomDeadlineItem> items;
  for (const KingdomDeadlineAppointmentInput& input : inputs) {
    const Instant start = input.quest.startDate;
    if (start < from || start > until) continue;
    if (input.dayEvent && input.dayEvent->allDay) continue;
    if (isCurrentUserAppointment(input.dayEvent, identity)) items.append(appointmentItem(input));
  }
  return inDeadlineOrder(items, locale);
}

bool isCurrentUserAppointment(const std::optional<DayEvent>& event, const KingdomActorIdentity& identity) {
  if (!event || event->attendeeEmails.isEmpty() || identity.emailAliases.isEmpty()) return true;
  QSet<QString> aliases;
  for (const QString& alias : identity.emailAliases) aliases.insert(KingdomActorIdentity::normalized(alias));
  return std::any_of(
      event->attendeeEmails.cbegin(), event->attendeeEmails.cend(),
      [&aliases](const QString& email) { return aliases.contains(KingdomActorIdentity::normalized(email)); });
}

QHash<QString, QString> linearMemberLabelByID(const QList<LinearIssue>& issues,
                                              const QList<LinearTeamContext>& teams) {
  QHash<QString, QString> labels;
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
  const Instant until = from.addingSeconds(kWindowSeconds);
  QList<KingdomDeadlineAppointmentInput> appointments;
  appointments.reserve(snapshot.deadlineResolverQuests.size());
  for (const Quest& quest : snapshot.deadlineResolverQuests) {
    if (quest.startDate < from || quest.startDate > until) continue;
    const QString key = KingdomOccurrenceKey::of(quest);
    const auto event = snapshot.dayEventsByQuestID.constFind(key);
    const auto title = snapshot.calendarTitlesByQuestID.constFind(key);
    appointments.append(
        {quest, event == snapshot.dayEventsByQuestID.constEnd() ? std::nullopt : std::optional(*event),
         title == snapshot.calendarTitlesByQuestID.constEnd() ? std::nullopt : std::optional(*title)});
  }
  // The ticket builder reads the labels of the user's chosen member only.
  QHash<QString, QString> labels;
  if (isSet(identity.linearMemberID)) {
    if (const std::optional<QString> label = lastMemberLabel(linearIssues, teams, *identity.linearMemberID))
      labels.insert(*identity.linearMemberID, *label);
  }
  return {{
      {KingdomDeadlineKind::tasks, taskItems(snapshot.vaultQuests, snapshot.todoistTasks, snapshot.productiveTaskItems,
                                             profiles, creditProfileID, identity, now, locale)},
      {KingdomDeadlineKind::reminders, reminderItems(snapshot.reminders, now, locale)},
      {KingdomDeadlineKind::tickets, ticketItems(snapshot.linearIssues, identity, viewerName, labels, now, locale)},
      {KingdomDeadlineKind::appointments, appointmentItems(appointments, identity, now, locale)},
  }};
}

}  // namespace KingdomDeadlinesResolver
