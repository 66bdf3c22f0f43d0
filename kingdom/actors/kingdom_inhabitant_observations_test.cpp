/*
 * Checks the sightings and reputation events first as plain calls on hand-made snapshots, then
 * through a store, then through the rebuild step. The user is Léa Roux, made by me(), except in
 * one case that declares nothing; addMeeting() files a quest with its event. Whole lists are
 * compared in order, because the order of the results is part of what is promised. The last two
 * tests follow one organizer, Bob, whose count of shared meetings in the store's book shows
 * whether a meeting was credited twice.
 */
#include "kingdom/actors/kingdom_inhabitant_observations.h"

#include <gtest/gtest.h>

#include "data/inhabitant_store.h"
#include "data/testing/store_test_bed.h"
#include "kingdom/panels/roster/kingdom_roster_model.h"
#include "kingdom/testing/kingdom_app_test_bed.h"
#include "rules/kingdom/inhabitant_ingestion.h"

namespace {

using namespace KingdomInhabitantObservations;
using Kind = Inhabitant::Kind;

// Only for text known to make a key: the optional is dereferenced unchecked.
AliasKey key(AliasKey::Kind kind, const QString& raw) { return *AliasKey::make(kind, raw); }
AliasKey email(const QString& raw) { return key(AliasKey::Kind::email, raw); }
AliasKey name(const QString& raw) { return key(AliasKey::Kind::name, raw); }
AliasKey member(const QString& raw) { return key(AliasKey::Kind::linearMember, raw); }

// Handle first, then full name. Both have the same type, so the compiler will not notice them
// swapped.
LinearTeamMember teamMember(const QString& id, std::optional<QString> display, std::optional<QString> name,
                            std::optional<QString> mail) {
  LinearTeamMember made;
  made.id = id;
  made.displayName = std::move(display);
  made.name = std::move(name);
  made.email = std::move(mail);
  return made;
}

// Declares no Linear member and no account name, so here the user is recognised by name or address
// alone. Cases that need more add it to the copy.
Sources me() {
  Sources sources;
  sources.identity.displayName = QStringLiteral("Léa Roux");
  sources.identity.emailAliases = {QStringLiteral("lea@home.fr"), QStringLiteral("lea@work.fr")};
  return sources;
}

// A quest and its day event, filed as the snapshot files them.
void addMeeting(KingdomRealmSnapshot& snapshot, const QString& id, bool needsResponse, DayEvent event) {
  Quest quest;
  quest.id = QStringLiteral("quest_") + id;
  // One fixed start for every meeting, which the ids then show as "800000000.0". Meetings in a
  // snapshot differ by event id alone.
  quest.startDate.secondsSinceReference = 800000000;
  quest.needsResponse = needsResponse;
  // Replaces whatever id the caller's event had, so one event can be passed again and again for
  // different meetings.
  event.id = id;
  snapshot.quests.append(quest);
  snapshot.dayEventsByQuestID.insert(quest, event);
}

TEST(KingdomInhabitantObservations, OneObservationPerSightingTheUserLast) {
  KingdomRealmSnapshot snapshot;
  Sources sources = me();
  LinearTeamContext team;
  // Three ways to be named: not at all, by full name with an empty handle, and by both.
  team.members = {teamMember("m1", std::nullopt, std::nullopt, std::nullopt),
                  teamMember("m2", QStringLiteral(""), QStringLiteral("Paul"), std::nullopt),
                  teamMember("m3", QStringLiteral("claire"), QStringLiteral("Claire Martin"), std::nullopt)};
  sources.linearTeams = {team};
  LinearIssue issue;
  issue.assigneeID = QStringLiteral("ghost");
  issue.assigneeName = QStringLiteral(" Ana ");
  // Capitals on purpose: the key is expected lowercased, the displayed name as written.
  issue.creatorEmail = QStringLiteral("Chef@Work.fr");
  snapshot.linearIssues = {issue};
  sources.vaultProfiles = {VaultProfile{QStringLiteral("kid"), QStringLiteral("Zoé "), QStringLiteral("enfant")}};
  // Neither an id nor a usable name, so no key and no entry in the expected list.
  TodoistTask unnamed;
  unnamed.assigneeName = QStringLiteral("  ");
  TodoistTask named;
  // Only an id, which then has to serve as the displayed name too.
  named.assigneeId = QStringLiteral("42");
  snapshot.todoistTasks = {unnamed, named};
  DayEvent invitation;
  invitation.organizerLabel = QStringLiteral(" Marc ");
  invitation.organizerEmail = QStringLiteral("marc@club.fr");
  addMeeting(snapshot, QStringLiteral("inv"), true, invitation);
  // The same organizer without an answer awaited: Marc must still appear only once below.
  addMeeting(snapshot, QStringLiteral("plain"), false, invitation);
  // A quest with no day event behind it has to be passed over, even though it asks for an answer.
  Quest withoutEvent;
  withoutEvent.needsResponse = true;
  snapshot.quests.append(withoutEvent);

  const QList<InhabitantObservation> expected = {
      {{member("m1"), name("Membre")}, "Membre", Kind::colleague},
      {{member("m2")}, "Paul", Kind::colleague},  // an empty handle gives no name key
      // Matched by the handle, named by the full name as the map names them.
      {{member("m3"), name("claire")}, "Claire Martin", Kind::colleague},
      {{member("ghost"), name("Ana")}, "Ana", Kind::colleague},  // no member of that id: no e-mail
      {{email("chef@work.fr")}, "Chef@Work.fr", Kind::colleague},
      {{key(AliasKey::Kind::familyProfile, "kid"), name("Zoé")}, "Zoé ", Kind::family},
      {{key(AliasKey::Kind::todoistAssignee, "42")}, "42", Kind::external},
      {{email("marc@club.fr"), name("Marc")}, "Marc", Kind::external},
      {{email("lea@home.fr"), email("lea@work.fr"), name("Léa Roux")}, "Léa Roux", Kind::current},
  };
  EXPECT_EQ(build(snapshot, sources), expected);

  // Without any alias, profile, member or name, the user is not observed.
  EXPECT_TRUE(build(KingdomRealmSnapshot(), Sources()).isEmpty());
}

// The user met in the sources is the user: their Linear member (by the
// declared member, one of their addresses, or the name of the account the
// app reads Linear with) and the assignee of their tickets join their own
// entry, and the roster, which also hides an entry an earlier book made of
// them, lists them once, as themself.
TEST(KingdomInhabitantObservations, TheUserIsNeverTheirOwnColleague) {
  // Zoé stands beside the user in each team, so the test also shows that a real colleague is kept.
  const auto team = [](LinearTeamMember who) {
    LinearTeamContext made;
    made.members = {
        who, teamMember("zoe", std::nullopt, QStringLiteral("Zoé Bernard"), QStringLiteral("zoe@work.fr"))};
    return made;
  };
  // Each case leaves another way of recognising the user: the account's name with no identity
  // declared, an address differing only in case, and a member id whose name "Roux" is not the full
  // declared one.
  const struct {
    const char* what;
    Sources sources;
    LinearTeamMember member;
  } cases[] = {
      {"the Linear account's own name, nothing declared",
       [] {
         Sources s;
         s.linearViewerName = QStringLiteral("Stand-in");
         return s;
       }(),
       teamMember("m-me", std::nullopt, QStringLiteral("Stand-in"), QStringLiteral("standin@corp.fr"))},
      {"one of the user's addresses", me(),
       teamMember("m-lea", QStringLiteral("lroux"), QStringLiteral("L. Roux"),
                  QStringLiteral("Lea@Work.fr"))},
      {"the declared member",
       [] {
         Sources s = me();
         s.identity.linearMemberID = QStringLiteral("m-declared");
         return s;
       }(),
       teamMember("m-declared", std::nullopt, QStringLiteral("Roux"), std::nullopt)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sources sources = c.sources;
    sources.linearTeams = {team(c.member)};
    KingdomRealmSnapshot snapshot;
    // Brings the same person in three times: as a team member, as a member on the issue and as its
    // assignee. All three must end up in the user's own entry.
    LinearIssue mine;
    mine.id = QStringLiteral("ENG-1");
    mine.assigneeID = c.member.id;
    mine.assigneeName = c.member.name;
    mine.teamMembers = {c.member};
    snapshot.linearIssues = {mine};
    const QList<InhabitantObservation> seen = build(snapshot, sources);
    // Stops the case here, as last() on an empty list is undefined.
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.last().kind, Kind::current);
    EXPECT_TRUE(seen.last().keys.contains(member(c.member.id)));
    // Goes through all but the last entry, the user's. Zoé is the only other person in the
    // sources, so each of these has to be her.
    for (qsizetype i = 0; i + 1 < seen.size(); ++i) {
      EXPECT_FALSE(seen.at(i).keys.contains(member(c.member.id))) << i;
      EXPECT_EQ(seen.at(i).displayName, QStringLiteral("Zoé Bernard"));
    }

    const InhabitantIngestion book =
        InhabitantIngestion::of(0, {}, {}, seen, {}, QStringLiteral("2025-03-17T09:00:00Z"));
    const QList<Inhabitant> shown = KingdomRosterModel::withoutTheUsersOtherEntries(
        book.inhabitants, sources.identity, sources.linearViewerName);
    // The kinds as numbers, used only in the failure message.
    QStringList kinds;
    for (const Inhabitant& person : shown) kinds << QString::number(int(person.kind));
    // Zoé and the user, nobody else.
    EXPECT_EQ(shown.size(), 2) << kinds.join(u',').toStdString();
    EXPECT_EQ(std::count_if(shown.cbegin(), shown.cend(),
                            [](const Inhabitant& person) { return person.kind == Kind::current; }),
              1);

    // A book of before, where the user stood as a colleague as well.
    QList<Inhabitant> earlier = book.inhabitants;
    // An entry for the user's Linear member filed as a colleague, sharing the member key, and the
    // address if there is one, with the user's real entry.
    Inhabitant stale;
    stale.id = QStringLiteral("linear:") + c.member.id;
    stale.displayName = c.member.name.value_or(QString());
    stale.kind = Kind::colleague;
    stale.aliases = {member(c.member.id)};
    if (c.member.email) stale.aliases.insert(email(*c.member.email));
    // Placed first, so the filter cannot pass by merely keeping whichever entry comes first.
    earlier.prepend(stale);
    EXPECT_EQ(
        KingdomRosterModel::withoutTheUsersOtherEntries(earlier, sources.identity, sources.linearViewerName),
        shown);
  }
}

TEST(KingdomInhabitantObservations, MeetingsCountEachOtherParticipantOnce) {
  // In the first case both spellings of Bob's address become one, Léa's is removed as the user's,
  // and sorting puts ann before bob; the labels go unread because addresses remain. In the second
  // no address but hers is left, so the labels count in list order: Élise, then "elise" as a
  // repeat, then Tom.
  const struct {
    const char* what;
    std::optional<QString> organizerEmail;
    QStringList attendeeEmails;
    std::optional<QString> organizerLabel;
    QStringList attendeeLabels;
    QStringList ids;  // after "meet:m|800000000.0|"
  } cases[] = {
      {"the organizer also attending",
       QStringLiteral("Bob@Club.fr"),
       {QStringLiteral("bob@club.fr "), QStringLiteral("LEA@home.fr"), QStringLiteral("ann@club.fr")},
       QStringLiteral("Bob"),
       {QStringLiteral("Ann")},
       {"e:ann@club.fr", "e:bob@club.fr"}},
      {"only the user's addresses: the names count",
       QStringLiteral("lea@work.fr"),
       {QStringLiteral("lea@home.fr")},
       QStringLiteral("Élise"),
       {QStringLiteral("léa roux"), QStringLiteral("elise"), QStringLiteral("Tom")},
       {"n:elise", "n:tom"}},
      {"no one else", std::nullopt, {}, std::nullopt, {QStringLiteral("Léa Roux")}, {}},
  };
  for (const auto& c : cases) {
    KingdomRealmSnapshot snapshot;
    DayEvent meeting;
    meeting.organizerEmail = c.organizerEmail;
    meeting.attendeeEmails = c.attendeeEmails;
    meeting.organizerLabel = c.organizerLabel;
    meeting.attendeeLabels = c.attendeeLabels;
    addMeeting(snapshot, QStringLiteral("m"), false, meeting);
    QStringList ids;
    for (const InhabitantReputationEvent& event : buildReputation(snapshot, me())) {
      EXPECT_EQ(event.sharedMeetings, 1) << c.what;
      // Cuts the common prefix by its length, so it has to match the event id and the start that
      // addMeeting() sets.
      ids.append(event.interactionID.mid(QStringLiteral("meet:m|800000000.0|").size()));
    }
    EXPECT_EQ(ids, c.ids) << c.what;
  }
}

TEST(KingdomInhabitantObservations, TicketsHandledTogetherOrCompletedForTheUser) {
  const auto issue = [](const QString& id, std::optional<QString> assignee, std::optional<QString> creator) {
    LinearIssue made;
    made.id = id;
    made.assigneeName = std::move(assignee);
    made.creatorName = creator;
    if (creator) made.creatorEmail = creator->toLower() + QStringLiteral("@work.fr");
    return made;
  };
  KingdomRealmSnapshot snapshot;
  snapshot.linearIssues = {
      issue("both-me", "Léa Roux", "Léa"),    // nothing
      issue("neither", "Paul", "Ana"),        // nothing
      issue("unassigned", std::nullopt, "Léa"),  // nothing
      issue("for-me", "Léa Roux", "Ana"),    // cot, the creator's keys
      issue("by-me", "Paul", "Léa"),         // cot, the assignee's keys
  };
  snapshot.linearIssues[4].creatorEmail = QStringLiteral("lea@work.fr");
  // No creator name, so only the address set below tells that the user created them. The id is
  // repeated on purpose: the builder passes both on.
  snapshot.recentLinearDoneIssues = {issue("done", "Paul", std::nullopt), issue("done", "Paul", std::nullopt)};
  snapshot.recentLinearDoneIssues[0].creatorEmail = QStringLiteral("lea@home.fr");
  snapshot.recentLinearDoneIssues[1].creatorEmail = QStringLiteral("lea@home.fr");

  const QList<InhabitantReputationEvent> expected = {
      {"cot:for-me", {email("ana@work.fr"), name("Ana")}, 0, 1, 0},
      {"cot:by-me", {name("Paul")}, 0, 1, 0},
      {"del:done", {name("Paul")}, 0, 0, 1},
      {"del:done", {name("Paul")}, 0, 0, 1},  // repeated: the store counts an id once
  };
  EXPECT_EQ(buildReputation(snapshot, me()), expected);
  EXPECT_EQ(buildReputation(snapshot, me()), expected);  // the same ids on every rebuild
}

TEST(KingdomInhabitantObservations, AWindowOfManyMeetingsIsCreditedOnceAtEveryRebuild) {
  // More meetings than the shared ledger keeps, the first an invitation so
  // that its organizer is known.
  const qsizetype many = InhabitantStore::kLedgerLimit + 5;
  KingdomRealmSnapshot snapshot;
  DayEvent meeting;
  meeting.organizerLabel = QStringLiteral("Bob");
  meeting.organizerEmail = QStringLiteral("bob@club.fr");
  // Only the first awaits an answer, so build() observes Bob once while each meeting yields an
  // event for him.
  for (qsizetype i = 0; i < many; ++i) addMeeting(snapshot, QStringLiteral("m%1").arg(i), i == 0, meeting);

  StoreTestBed bed;
  InhabitantStore store(bed.folders, bed.cloud, bed.scheduler, bed.clock);
  const auto bobsMeetings = [&] {
    for (const Inhabitant& person : store.book()) {
      if (person.displayName == QStringLiteral("Bob")) return person.links.sharedMeetings;
    }
    // Tells "Bob is not in the book" apart from "Bob has no meetings", which would be 0.
    return qint64(-1);
  };
  // buildReputation() includes the meetings by default, so every round hands over the full set
  // again. A steady count therefore comes from the store recognising the ids.
  for (int rebuild = 1; rebuild <= 3; ++rebuild) {
    store.ingest(build(snapshot, me()), buildReputation(snapshot, me()));
    EXPECT_EQ(bobsMeetings(), many) << "rebuild " << rebuild;
    bed.clock.advance(std::chrono::minutes(1));
  }
}

// A meeting is credited once: the step hands the store the meetings of a
// window once, and builds them again only when the window's meetings (or
// the user) changed, each then credited as before.
TEST(KingdomInhabitantObservations, TheStepBuildsAWindowsMeetingsOnlyWhenTheyChanged) {
  KingdomAppTestBed bed;
  bed.startApp();
  InhabitantStore& store = bed.app->inhabitants();
  KingdomInhabitantObservationsStep step(store, bed.app->linearAuth(), bed.app->vault(), bed.app->identity());
  KingdomRealmSnapshot snapshot;
  DayEvent meeting;
  meeting.organizerLabel = QStringLiteral("Bob");
  meeting.organizerEmail = QStringLiteral("bob@club.fr");
  // The first an invitation, so that its organizer is known.
  for (int i = 0; i < 3; ++i) addMeeting(snapshot, QStringLiteral("m%1").arg(i), i == 0, meeting);
  // Runs the three stages in the order the step needs, asking for a new observer each time so that
  // it sees the latest digest. Returns how many meeting events were built, which is not how many
  // were credited: the book tells that.
  const auto handOver = [&](const KingdomRealmSnapshot& seen) {
    KingdomInhabitantsMet met = step.observer()(seen);
    // An ingester is a std::function and may be empty; ingest() then does the work itself.
    if (const KingdomInhabitantStep::Ingester ingester = step.ingester()) ingester(met);
    step.ingest(met);
    return std::count_if(met.reputation.cbegin(), met.reputation.cend(),
                         [](const InhabitantReputationEvent& event) {
                           return event.interactionID.startsWith(QStringLiteral("meet:"));
                         });
  };
  const auto bobsMeetings = [&] {
    for (const Inhabitant& person : store.book())
      if (person.displayName == QStringLiteral("Bob")) return person.links.sharedMeetings;
    return qint64(-1);
  };

  EXPECT_EQ(handOver(snapshot), 3);
  EXPECT_EQ(bobsMeetings(), 3);
  EXPECT_EQ(handOver(snapshot), 0) << "the same window's meetings are not built again";
  EXPECT_EQ(bobsMeetings(), 3);
  addMeeting(snapshot, QStringLiteral("m3"), false, meeting);
  // All four are built, but three have ids already credited, so Bob goes from 3 to 4 and not to 7.
  EXPECT_EQ(handOver(snapshot), 4) << "another meeting: the window's are built again";
  EXPECT_EQ(bobsMeetings(), 4);
  // A copy of the window in which only the event of the first quest changes. The id is set by hand
  // because this does not go through addMeeting().
  KingdomRealmSnapshot moved = snapshot;
  DayEvent withAnn = meeting;
  withAnn.id = QStringLiteral("m0");
  withAnn.attendeeEmails = {QStringLiteral("ann@club.fr")};
  moved.dayEventsByQuestID.insert(moved.quests.first(), withAnn);
  // Four events for Bob and one for Ann at m0. Bob's at m0 has the id it had before, so his count
  // stays at 4.
  EXPECT_EQ(handOver(moved), 5) << "somebody more at a meeting";
  EXPECT_EQ(bobsMeetings(), 4);
}

}  // namespace
