#include "rules/kingdom/expedition_candidate.h"
#include "rules/core/testing/paris_zone.h"

#include <gtest/gtest.h>

namespace {

using Kind = ExpeditionCandidate::Kind;

// 2025-03-04 23:30 in Paris: the day still runs for another half hour there.
const QDateTime kNow(QDate(2025, 3, 4), QTime(22, 30), QTimeZone::utc());

LinearIssue issue(int n, std::optional<QString> stateType = std::nullopt, qint64 priority = 2) {
  LinearIssue i;
  i.id = QStringLiteral("iss%1").arg(n);
  i.identifier = QStringLiteral("ENG-%1").arg(n);
  i.title = QStringLiteral("Ticket %1").arg(n);
  i.stateType = std::move(stateType);
  i.priority = priority;
  return i;
}

VaultSideQuest task(const QString& id, qint64 xp, qint64 gold) {
  VaultSideQuest t;
  t.id = id;
  t.title = QStringLiteral("Task ") + id;
  t.xp = xp;
  t.gold = gold;
  return t;
}

Quest quest(const QString& id, qint64 baseXp, const QDateTime& start) {
  Quest q;
  q.id = id;
  q.name = QStringLiteral("The narrative name");
  q.rawTitle = QStringLiteral("Event ") + id;
  q.baseXp = baseXp;
  q.startDate = Instant::fromDateTime(start);
  return q;
}

QStringList ids(const QList<ExpeditionCandidate>& candidates) {
  QStringList out;
  for (const ExpeditionCandidate& c : candidates) out.append(c.id);
  return out;
}

}  // namespace

TEST(ExpeditionCandidateBuilder, OpenTicketsComeFirstEightAtMostClosedOnesNotCounted) {
  QList<LinearIssue> issues;
  issues.append(issue(0, QStringLiteral("CaNcElEd")));
  issues.append(issue(1, QStringLiteral("completed")));
  issues.append(issue(2, QStringLiteral("Cancelled")));
  for (int n = 3; n < 15; ++n)
    issues.append(issue(n, n == 3 ? std::nullopt : std::optional(QStringLiteral("started"))));
  const auto candidates = ExpeditionCandidateBuilder::build(issues, {}, {}, kNow, kParis);
  EXPECT_EQ(ids(candidates), (QStringList{"linear:iss3", "linear:iss4", "linear:iss5", "linear:iss6",
                                          "linear:iss7", "linear:iss8", "linear:iss9", "linear:iss10"}));
  const ExpeditionCandidate& first = candidates.first();
  EXPECT_EQ(first.kind, Kind::linear);
  EXPECT_EQ(first.badge, QStringLiteral("ENG-3"));
  EXPECT_EQ(first.title, QStringLiteral("Ticket 3"));
  EXPECT_EQ(first.target, (ExpeditionTarget{ExpeditionTarget::Kind::linearTicket, "iss3", "ENG-3 · Ticket 3",
                                            ExpeditionReward(80, 26)}));
}

TEST(ExpeditionCandidateBuilder, RewardsFollowPriorityTaskAndBaseXp) {
  const struct {
    qint64 priority;
    ExpeditionReward reward;
  } tickets[] = {{1, {100, 35}}, {2, {80, 26}}, {3, {65, 18}}, {4, {55, 14}}, {0, {55, 14}}};
  for (const auto& c : tickets)
    EXPECT_EQ(ExpeditionCandidateBuilder::ticketReward(c.priority), c.reward) << c.priority;

  const struct {
    qint64 baseXp;
    ExpeditionReward reward;
  } quests[] = {{30, {40, 12}}, {47, {47, 12}}, {48, {48, 12}}, {49, {49, 12}}, {100, {100, 25}}};
  for (const auto& c : quests)
    EXPECT_EQ(ExpeditionCandidateBuilder::questReward(c.baseXp), c.reward) << c.baseXp;

  const auto built =
      ExpeditionCandidateBuilder::build({}, {task(QStringLiteral("t"), -5, 3)}, {}, kNow, kParis);
  ASSERT_EQ(built.size(), 1);
  EXPECT_EQ(built.first().target.reward, ExpeditionReward(0, 3));
}

// Of today in the zone, what is under way or still ahead at 23:30 in Paris:
// a meeting already over is no run to set off on.
TEST(ExpeditionCandidateBuilder, OnlyTodaysQuestsInTheGivenZoneNotYetOverAreOffered) {
  const auto lasting = [](const char* id, const QDateTime& start, qint64 minutes) {
    Quest q = quest(QString::fromLatin1(id), 50, start);
    q.durationMin = minutes;
    return q;
  };
  const QList<Quest> quests{
      lasting("yesterday", QDateTime(QDate(2025, 3, 3), QTime(22, 59), QTimeZone::utc()), 120),
      lasting("midnight", QDateTime(QDate(2025, 3, 3), QTime(23, 0), QTimeZone::utc()), 60),
      lasting("just over", QDateTime(QDate(2025, 3, 4), QTime(22, 0), QTimeZone::utc()), 30),
      lasting("under way", QDateTime(QDate(2025, 3, 4), QTime(22, 0), QTimeZone::utc()), 31),
      lasting("late", QDateTime(QDate(2025, 3, 4), QTime(22, 59), QTimeZone::utc()), 30),
      lasting("tomorrow", QDateTime(QDate(2025, 3, 4), QTime(23, 0), QTimeZone::utc()), 30),
  };
  const auto built = ExpeditionCandidateBuilder::build({}, {}, quests, kNow, kParis);
  EXPECT_EQ(ids(built), (QStringList{"calendar:under way", "calendar:late"}));
  EXPECT_EQ(built.first().kind, Kind::calendar);
  EXPECT_EQ(built.first().badge, QStringLiteral("Agenda"));
  EXPECT_EQ(built.first().title, QStringLiteral("Event under way"));
  EXPECT_EQ(built.first().target.kind, ExpeditionTarget::Kind::calendarEvent);
  EXPECT_EQ(built.first().target.title, QStringLiteral("Event under way"));
  EXPECT_TRUE(ExpeditionCandidateBuilder::build({}, {}, {}, kNow, kParis).isEmpty());
}

TEST(ExpeditionCandidateBuilder, GroupsComeInOrderAndSharedIdsDoNotCollide) {
  QList<VaultSideQuest> tasks;
  for (int n = 0; n < 10; ++n) tasks.append(task(QString::number(n + 7), 10, 2));
  QList<LinearIssue> issues{issue(7)};
  issues.first().id = QStringLiteral("7");
  const auto built = ExpeditionCandidateBuilder::build(
      issues, tasks, {quest(QStringLiteral("q"), 60, kNow.addSecs(600))}, kNow, kParis);
  EXPECT_EQ(ids(built), (QStringList{"linear:7", "task:7", "task:8", "task:9", "task:10", "task:11",
                                     "task:12", "task:13", "task:14", "calendar:q"}));
  EXPECT_EQ(built.at(0).target.id, QStringLiteral("7"));
  EXPECT_EQ(built.at(1).target.id, QStringLiteral("7"));
  EXPECT_EQ(built.at(1).badge, QStringLiteral("Tâche"));
  EXPECT_EQ(built.at(1).target.kind, ExpeditionTarget::Kind::vaultTask);
}
