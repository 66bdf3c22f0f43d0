#include "rules/kingdom/world_quest_generation.h"

#include <gtest/gtest.h>

#include "rules/core/json.h"

namespace {

using namespace WorldQuests;

struct Expected {
  ObjectiveKind kind;
  qint64 target;
  qint64 xp;
  qint64 gold;
};

void expectBoard(const DailyBoard& board, const QList<Expected>& expected, const char* label) {
  ASSERT_EQ(board.objectives.size(), expected.size()) << label;
  for (qsizetype i = 0; i < expected.size(); ++i) {
    const Objective& o = board.objectives[i];
    EXPECT_EQ(o.kind, expected[i].kind) << label << " #" << i;
    EXPECT_EQ(o.id, board.dayKey + ":" + toString(expected[i].kind)) << label;
    EXPECT_EQ(o.realm, realm(o.kind)) << label;
    EXPECT_EQ(o.family, family(o.kind)) << label;
    EXPECT_EQ(o.targetCount, expected[i].target) << label << " #" << i;
    EXPECT_EQ(o.xpReward, expected[i].xp) << label << " #" << i;
    EXPECT_EQ(o.goldReward, expected[i].gold) << label << " #" << i;
    EXPECT_FALSE(o.completed || o.credited) << label;
  }
  EXPECT_FALSE(board.chestCredited) << label;
}

TEST(WorldQuestGeneration, FillsTheBoardByTheRules) {
  using K = ObjectiveKind;
  Candidates oneDue;
  oneDue.dueTodayReminderIDs = {"r1"};
  Candidates threeDue;
  threeDue.dueTodayReminderIDs = {"r3", "r1", "r2"};
  Candidates tickets;
  tickets.backlogTicketIDs = {"b1"};
  tickets.inProgressTicketIDs = {"p1", "p2"};
  Candidates twoInvites;
  twoInvites.pendingInviteIDs = {"i2", "i1"};
  twoInvites.vaultTaskIDs = {"v1", "v2", "v3"};

  const struct {
    const char* label;
    Candidates candidates;
    qint64 n;
    QList<Expected> board;
  } cases[] = {
      {"empty, 3",
       {},
       3,
       {{K::remindersOverdue, 0, 40, 12}, {K::deadlineClear, 0, 45, 14}, {K::vaultTasks, 0, 20, 6}}},
      {"empty, 1", {}, 1, {{K::remindersOverdue, 0, 40, 12}}},
      {"empty, 0", {}, 0, {{K::remindersOverdue, 0, 40, 12}}},
      {"empty, -5", {}, -5, {{K::remindersOverdue, 0, 40, 12}}},
      {"empty, 7",
       {},
       7,
       {{K::remindersOverdue, 0, 40, 12}, {K::deadlineClear, 0, 45, 14}, {K::vaultTasks, 0, 20, 6}}},
      {"one due, 2", oneDue, 2, {{K::remindersDone, 1, 20, 6}, {K::deadlineClear, 0, 45, 14}}},
      {"three due, 1", threeDue, 1, {{K::remindersDone, 2, 40, 12}}},
      {"backlog hides in progress",
       tickets,
       3,
       {{K::backlogTicket, 1, 55, 14}, {K::remindersOverdue, 0, 40, 12}, {K::deadlineClear, 0, 45, 14}}},
      {"two invites",
       twoInvites,
       3,
       {{K::invitations, 2, 80, 24}, {K::vaultTasks, 2, 40, 12}, {K::remindersOverdue, 0, 40, 12}}},
  };
  for (const auto& c : cases) {
    expectBoard(generate(QStringLiteral("2025-03-14"), c.candidates, c.n), c.board, c.label);
  }

  const DailyBoard due = generate(QStringLiteral("2025-03-14"), threeDue, 1);
  EXPECT_EQ(due.objectives[0].baselineIDs, (QStringList{"r1", "r2", "r3"}));
  const DailyBoard invites = generate(QStringLiteral("2025-03-14"), twoInvites, 3);
  EXPECT_EQ(invites.objectives[0].baselineIDs, (QStringList{"i1", "i2"}));
  EXPECT_EQ(invites.objectives[1].baselineIDs, (QStringList{"v1", "v2", "v3"}));
  EXPECT_TRUE(invites.objectives[2].baselineIDs.isEmpty());
}

TEST(WorldQuestGeneration, DrawsReproduciblyFromTheDay) {
  Candidates candidates;
  candidates.pendingInviteIDs = {"i5", "i3", "i1", "i4", "i2"};
  candidates.inProgressTicketIDs = {"p2", "p1", "p3"};
  candidates.overdueReminderCount = 2;
  candidates.overdueDeadlineCount = 1;

  QSet<QString> chosenInvites;
  for (const char* day : {"2025-03-01", "2025-03-02", "2025-03-03", "2025-03-04", "2025-03-05"}) {
    const QString dayKey = QString::fromUtf8(day);
    const DailyBoard board = generate(dayKey, candidates, 3);
    EXPECT_EQ(board, generate(dayKey, candidates, 3)) << day;

    // Three of the four primary kinds, kept in primary order.
    ASSERT_EQ(board.objectives.size(), 3) << day;
    QList<ObjectiveKind> kinds;
    for (const Objective& o : board.objectives) kinds.append(o.kind);
    EXPECT_TRUE(std::is_sorted(kinds.cbegin(), kinds.cend())) << day;
    for (ObjectiveKind kind : kinds) {
      EXPECT_NE(kind, ObjectiveKind::backlogTicket) << day;
      EXPECT_NE(kind, ObjectiveKind::remindersDone) << day;
    }

    for (const Objective& o : board.objectives) {
      if (o.kind != ObjectiveKind::invitations) continue;
      EXPECT_EQ(o.baselineIDs.size(), 3) << day;
      EXPECT_TRUE(std::is_sorted(o.baselineIDs.cbegin(), o.baselineIDs.cend())) << day;
      EXPECT_EQ(o.targetCount, 3) << day;
      EXPECT_EQ(o.xpReward, 120) << day;
      EXPECT_EQ(o.goldReward, 36) << day;
      chosenInvites.insert(o.baselineIDs.join(","));
    }
  }
  // The draws depend on the day.
  EXPECT_GT(chosenInvites.size(), 1);
}

TEST(WorldQuestGeneration, PinnedDrawsOfTwoDays) {
  Candidates candidates;
  candidates.pendingInviteIDs = {"i5", "i3", "i1", "i4", "i2"};
  candidates.backlogTicketIDs = {"b2", "b1"};
  candidates.overdueReminderCount = 1;
  candidates.overdueDeadlineCount = 1;
  // Values from a separate reference implementation of the generator.
  const struct {
    const char* day;
    QList<ObjectiveKind> kinds;
    QList<QStringList> baselines;
  } cases[] = {
      {"2025-03-01", {ObjectiveKind::invitations, ObjectiveKind::deadlineClear}, {{"i1", "i2", "i5"}, {}}},
      {"2025-02-13",
       {ObjectiveKind::invitations, ObjectiveKind::backlogTicket},
       {{"i2", "i4", "i5"}, {"b2"}}},
  };
  for (const auto& c : cases) {
    const DailyBoard board = generate(QString::fromUtf8(c.day), candidates, 2);
    QList<ObjectiveKind> kinds;
    QList<QStringList> baselines;
    for (const Objective& o : board.objectives) {
      kinds.append(o.kind);
      baselines.append(o.baselineIDs);
    }
    EXPECT_EQ(kinds, c.kinds) << c.day;
    EXPECT_EQ(baselines, c.baselines) << c.day;
  }
}

TEST(WorldQuestGeneration, StoredBoardRoundTripsAndRefusesMissingKeys) {
  Candidates candidates;
  candidates.pendingInviteIDs = {"i1"};
  candidates.vaultTaskIDs = {"v1"};
  DailyBoard board = generate(QStringLiteral("2025-03-14"), candidates, 3);
  board.objectives[0].credited = true;
  board.objectives[0].completed = true;
  board.chestCredited = true;
  EXPECT_EQ(fromJson<DailyBoard>(toJson(board)), board);

  const auto mutated = [&](auto edit) {
    QJsonObject root = toJson(board).toObject();
    QJsonArray objectives = root[QStringLiteral("objectives")].toArray();
    QJsonObject first = objectives[0].toObject();
    edit(root, first);
    objectives[0] = first;
    root[QStringLiteral("objectives")] = objectives;
    return QJsonValue(root);
  };
  const struct {
    const char* label;
    QJsonValue json;
    const char* path;
  } broken[] = {
      {"no credited", mutated([](QJsonObject&, QJsonObject& o) { o.remove("credited"); }),
       "objectives[0].credited"},
      {"unknown family", mutated([](QJsonObject&, QJsonObject& o) { o["family"] = "Live"; }),
       "objectives[0].family"},
      {"fractional target", mutated([](QJsonObject&, QJsonObject& o) { o["targetCount"] = 1.5; }),
       "objectives[0].targetCount"},
      {"no chest flag", mutated([](QJsonObject& r, QJsonObject&) { r.remove("chestCredited"); }),
       "chestCredited"},
  };
  for (const auto& b : broken) {
    try {
      fromJson<DailyBoard>(b.json);
      ADD_FAILURE() << b.label << " decoded";
    } catch (const DecodingError& e) {
      EXPECT_EQ(e.path, QString::fromUtf8(b.path)) << b.label;
    }
  }
}

}  // namespace
