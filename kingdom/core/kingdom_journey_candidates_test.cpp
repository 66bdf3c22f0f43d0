/*
 * Pins what the candidate builder returns for hand-made snapshots at one fixed instant and zone.
 * Helpers fill in just the fields a case needs, and described() flattens each candidate into one
 * line, so an expectation checks order, kind, realm, title and reward together. One test mixes the
 * sources to show their order and the dropping of repeated ids; the other passes one campaign at a
 * time to show which item becomes its step.
 */
#include "kingdom/core/kingdom_journey_candidates.h"

#include <gtest/gtest.h>

#include "kingdom/stores/testing/campaign_records.h"

namespace {

using namespace campaign_records;
using Campaigns::Anchor;
using Journey::Candidate;
using Kind = Journey::CandidateKind;
using Realm = WorldQuests::Realm;

const QTimeZone kParis("Europe/Paris");
const QDateTime kNow(QDate(2025, 3, 12), QTime(10, 0), kParis);
const QDateTime kYesterdayLate(QDate(2025, 3, 11), QTime(23, 59), kParis);
// Paris is an hour ahead of UTC on this date, so 00:01 on the 12th is still 23:01 on the 11th in
// UTC: a builder that took its days in UTC would call this overdue.
const QDateTime kTodayEarly(QDate(2025, 3, 12), QTime(0, 1), kParis);

SideQuest reminder(const QString& id, std::optional<QDateTime> due) {
  SideQuest r;
  r.id = id;
  r.title = QStringLiteral("R ") + id;
  r.due = due;
  return r;
}

LinearIssue issue(const QString& id, std::optional<QDateTime> due = {}, std::optional<QString> state = {}) {
  LinearIssue i;
  i.id = id;
  i.title = QStringLiteral("I ") + id;
  i.dueDate = due;
  i.stateType = std::move(state);
  return i;
}

// The name and the raw title differ so that a test can tell which one a candidate shows: the raw
// title when it has text, the name when it is empty.
Quest quest(const QString& id, const QString& rawTitle, const QDateTime& start, qint64 minutes) {
  Quest q;
  q.id = id;
  q.name = QStringLiteral("Nom ") + id;
  q.rawTitle = rawTitle;
  q.startDate = Instant::fromDateTime(start);
  q.durationMin = minutes;
  return q;
}

VaultSideQuest task(const QString& id) {
  VaultSideQuest t;
  t.id = id;
  t.title = QStringLiteral("T ") + id;
  t.xp = 7;
  t.gold = 3;
  return t;
}

// "id kind realm title xp/gold" of each candidate.
QStringList described(const QList<Candidate>& candidates) {
  QStringList out;
  for (const Candidate& c : candidates) {
    out << QStringLiteral("%1 %2 %3 %4 %5/%6")
               .arg(c.id, toString(c.kind), toString(c.realm), c.title)
               .arg(c.xpReward)
               .arg(c.goldReward);
  }
  return out;
}

}  // namespace

TEST(KingdomJourneyCandidates, GathersTheDaysSourcesInOrderEachIdOnce) {
  KingdomRealmSnapshot snap;
  EXPECT_TRUE(KingdomJourneyCandidates::build(snap, {}, kNow, kParis).isEmpty());

  snap.reminders = {reminder("late", kYesterdayLate), reminder("today", kTodayEarly),
                    reminder("undated", std::nullopt)};
  snap.linearIssues = {issue("overdue", kYesterdayLate), issue("doing"), issue("step"), issue("backlog")};
  snap.quests = {quest("q1", "", kNow.addSecs(3600), 30), quest("q2", "Revue", kNow.addSecs(7200), 30)};
  VaultSideQuest later = task("v1");
  later.title = "Autre";  // the first of a repeated id wins
  snap.vaultQuests = {task("v1"), later};
  // "missing" here and "nowhere" below match no record of the snapshot, and an id without a record
  // gives no candidate. "doing" is listed again in the backlog to show that its first place wins.
  snap.worldQuestCandidates.inProgressTicketIDs = {"overdue", "doing", "step", "missing"};
  snap.worldQuestCandidates.backlogTicketIDs = {"doing", "backlog"};
  snap.worldQuestCandidates.pendingInviteIDs = {"q1", "q2"};
  snap.worldQuestCandidates.dueTodayReminderIDs = {"late", "today", "nowhere"};
  snap.worldQuestCandidates.vaultTaskIDs = {"v1"};
  const QList<Campaigns::Campaign> campaigns{
      campaign("c1", {chapter("a", Anchor::linearProject("P"), {"step"}, 1, 90, 20)}, Realm::family)};

  const QList<Candidate> candidates = KingdomJourneyCandidates::build(snap, campaigns, kNow, kParis);
  // The overdue ticket comes from the list in progress and keeps its place there, after the
  // campaign step, but takes the kind and realm of a deadline. The step takes its campaign's realm
  // and the 90/20 given to its chapter.
  EXPECT_EQ(described(candidates), (QStringList{
                                       "reminder:late overdueDeadline deadlines R late 15/8",
                                       "ticket:step campaignStep family I step 90/20",
                                       "ticket:overdue overdueDeadline deadlines I overdue 0/0",
                                       "ticket:doing ticketInProgress tickets I doing 0/0",
                                       "ticket:backlog backlogTicket tickets I backlog 0/0",
                                       "invite:q1 invitation personal Nom q1 0/0",
                                       "invite:q2 invitation personal Revue 0/0",
                                       "reminder:today reminderDueToday reminders R today 15/8",
                                       "vault:v1 vaultTask family T v1 7/3",
                                   }));
  EXPECT_EQ(candidates[0].dueAt, Instant::fromDateTime(kYesterdayLate));
  EXPECT_EQ(candidates[1].dueAt, std::nullopt);
  // Index 5 is invite:q1, due when its quest starts.
  EXPECT_EQ(candidates[5].dueAt, snap.quests.at(0).startDate);
}

TEST(KingdomJourneyCandidates, ACampaignStepIsTheFirstOpenItemOfAnActiveObservedChapter) {
  KingdomRealmSnapshot snap;
  // "done" is finished by its state, whose capital letter does not matter; "recent" still says
  // started but counts as finished because it is also among the recently done issues.
  snap.linearIssues = {issue("done", {}, "Completed"), issue("recent", {}, "started"), issue("open")};
  snap.recentLinearDoneIssues = {issue("recent")};
  // "ended" ran from 09:00 to 09:59, one minute before kNow; "running" goes from 09:50 to 10:20,
  // so it is still open.
  snap.quests = {quest("ended", "Fini", kNow.addSecs(-3600), 59),
                 quest("running", "", kNow.addSecs(-600), 30)};
  snap.vaultQuests = {task("v2")};
  // The snapshot has no reminders and no world quest candidates, so the list built holds the
  // campaign's step or nothing.
  const auto stepOf = [&](const Campaigns::Campaign& c) {
    return described(KingdomJourneyCandidates::build(snap, {c}, kNow, kParis));
  };
  using Status = Campaigns::Campaign::Status;
  const Anchor project = Anchor::linearProject("P");
  // The first case passes over one unknown and two finished tickets before it takes "open"; the
  // last four expect no step at all.
  const struct {
    const char* name;
    Campaigns::Campaign campaign;
    QStringList expected;
  } cases[] = {
      {"tickets",
       campaign("c", {chapter("a", project, {"missing", "done", "recent", "open"}, 1)}),
       {"ticket:open campaignStep tickets I open 50/10"}},
      {"labels",
       campaign("c", {chapter("a", Anchor::linearLabel("L"), {"open"}, 1)}),
       {"ticket:open campaignStep tickets I open 50/10"}},
      {"calendar",
       campaign("c", {chapter("a", Anchor::calendar("cal"), {"ended", "running"}, 1)}),
       {"invite:running campaignStep tickets Nom running 50/10"}},
      {"vault",
       campaign("c", {chapter("a", Anchor::vaultList("L.md"), {"v1", "v2"}, 1)}),
       {"vault:v2 campaignStep tickets T v2 50/10"}},
      {"all done", campaign("c", {chapter("a", project, {"done", "recent"}, 1)}), {}},
      {"dormant", campaign("c", {chapter("a", project, {"open"}, 1)}, Realm::tickets, Status::dormant), {}},
      {"manual", campaign("c", {manual("m")}), {}},
      {"no baseline", campaign("c", {chapter("a", project, {}, 1)}), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(stepOf(c.campaign), c.expected) << c.name;

  // A completed chapter gives no step even though its ticket is still open.
  Campaigns::Campaign finished = campaign("c", {chapter("a", project, {"open"}, 1)});
  finished.chapters[0].completed = true;
  EXPECT_EQ(stepOf(finished), QStringList());
}
