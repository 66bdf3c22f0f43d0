/*
 * Pins down which reminders, appointments, tasks and tickets count as the user's deadlines, in
 * what order they come out, and what text, link and action the items carry. Small builders date
 * their inputs around one fixed instant, kNow, so that limits can be tested to the second. The
 * first tests call the function of one source with tables of kept and dropped inputs; the last one
 * runs resolve on a whole realm snapshot and looks into the resulting sections. Tests share only
 * constants and builders, so they can run in any order.
 */
#include "kingdom/deadlines/kingdom_deadlines_resolver.h"

#include <gtest/gtest.h>

#include "kingdom/core/kingdom_realm_snapshot.h"
#include "kingdom/deadlines/kingdom_deadlines_snapshot.h"

using namespace KingdomDeadlinesResolver;

namespace {

// 763,560,000 s after 2001-01-01 is 2025-03-13 12:00 UTC: one hour from now.
const QDateTime kNow(QDate(2025, 3, 13), QTime(11, 0), QTimeZone::utc());
const QLocale kFrench(QLocale::French);

// Keeps the order and any duplicates of the list, so comparing the result with a QStringList
// checks order and count as well as membership.
QStringList ids(const QList<KingdomDeadlineItem>& items) {
  QStringList out;
  for (const KingdomDeadlineItem& item : items) out.append(item.id);
  return out;
}

// Starts with a name and optional aliases only. Tests about a declared profile or member set
// familyProfileID or linearMemberID on the returned value.
KingdomActorIdentity me(const char* name = "Léa Martin", QSet<QString> aliases = {}) {
  return {QString::fromUtf8(name), aliases, std::nullopt, std::nullopt};
}

VaultSideQuest vaultTask(const char* id, const char* title, qint64 inSeconds, const char* path = "notes.md") {
  VaultSideQuest task;
  task.id = QString::fromUtf8(id);
  task.title = QString::fromUtf8(title);
  task.sourceRel = QString::fromUtf8(path);
  task.due = kNow.addSecs(inSeconds);
  return task;
}

// The assignee's id is derived from the name, so a task has both or neither: "Zoé" gives "u-Zoé",
// and without a name the task belongs to nobody.
TodoistTask todoist(const char* id, const char* title, qint64 inSeconds,
                    std::optional<QString> assigneeName = std::nullopt) {
  TodoistTask task;
  task.id = QString::fromUtf8(id);
  task.title = QString::fromUtf8(title);
  task.due = kNow.addSecs(inSeconds);
  task.status = QStringLiteral("open");
  if (assigneeName) {
    task.assigneeId = QStringLiteral("u-") + *assigneeName;
    task.assigneeName = assigneeName;
  }
  return task;
}

// Sets a name but no separate assignee id, so whether such an item is the user's is decided here
// on the name alone.
IntegrationPipelineItem pipeline(const char* id, const char* title, qint64 inSeconds,
                                 std::optional<QString> assigneeName = std::nullopt) {
  IntegrationPipelineItem item;
  item.id = QString::fromUtf8(id);
  item.provider = QStringLiteral("notion");
  item.kind = QStringLiteral("task");
  item.title = QString::fromUtf8(title);
  item.status = QStringLiteral("open");
  item.dueAt = kNow.addSecs(inSeconds);
  item.assigneeName = assigneeName;
  return item;
}

// Supplies kNow, the locale and an identity without declared profile, so that a test spells out
// only the arguments it is about.
QList<KingdomDeadlineItem> tasks(const QList<VaultSideQuest>& vault, const QList<TodoistTask>& todo = {},
                                 const QList<IntegrationPipelineItem>& items = {},
                                 const QList<VaultProfile>& profiles = {},
                                 const std::optional<QString>& credit = std::nullopt,
                                 const KingdomActorIdentity& identity = me()) {
  return taskItems(vault, todo, items, profiles, credit, identity, kNow, kFrench);
}

TEST(KingdomDeadlinesResolver, RemindersDueWithinADayHoweverLate) {
  // Without an offset the due date stays unset, which is how the undated case is made.
  const auto reminder = [](const char* id, std::optional<qint64> inSeconds) {
    SideQuest made;
    made.id = QString::fromUtf8(id);
    made.title = QString::fromUtf8(id);
    if (inSeconds) made.due = kNow.addSecs(*inSeconds);
    made.priority = SideQuests::Priority::haute;
    return made;
  };
  // The window closes at 86,400 s inclusive: "edge" is kept and "past-edge", one second later, is
  // dropped. There is no lower limit, so a reminder 604,800 s late stays. One without a date
  // cannot be placed and is left out.
  const QList<KingdomDeadlineItem> items =
      reminderItems({reminder("edge", 86'400), reminder("past-edge", 86'401),
                     reminder("last-week", -7 * 86'400), reminder("undated", std::nullopt)},
                    kNow, kFrench);
  // Earliest first: the input gives "edge" before "last-week", and the result turns them round.
  EXPECT_EQ(ids(items), (QStringList{"reminder:last-week", "reminder:edge"}));
  EXPECT_EQ(items.first().source, QStringLiteral("Rappels"));
  EXPECT_EQ(items.first().detail, QStringLiteral("Priorité haute"));
  EXPECT_EQ(items.first().url, std::nullopt);
  EXPECT_EQ(items.first().kind, KingdomDeadlineKind::reminders);
}

TEST(KingdomDeadlinesResolver, AppointmentsOfTheUserFromNowOn) {
  // Unlike the other builders, start is an absolute number of seconds since 2001-01-01, not an
  // offset from kNow; callers add the offset to now themselves.
  const auto input = [](const char* id, double start, std::optional<DayEvent> event = std::nullopt) {
    Quest quest;
    quest.id = QString::fromUtf8(id);
    quest.name = QStringLiteral("Le conseil");
    quest.rawTitle = QStringLiteral("Le conseil");
    quest.threat.label = QStringLiteral("Gobelin");
    quest.startDate = {start};
    return KingdomDeadlineAppointmentInput{quest, event, std::nullopt};
  };
  // Works out to 763,556,400, one hour before the 763,560,000 used for the quests further down.
  const double now = Instant::fromDateTime(kNow).secondsSinceReference;
  const auto event = [](bool allDay, QStringList attendees) {
    DayEvent made;
    made.allDay = allDay;
    made.attendeeEmails = attendees;
    return made;
  };
  const KingdomActorIdentity withAlias = me("Léa Martin", {QStringLiteral("lea@exemple.fr")});
  const struct {
    const char* what;
    KingdomDeadlineAppointmentInput input;
    KingdomActorIdentity identity;
    bool kept;
  } cases[] = {
      {"started a second ago", input("a", now - 1), me(), false},
      {"starts now", input("a", now), me(), true},
      {"starts in a day", input("a", now + 86'400), me(), true},
      {"starts a day and a second ahead", input("a", now + 86'401), me(), false},
      {"all day", input("a", now + 60, event(true, {})), me(), false},
      {"attendees without the user", input("a", now + 60, event(false, {"zoe@exemple.fr"})), withAlias,
       false},
      {"the same without an alias", input("a", now + 60, event(false, {"zoe@exemple.fr"})), me(), true},
      {"the user among them", input("a", now + 60, event(false, {"zoe@exemple.fr", " LEA@exemple.fr"})),
       withAlias, true},
  };
  for (const auto& c : cases) {
    // The single input is either kept or dropped, so the size is 1 or 0; the label after it tells
    // which row failed.
    EXPECT_EQ(appointmentItems({c.input}, c.identity, kNow, kFrench).size(), c.kept ? 1 : 0) << c.what;
  }

  // No event known: the plain calendar source, nothing to open.
  const KingdomDeadlineItem bare =
      appointmentItems({input("quest_a", 763'560'000.0)}, me(), kNow, kFrench).at(0);
  // The id joins the quest id and the start, written with one decimal. The start has to be in it
  // because occurrences of a recurring quest share their quest id.
  EXPECT_EQ(bare.id, QStringLiteral("calendar:quest_a:763560000.0"));
  EXPECT_EQ(bare.source, QStringLiteral("Calendrier"));
  // The raw title equals the quest's name here, and the detail holds the threat's label alone. The
  // richer item below has a different raw title and shows both.
  EXPECT_EQ(bare.detail, QStringLiteral("Gobelin"));
  EXPECT_EQ(bare.url, std::nullopt);
  // With no link the action is the empty alternative of the variant, matching the unset url.
  EXPECT_EQ(bare.action, KingdomDeadlineAction(std::monostate{}));
  EXPECT_EQ(bare.questID, QStringLiteral("quest_a"));
  EXPECT_EQ(bare.questCalendarID, std::nullopt);

  DayEvent linked = event(false, {});
  linked.url = QStringLiteral("https://meet.exemple.fr/abc");
  linked.calendarID = QStringLiteral("cal-1");
  // Half a second after the bare appointment, with the same quest id: near enough that dropping
  // the fraction would give both items one id and lose their order.
  KingdomDeadlineAppointmentInput rich = input("quest_a", 763'560'000.5, linked);
  rich.quest.rawTitle = QStringLiteral("  Point équipe\n");
  rich.calendarTitle = QStringLiteral("Travail");
  const QList<KingdomDeadlineItem> both =
      appointmentItems({rich, input("quest_a", 763'560'000.0)}, me(), kNow, kFrench);
  // The later appointment was passed first, so this order comes from sorting and not from the
  // input.
  EXPECT_EQ(ids(both), (QStringList{"calendar:quest_a:763560000.0", "calendar:quest_a:763560000.5"}));
  const KingdomDeadlineItem& item = both.at(1);
  EXPECT_EQ(item.source, QStringLiteral("Travail"));
  // The raw title loses its surrounding blanks and line break before it is joined to the threat's
  // label.
  EXPECT_EQ(item.detail, QStringLiteral("Point équipe · Gobelin"));
  EXPECT_EQ(item.url, QUrl(QStringLiteral("https://meet.exemple.fr/abc")));
  // The same address serves as url and as action, so opening the item leads to the meeting.
  EXPECT_EQ(item.action, KingdomDeadlineAction(QUrl(QStringLiteral("https://meet.exemple.fr/abc"))));
  EXPECT_EQ(item.questCalendarID, QStringLiteral("cal-1"));
}

TEST(KingdomDeadlinesResolver, TodoistAndPipelineTasksOfNobodyOrOfTheUser) {
  // A task without an assignee is kept, since it may be anyone's, and one given to another person
  // is dropped. A first name alone is enough: "Léa" matches the identity "Léa Martin".
  const struct {
    const char* what;
    TodoistTask task;
    bool kept;
  } todoistCases[] = {
      {"no assignee", todoist("1", "Pain", 60), true},
      {"another person", todoist("2", "Pain", 60, QStringLiteral("Zoé Bernard")), false},
      {"the user's first name", todoist("3", "Pain", 60, QStringLiteral("Léa")), true},
      {"beyond the day", todoist("4", "Pain", 86'401), false},
  };
  for (const auto& c : todoistCases) EXPECT_EQ(tasks({}, {c.task}).size(), c.kept ? 1 : 0) << c.what;

  // An assignee made only of blanks counts as none. "LEA MARTIN" still matches "Léa Martin", so
  // the comparison ignores accents as well as case.
  const struct {
    const char* what;
    IntegrationPipelineItem item;
    bool kept;
  } pipelineCases[] = {
      {"no assignee", pipeline("1", "Pain", 60), true},
      {"blanks", pipeline("2", "Pain", 60, QStringLiteral(" \n ")), true},
      {"another person", pipeline("3", "Pain", 60, QStringLiteral("Zoé")), false},
      {"the user", pipeline("4", "Pain", 60, QStringLiteral("LEA MARTIN")), true},
  };
  for (const auto& c : pipelineCases) EXPECT_EQ(tasks({}, {}, {c.item}).size(), c.kept ? 1 : 0) << c.what;

  TodoistTask placed = todoist("9", "Pain", 60);
  placed.projectName = QStringLiteral("Maison");
  // Both tasks have the same date and title, so they keep their input order, and the checks by
  // index below rely on that.
  const QList<KingdomDeadlineItem> items = tasks({}, {todoist("8", "Pain", 60), placed});
  // A task without a project falls back to a generic word; the one with a project shows the
  // project's name instead.
  EXPECT_EQ(items.at(0).detail, QStringLiteral("Tâche"));
  EXPECT_EQ(items.at(0).url, TodoistTask::webURL(QStringLiteral("8")));
  EXPECT_EQ(items.at(0).action, KingdomDeadlineAction(todoist("8", "Pain", 60).asVaultSideQuest()));
  EXPECT_EQ(items.at(1).detail, QStringLiteral("Maison"));
}

TEST(KingdomDeadlinesResolver, TasksInDeadlineOrderAcrossSources) {
  const QList<KingdomDeadlineItem> items =
      tasks({vaultTask("v", "pain", 600), vaultTask("early", "Zèbre", 60)}, {todoist("t", "Pain", 600)},
            {pipeline("t", "PAIN", 600), pipeline("a", "arroser", 600)});
  // Equal dates by title ignoring case; equal titles keep vault, Todoist, pipeline.
  EXPECT_EQ(ids(items), (QStringList{"vault:early", "pipeline:a", "vault:v", "todoist:t", "pipeline:t"}));
  // The provider is stored as "notion" and shown with a capital.
  EXPECT_EQ(items.at(1).source, QStringLiteral("Notion"));
}

TEST(KingdomDeadlinesResolver, VaultTasksOfTheUsersProfileOrOfNobody) {
  const QList<VaultProfile> household = {{QStringLiteral("lea"), QStringLiteral("Léa"), QString()},
                                         {QStringLiteral("tom"), QStringLiteral("Tom"), QString()}};
  // All three are due at the same second, so the results below are ordered by title: "Léa range",
  // "Pain", "Tom range". Whose task it is follows from the profile name found in the title; "Pain"
  // names nobody.
  const QList<VaultSideQuest> vault = {vaultTask("mine", "Léa range", 60), vaultTask("his", "Tom range", 60),
                                       vaultTask("free", "Pain", 60)};
  KingdomActorIdentity declared = me();
  declared.familyProfileID = QStringLiteral("lea");
  // With "lea" declared, the task naming Léa is hers and the one naming Tom is dropped; the
  // unnamed one is open to everybody.
  EXPECT_EQ(ids(tasks(vault, {}, {}, household, std::nullopt, declared)),
            (QStringList{"vault:mine", "vault:free"}));
  // The declared profile outranks the credit profile.
  EXPECT_EQ(ids(tasks(vault, {}, {}, household, QStringLiteral("tom"), declared)),
            (QStringList{"vault:mine", "vault:free"}));
  // No profile is declared here, so the credit profile decides: the user is taken to be Tom,
  // although the identity's name is Léa Martin.
  EXPECT_EQ(ids(tasks(vault, {}, {}, household, QStringLiteral("tom"))),
            (QStringList{"vault:free", "vault:his"}));
  // With neither profile known, a task that names a member of the household cannot be claimed,
  // even one naming Léa. Only the task of nobody is left.
  EXPECT_EQ(ids(tasks(vault, {}, {}, household)), QStringList{"vault:free"});

  // The detail is the note's whole relative path, folder included, and a vault task has no web
  // address.
  const KingdomDeadlineItem item = tasks({vaultTask("x", "Pain", 60, "02 - Maison/Listes.md")}).at(0);
  EXPECT_EQ(item.source, QStringLiteral("Nestrova"));
  EXPECT_EQ(item.detail, QStringLiteral("02 - Maison/Listes.md"));
  EXPECT_EQ(item.url, std::nullopt);
}

TEST(KingdomDeadlinesResolver, OpenTicketsOfTheUser) {
  // Assigned to the user and due in an hour unless told otherwise, so that each case below varies
  // only the state or the assignee.
  const auto issue = [](const char* id, std::optional<QString> stateType,
                        std::optional<QString> assignee = QStringLiteral("Léa Martin")) {
    LinearIssue made;
    made.id = QString::fromUtf8(id);
    made.identifier = QStringLiteral("ENG-") + made.id;
    made.title = QStringLiteral("Corriger");
    made.stateType = stateType;
    made.assigneeName = assignee;
    if (assignee) made.assigneeID = QStringLiteral("m-") + *assignee;
    made.dueDate = kNow.addSecs(3600);
    return made;
  };
  // Only the exact states "canceled" and "completed" close a ticket. The spelling "cancelled",
  // "duplicate" and an unset state leave it open. Unlike a task, a ticket without an assignee is
  // not the user's.
  const struct {
    const char* what;
    LinearIssue issue;
    bool kept;
  } cases[] = {
      {"started", issue("1", QStringLiteral("started")), true},
      {"no state type", issue("2", std::nullopt), true},
      {"cancelled, double l", issue("3", QStringLiteral("cancelled")), true},
      {"duplicate", issue("4", QStringLiteral("duplicate")), true},
      {"canceled", issue("5", QStringLiteral("canceled")), false},
      {"completed", issue("6", QStringLiteral("completed")), false},
      {"no assignee", issue("7", QStringLiteral("started"), std::nullopt), false},
      {"someone else", issue("8", QStringLiteral("started"), QStringLiteral("Zoé")), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ticketItems({c.issue}, me(), std::nullopt, {}, kNow, kFrench).size(), c.kept ? 1 : 0) << c.what;
  }
  // Asked together, each ticket keeps its own answer, even where its
  // assignee's id and name run into another's ("m-Léa" + " Martin").
  LinearIssue runOn = issue("10", QStringLiteral("started"), QStringLiteral(" Martin"));
  runOn.assigneeID = QStringLiteral("m-Léa");
  LinearIssue named = issue("11", QStringLiteral("started"));
  named.assigneeID = QStringLiteral("m-");
  QList<LinearIssue> together = {runOn, named};
  // Ticket 10 is left out on purpose; the loop then adds the tickets that were kept when asked
  // alone.
  QStringList kept = {QStringLiteral("linear:11")};
  for (const auto& c : cases) {
    together.append(c.issue);
    if (c.kept) kept.append(QStringLiteral("linear:") + c.issue.id);
  }
  QStringList found = ids(ticketItems(together, me(), std::nullopt, {}, kNow, kFrench));
  // The tickets share one date and title, so their order says nothing here; sorting both lists
  // compares membership only.
  found.sort();
  kept.sort();
  EXPECT_EQ(found, kept);

  // Known only by the declared member's label, found among the teams.
  KingdomActorIdentity declared = me("");
  declared.linearMemberID = QStringLiteral("m-7");
  const LinearIssue theirs = issue("9", QStringLiteral("started"), QStringLiteral("Zoé Bernard"));
  // The declared id "m-7" differs from the ticket's "m-Zoé Bernard" and no label is known, so
  // nothing matches. Once "m-7" is labelled "Zoé", the first name matches the assignee. The
  // abbreviated "Zoé B." passed directly does so too.
  EXPECT_TRUE(ticketItems({theirs}, declared, std::nullopt, {}, kNow, kFrench).isEmpty());
  EXPECT_EQ(ticketItems({theirs}, declared, std::nullopt, {{"m-7", "Zoé"}}, kNow, kFrench).size(), 1);
  EXPECT_EQ(ticketItems({theirs}, me(""), QStringLiteral("Zoé B."), {}, kNow, kFrench).size(), 1);

  const KingdomDeadlineItem item =
      ticketItems({issue("1", QStringLiteral("started"))}, me(), std::nullopt, {}, kNow, kFrench).at(0);
  EXPECT_EQ(item.title, QStringLiteral("ENG-1 · Corriger"));
  EXPECT_EQ(item.source, QStringLiteral("Linear"));
  EXPECT_EQ(item.detail, QStringLiteral("Ticket assigné"));
}

TEST(KingdomDeadlinesResolver, MemberLabelsFromTeamsWinOverIssues) {
  LinearIssue issue;
  // Each member shows one step of the fallback: "a" has a name, "b" only an address, and "c"
  // nothing but an id, which ends in the generic "Membre".
  issue.teamMembers = {{QStringLiteral("a"), QStringLiteral("alice"), std::nullopt, std::nullopt},
                       {QStringLiteral("b"), std::nullopt, std::nullopt, QStringLiteral("bob@exemple.fr")},
                       {QStringLiteral("c"), std::nullopt, std::nullopt, std::nullopt}};
  LinearTeamContext team;
  // The same member "a" again, now with a fuller label. The result must be "Alice L.", both over
  // the team's own "alice" and over the one from the issue.
  team.members = {{QStringLiteral("a"), QStringLiteral("alice"), QStringLiteral("Alice L."), std::nullopt}};
  const QHash<QString, QString> labels = linearMemberLabelByID({issue}, {team});
  EXPECT_EQ(labels, (QHash<QString, QString>{{"a", "Alice L."}, {"b", "bob@exemple.fr"}, {"c", "Membre"}}));
}

TEST(KingdomDeadlinesResolver, ResolveBuildsTheFourSectionsFromTheRealmSnapshot) {
  const auto kinds = [](const KingdomDeadlinesSnapshot& snapshot) {
    QList<KingdomDeadlineKind> out;
    for (const KingdomDeadlineSection& section : snapshot.sections) out.append(section.kind);
    return out;
  };
  // Even with no input the sections are all there, in the order of allCases, so callers can rely
  // on finding each kind.
  const KingdomDeadlinesSnapshot empty = resolve({}, {}, std::nullopt, {}, {}, std::nullopt, me(), kNow, kFrench);
  EXPECT_EQ(kinds(empty), allCases<KingdomDeadlineKind>());
  EXPECT_EQ(empty.total(), 0);

  // Two occurrences of one quest: each finds its own event and calendar by its start.
  KingdomRealmSnapshot realm;
  Quest quest;
  quest.id = QStringLiteral("quest_a");
  quest.name = QStringLiteral("Le conseil");
  quest.startDate = {763'560'000.0};
  // Same id, one hour later: 763,560,000 + 3,600 = 763,563,600. Only the start tells the two
  // apart.
  Quest later = quest;
  later.startDate = {763'563'600.0};
  realm.deadlineResolverQuests = {quest, later};
  DayEvent event;
  event.calendarID = QStringLiteral("cal-1");
  // The key is the quest itself, start included. If the lookup used the id alone, the first
  // occurrence would also receive this calendar and title.
  realm.dayEventsByQuestID.insert(later, event);
  realm.calendarTitlesByQuestID.insert(later, QStringLiteral("Travail"));
  SideQuest reminder;
  reminder.id = QStringLiteral("r1");
  reminder.title = QStringLiteral("Garage");
  reminder.due = kNow.addSecs(60);
  realm.reminders = {reminder};
  realm.vaultQuests = {vaultTask("v1", "Pain", 60)};

  const KingdomDeadlinesSnapshot resolved =
      resolve(realm, {}, std::nullopt, {}, {}, std::nullopt, me(), kNow, kFrench);
  EXPECT_EQ(kinds(resolved), allCases<KingdomDeadlineKind>());
  EXPECT_EQ(ids(resolved.section(KingdomDeadlineKind::tasks).items), QStringList{"vault:v1"});
  EXPECT_EQ(ids(resolved.section(KingdomDeadlineKind::reminders).items), QStringList{"reminder:r1"});
  const QList<KingdomDeadlineItem> appointments = resolved.section(KingdomDeadlineKind::appointments).items;
  EXPECT_EQ(ids(appointments), (QStringList{"calendar:quest_a:763560000.0", "calendar:quest_a:763563600.0"}));
  // The first occurrence has no entry in either map, so it falls back to the plain source and no
  // calendar id.
  EXPECT_EQ(appointments.at(0).source, QStringLiteral("Calendrier"));
  EXPECT_EQ(appointments.at(0).questCalendarID, std::nullopt);
  EXPECT_EQ(appointments.at(1).source, QStringLiteral("Travail"));
  EXPECT_EQ(appointments.at(1).questCalendarID, QStringLiteral("cal-1"));

  // The chosen member is named by the team's label when the ticket does not
  // carry the member: the ticket assigned under that label is the user's.
  LinearIssue ticket;
  ticket.id = QStringLiteral("i1");
  ticket.assigneeID = QStringLiteral("m9");
  ticket.assigneeName = QStringLiteral("Alex Dupont");
  ticket.dueDate = kNow.addSecs(60);
  LinearTeamContext team;
  team.members = {{QStringLiteral("m1"), std::nullopt, QStringLiteral("Alex Dupont"), std::nullopt}};
  realm.linearIssues = {ticket};
  KingdomActorIdentity chosen = me();
  chosen.linearMemberID = QStringLiteral("m1");
  // Varies the teams alone, keeping realm, tickets and identity fixed, so a different answer can
  // only come from the members' labels.
  const auto tickets = [&](const QList<LinearTeamContext>& teams) {
    return ids(resolve(realm, {}, std::nullopt, realm.linearIssues, teams, std::nullopt, chosen, kNow, kFrench)
                   .section(KingdomDeadlineKind::tickets)
                   .items);
  };
  EXPECT_EQ(tickets({team}), QStringList{"linear:i1"});
  // Without a team, "m1" has no label and the ticket is no longer recognised as the user's.
  EXPECT_EQ(tickets({}), QStringList{});
}

}  // namespace
