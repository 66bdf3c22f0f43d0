#include "kingdom/core/kingdom_realm_snapshot.h"

#include <gtest/gtest.h>

#include "data/quest_store.h"
#include "kingdom/live/kingdom_live_map_model.h"

namespace {

const QTimeZone kParis("Europe/Paris");
// Wednesday 12 March 2025, 10:00 in Paris.
const QDateTime kNow(QDate(2025, 3, 12), QTime(10, 0), kParis);

Quest questAt(const QString& id, const QString& title, const QDateTime& start,
              const QString& archetype = "x") {
  Quest q;
  q.id = id;
  q.rawTitle = title;
  q.name = title;
  q.archetypeId = archetype;
  q.startDate = Instant::fromDateTime(start);
  q.durationMin = 60;
  return q;
}

QStringList idsOf(const KingdomQuestSelection& quests) {
  QStringList ids;
  for (const Quest& q : quests) ids.append(q.id);
  return ids;
}

struct SnapshotBed {
  KingdomSnapshotSources sources;

  SnapshotBed() {
    sources.now = kNow;
    sources.zone = kParis;
  }
  // A timed quest on the day of `now` and, with a calendar, the event it was forged from.
  Quest& quest(const QString& id, const QString& title, int hour,
               const std::optional<QString>& calendarID = std::nullopt) {
    sources.quests.append(questAt(id, title, kNow.addSecs((hour - 10) * 3600)));
    if (calendarID) event(sources.quests.last(), *calendarID);
    return sources.quests.last();
  }
  void event(const Quest& q, const QString& calendarID) {
    DayEvent e;
    e.id = QuestStore::eventIdentifier(q);
    e.title = q.rawTitle;
    e.startDate = q.startDate;
    e.calendarID = calendarID;
    sources.dayEvents.insert(QuestStore::occurrenceKey(e.id, e.startDate), e);
  }
  void override(const TerritoryOverride::Scope& scope, const char* realm) {
    sources.overrides.set(QString::fromUtf8(realm), scope);
  }
  KingdomRealmSnapshot build() const { return KingdomRealmSnapshot::build(sources); }
};

QStringList realm(const KingdomRealmSnapshot& snap, KingdomRealmID id) {
  return idsOf(snap.questsByRealm.value(id));
}

}  // namespace

TEST(KingdomRealmSnapshot, FindsEachQuestsEventAndSharesItAcrossOneOccurrence) {
  SnapshotBed bed;
  bed.quest("outlook-7", "Samedi", 9, QStringLiteral("cal-o"));  // no "quest_": the whole id names the event
  bed.quest("quest_e1", "Sport en famille", 11, QStringLiteral("cal-f"));
  bed.quest("quest_e1", "Release ticket LIN-4", 11);  // same occurrence: the first one's event and realms
  bed.sources.allDayQuests.append(questAt("quest_day", "Morning run", kNow.addSecs(3600)));
  const KingdomRealmSnapshot snap = bed.build();

  EXPECT_EQ(idsOf(snap.quests), (QStringList{"outlook-7", "quest_day", "quest_e1", "quest_e1"}));
  EXPECT_EQ(snap.calendarID(snap.quests.at(0)), "cal-o");
  EXPECT_EQ(snap.calendarID(snap.quests.at(1)), std::nullopt);
  EXPECT_EQ(snap.calendarID(snap.quests.at(3)), "cal-f");
  // Kept by position for the rebuild's calendar events, the shared occurrence's too.
  EXPECT_EQ(snap.calendarIDsByQuestPosition,
            (QList<std::optional<QString>>{"cal-o", std::nullopt, "cal-f", "cal-f"}));
  EXPECT_EQ(realm(snap, KingdomRealmID::family), (QStringList{"quest_e1", "quest_e1"}));
  // Family quests first among equal starts.
  EXPECT_EQ(realm(snap, KingdomRealmID::personal), (QStringList{"quest_e1", "quest_e1", "quest_day"}));
  EXPECT_TRUE(realm(snap, KingdomRealmID::tickets).isEmpty());
  EXPECT_EQ(snap.questsByRealm.size(), 6);
  // Every occurrence finds its own event; one without an event finds none.
  EXPECT_EQ(snap.dayEvent(snap.quests.at(0))->calendarID, "cal-o");
  EXPECT_EQ(snap.dayEvent(snap.quests.at(1)), nullptr);
  EXPECT_EQ(snap.dayEvent(snap.quests.at(2)), snap.dayEvent(snap.quests.at(3)));
  EXPECT_FALSE(snap.worldQuestsBoard.has_value());
}

// The realm lists and day events share the window's values instead of
// copying them: what the stores or the snapshot's own list become later
// changes nothing in what a built snapshot reads.
TEST(KingdomRealmSnapshot, KeepsReadingTheWindowItWasBuiltFrom) {
  SnapshotBed bed;
  bed.quest("quest_a", "Sport en famille", 9, QStringLiteral("cal-f"));
  bed.quest("quest_b", "Release ticket LIN-4", 10, QStringLiteral("cal-w"));
  bed.quest("quest_c", "Deadline rendu", 11);
  bed.override(TerritoryOverride::Scope::quest("quest_b"), "tickets");  // out of the deadlines' list
  KingdomRealmSnapshot snap = bed.build();
  const KingdomRealmSnapshot copy = snap;

  // The next window: other quests and other events under the same keys.
  for (Quest& quest : bed.sources.quests) quest.rawTitle = QStringLiteral("Samedi");
  const EventTable shownEvents = bed.sources.dayEvents;
  for (auto it = shownEvents.cbegin(); it != shownEvents.cend(); ++it) {
    DayEvent event = it.value();
    event.calendarID = QStringLiteral("cal-next");
    bed.sources.dayEvents.insert(it.key(), event);
  }
  bed.sources.quests.clear();
  bed.sources.dayEvents.clear();
  snap.quests = {questAt("quest_changed", "Samedi", kNow)};

  for (const KingdomRealmSnapshot* read : {static_cast<const KingdomRealmSnapshot*>(&snap), &copy}) {
    EXPECT_EQ(realm(*read, KingdomRealmID::family), (QStringList{"quest_a"}));
    EXPECT_EQ(realm(*read, KingdomRealmID::personal), (QStringList{"quest_a"}));
    EXPECT_EQ(realm(*read, KingdomRealmID::tickets), (QStringList{"quest_b"}));
    EXPECT_EQ(realm(*read, KingdomRealmID::deadlines), (QStringList{"quest_c"}));
    EXPECT_EQ(idsOf(read->deadlineResolverQuests), (QStringList{"quest_a", "quest_c"}));
    const KingdomQuestSelection tickets = read->questsByRealm.value(KingdomRealmID::tickets);
    ASSERT_NE(read->dayEvent(tickets.at(0)), nullptr);
    EXPECT_EQ(read->dayEvent(tickets.at(0))->calendarID, "cal-w");
    EXPECT_EQ(tickets.at(0).rawTitle, "Release ticket LIN-4");
  }
}

// The snapshot's quests, all-day first among equal starts, are the quest
// store's own records, read in start order from its two lists: a window's
// worth of them is not copied at each rebuild.
TEST(KingdomRealmSnapshot, ReadsItsQuestsWhereTheStoreKeepsThem) {
  SnapshotBed bed;
  bed.quest("quest_a", "Revue", 9);
  bed.quest("quest_b", "Point", 11);
  bed.sources.allDayQuests.append(questAt("quest_day", "Salon", kNow.addSecs(-3600)));
  const KingdomRealmSnapshot snap = bed.build();
  ASSERT_EQ(idsOf(snap.quests), (QStringList{"quest_day", "quest_a", "quest_b"}));
  EXPECT_EQ(&snap.quests.at(0), &std::as_const(bed.sources.allDayQuests).at(0));
  EXPECT_EQ(&snap.quests.at(1), &std::as_const(bed.sources.quests).at(0));
  EXPECT_EQ(&snap.quests.at(2), &std::as_const(bed.sources.quests).at(1));
  // What the realms select reads the same records.
  ASSERT_EQ(snap.deadlineResolverQuests.size(), 3);
  for (qsizetype i = 0; i < 3; ++i) EXPECT_EQ(&snap.deadlineResolverQuests.at(i), &snap.quests.at(i));
  EXPECT_EQ(snap.questsOfDay(kNow, kParis).size(), 3);
  EXPECT_TRUE(snap.questsOfDay(kNow.addDays(1), kParis).isEmpty());
}

TEST(KingdomRealmSnapshot, OverridesPlaceQuestsBeforeTheClassifier) {
  SnapshotBed bed;
  bed.quest("quest_own", "Samedi", 8, QStringLiteral("cal-w"));
  bed.quest("quest_cal", "Samedi", 9, QStringLiteral("cal-w"));
  bed.quest("quest_factions", "Release ticket LIN-4", 10);
  bed.quest("quest_unknown", "Morning run", 11);
  bed.quest("quest_forced_deadline", "Sport en famille", 12);
  bed.override(TerritoryOverride::Scope::calendar("cal-w"), "family");
  bed.override(TerritoryOverride::Scope::quest("quest_own"), "tickets");  // beats its calendar's
  bed.override(TerritoryOverride::Scope::quest("quest_factions"), "factions");
  bed.override(TerritoryOverride::Scope::quest("quest_unknown"), "Family");
  bed.override(TerritoryOverride::Scope::quest("quest_forced_deadline"), "deadlines");
  const KingdomRealmSnapshot snap = bed.build();

  EXPECT_EQ(realm(snap, KingdomRealmID::tickets), (QStringList{"quest_own", "quest_factions"}));
  EXPECT_EQ(realm(snap, KingdomRealmID::family), (QStringList{"quest_cal"}));
  EXPECT_EQ(realm(snap, KingdomRealmID::personal), (QStringList{"quest_cal", "quest_unknown"}));
  EXPECT_EQ(realm(snap, KingdomRealmID::deadlines), (QStringList{"quest_factions", "quest_forced_deadline"}));
  EXPECT_EQ(idsOf(snap.deadlineResolverQuests),
            (QStringList{"quest_factions", "quest_unknown", "quest_forced_deadline"}));
  EXPECT_EQ(snap.territoryOverrides, bed.sources.overrides);
}

TEST(KingdomRealmSnapshot, ListsTheCalendarStoresCalendarsBeforeThePipelines) {
  SnapshotBed bed;
  bed.sources.eventCalendars = {{"cal-b", "bureau", std::nullopt}, {"cal-a", "Anniversaires", "#a0b1c2"}};
  bed.sources.pipelineCalendarSources = {{"cal-a", "Google", "google-calendar", "#000000"},
                                         {"integration:notion:", "Notion", "notion", "#112233"}};
  bed.sources.hiddenCalendarIDs = {"cal-b"};
  bed.quest("quest_hidden", "Sport en famille", 9, QStringLiteral("cal-b"));
  const KingdomRealmSnapshot snap = bed.build();

  const QList<KingdomCalendarSource> expected{{"cal-a", "Anniversaires", "#A0B1C2", false},
                                              {"cal-b", "bureau", std::nullopt, true},
                                              {"integration:notion:", "Notion", "#112233", false}};
  EXPECT_EQ(snap.calendars, expected);
  EXPECT_EQ(realm(snap, KingdomRealmID::family), (QStringList{"quest_hidden"}));  // hidden still counts
  ASSERT_NE(snap.calendarTitlesByQuestID.find(snap.quests.at(0)), nullptr);
  EXPECT_EQ(*snap.calendarTitlesByQuestID.find(snap.quests.at(0)), "bureau");
}

TEST(KingdomRealmSnapshot, TeamIssuesFallBackOnTheUsersIssues) {
  SnapshotBed bed;
  LinearIssue mine;
  mine.id = "i1";
  bed.sources.linearIssues = {mine};
  EXPECT_EQ(bed.build().linearTeamIssues, bed.sources.linearIssues);
  LinearIssue team;
  team.id = "t1";
  bed.sources.linearTeamIssues = {team};
  EXPECT_EQ(bed.build().linearTeamIssues, bed.sources.linearTeamIssues);
}

// The tickets' realm counts the open tickets the forge shows, its header
// counting the same: a ticket the user just closed may stay in the store's
// list until the next read, and counts nowhere.
TEST(KingdomRealmSnapshot, TheTicketsRealmCountsTheOpenTicketsTheForgeShows) {
  SnapshotBed bed;
  bed.sources.identity.linearMemberID = "m1";
  const auto ticket = [](const char* id, const char* assignee, std::optional<QString> state) {
    LinearIssue made;
    made.id = id;
    made.identifier = QStringLiteral("ENG-") + id;
    made.title = QStringLiteral("Ticket ") + id;
    made.assigneeID = QString::fromLatin1(assignee);
    made.stateType = std::move(state);
    return made;
  };
  bed.sources.linearIssues = {ticket("1", "m1", "started"), ticket("2", "m1", "unstarted"),
                              ticket("3", "m1", "completed"), ticket("4", "m2", "started"),
                              ticket("5", "m2", "Canceled")};
  const KingdomRealmSnapshot snap = bed.build();
  EXPECT_EQ(snap.spot(KingdomRealmID::tickets).count, 3);
  EXPECT_EQ(snap.spot(KingdomRealmID::tickets).personalCount, 2);

  KingdomLiveMapModel::LinearPeopleInput forge;
  forge.linearTeamIssues = snap.linearTeamIssues;
  QSet<QString> inTheForge;
  for (const KingdomLivePerson& person : KingdomLiveMapModel::buildLinearPeople(forge))
    for (const LinearIssue& issue : person.issues) inTheForge.insert(issue.id);
  EXPECT_EQ(inTheForge.size(), snap.spot(KingdomRealmID::tickets).count);
}

TEST(KingdomRealmSnapshot, CountsEachRealmAndWhatIsTheUsers) {
  SnapshotBed bed;
  bed.sources.identity.linearMemberID = "m1";
  bed.sources.identity.displayName = "Camille Martin";
  bed.quest("quest_shop", "Sport en famille", 8).archetypeId = "courses";  // family, and the day's
  bed.quest("quest_fam", "Sport en famille", 9);
  bed.quest("quest_run", "Morning run", 10);
  bed.quest("quest_ticket", "Release ticket LIN-4", 11);

  TodoistTask unassigned, someoneElses;
  unassigned.id = "t1";
  someoneElses.id = "t2";
  someoneElses.assigneeId = "u9";
  someoneElses.assigneeName = "Paul";
  IntegrationPipelineItem blank;
  blank.id = "p1";
  blank.provider = "notion";
  blank.kind = "task";
  blank.status = "open";
  blank.placements = {"rpg.taskZone"};
  blank.assigneeName = " \n ";
  IntegrationPipelineItem named = blank;
  named.id = "p2";
  named.assigneeName = "Paul";
  IntegrationPipelineItem calendarItem = blank;
  calendarItem.kind = "calendar";
  bed.sources.todoistTasks = {unassigned, someoneElses};
  bed.sources.pipelineItems = {blank, named, calendarItem};

  LinearIssue byID, nobody, byName, others;
  byID.id = "i1";
  byID.assigneeID = "m1";
  nobody.id = "i2";  // tested as "linear:name:i2" with an empty name
  byName.id = "i3";
  byName.assigneeName = "camille";
  byName.assigneeID = "m2";
  others.id = "i4";
  others.assigneeID = "m3";
  bed.sources.linearIssues = {byID, nobody, byName, others};
  bed.sources.guildMember = true;

  SideQuest reminder;
  reminder.id = "r1";
  bed.sources.reminders = {reminder};

  // Two household errands of the user's profile: theirs, and counted with
  // every household task the task map holds.
  bed.sources.vaultProfiles = {{"p-lea", "Lea", "enfant"}, {"p-cam", "Camille", ""}};
  bed.sources.identity.familyProfileID = "p-cam";
  const auto vaultTask = [](const char* id, const char* title, const char* path) {
    return VaultSideQuest{id, title, std::nullopt, 10, 5, path, std::nullopt};
  };
  bed.sources.vaultTasks = {vaultTask("v1", "Acheter du pain", "famille/Camille/maison.md"),
                            vaultTask("v2", "Liste de courses", "famille/Camille/maison.md"),
                            vaultTask("v3", "Ranger la chambre", "famille/Lea/maison.md")};

  const KingdomRealmSnapshot snap = bed.build();
  // Deadlines: the run at 10:00 and the ticket quest at 11:00 start within a day.
  // The calendar counts the day's four events, whatever their realm (the
  // run alone is the personal realm's); the tickets are the Linear issues.
  const QList<KingdomRealmSpot> spots{{KingdomRealmID::family, 7, 4},   {KingdomRealmID::personal, 4, 1},
                                      {KingdomRealmID::factions, 1, 1}, {KingdomRealmID::reminders, 1, 1},
                                      {KingdomRealmID::tickets, 4, 2},  {KingdomRealmID::deadlines, 2, 2}};
  EXPECT_EQ(snap.spots, spots);
  EXPECT_EQ(snap.personalTotal, 4 + 1 + 7);
  EXPECT_EQ(snap.outsideTotal, 4 + 2 + 1);
  EXPECT_EQ(snap.worldQuestCandidates.vaultTaskIDs, (QStringList{"v1", "v2"}));
  // Neither is past due: the day's objective has no deadline to clear.
  EXPECT_EQ(snap.worldQuestCandidates.overdueDeadlineCount, 0);
  EXPECT_EQ(snap.taskQuests.size(), 7);
  EXPECT_EQ(snap.productiveItems.size(), 2);

  bed.sources.identity.linearMemberID = "linear:name:i2";
  bed.sources.identity.displayName.clear();
  EXPECT_EQ(bed.build().spot(KingdomRealmID::tickets).personalCount, 1);

  // The day's events as the live summary reads them: the count made by the
  // build while its day lasts in its zone, a count of the quests after it.
  EXPECT_EQ(snap.todayEvents(kNow.addSecs(13 * 3600), kParis), 4);
  EXPECT_EQ(snap.todayEvents(kNow.addDays(1), kParis), 0);
  EXPECT_EQ(snap.todayEvents(kNow.addSecs(14 * 3600 + 60), kParis), 0);  // past midnight
  const QTimeZone tokyo("Asia/Tokyo");  // another zone: counted there
  EXPECT_EQ(snap.todayEvents(kNow, tokyo), KingdomRealmSnapshot::todayEventCount(snap.quests, kNow, tokyo));
}

TEST(KingdomRealmSnapshot, PreparesOffersAndWorldQuestInputs) {
  SnapshotBed bed;
  bed.sources.identity.linearMemberID = "m1";
  bed.quest("quest_inv", "Revue", 9, QStringLiteral("cal")).needsResponse = true;
  DayEvent invitation = bed.sources.dayEvents.begin().value();
  invitation.organizerLabel = "Lea";
  const QString invitationKey = bed.sources.dayEvents.begin().key();
  bed.sources.dayEvents.insert(invitationKey, invitation);

  const auto issue = [](const char* id, const char* state, const char* assignee) {
    LinearIssue i;
    i.id = id;
    i.identifier = QStringLiteral("ENG-") + id;
    i.title = id;
    i.stateType = QString::fromUtf8(state);
    i.assigneeID = QString::fromUtf8(assignee);
    return i;
  };
  bed.sources.linearIssues = {issue("a", "STARTED", "m1"), issue("b", "started", "m9"),
                              issue("c", "Backlog", "m1"), issue("d", "completed", "m1"),
                              issue("e", "unstarted", "m1")};
  bed.sources.linearRecentDoneIssues = {issue("x", "completed", "m1"), issue("d", "completed", "m1")};
  bed.sources.seenOfferIDs = {"linear:c"};

  const auto reminder = [](const char* id, std::optional<QDateTime> due) {
    SideQuest r;
    r.id = id;
    r.due = due;
    return r;
  };
  bed.sources.reminders = {reminder("earlier", kNow.addSecs(-3 * 3600)),
                           reminder("yesterday", QDateTime(QDate(2025, 3, 11), QTime(23, 59), kParis)),
                           reminder("tonight", QDateTime(QDate(2025, 3, 12), QTime(23, 59), kParis)),
                           reminder("undated", std::nullopt)};
  const KingdomRealmSnapshot snap = bed.build();

  QStringList offers;
  for (const QuestOffers::Offer& offer : snap.questOffers)
    offers.append(offer.id + (offer.isNew ? "*" : "") + (offer.giver ? "@" + *offer.giver : ""));
  EXPECT_EQ(offers, (QStringList{"invite:quest_inv*@Lea", "linear:e*", "linear:c"}));

  const WorldQuests::Candidates& candidates = snap.worldQuestCandidates;
  EXPECT_EQ(candidates.pendingInviteIDs, (QStringList{"quest_inv"}));
  EXPECT_EQ(candidates.backlogTicketIDs, (QStringList{"c", "e"}));
  EXPECT_EQ(candidates.inProgressTicketIDs, (QStringList{"a"}));
  EXPECT_EQ(candidates.dueTodayReminderIDs, (QStringList{"earlier", "tonight"}));
  EXPECT_EQ(candidates.overdueReminderCount, 1);
  EXPECT_EQ(snap.worldQuestPresent.doneTicketIDs, (QStringList{"x", "d"}));
  EXPECT_EQ(snap.worldQuestPresent.openReminderIDs,
            (QStringList{"earlier", "yesterday", "tonight", "undated"}));
  EXPECT_EQ(snap.worldQuestPresent.overdueReminderCount, 1);
}
