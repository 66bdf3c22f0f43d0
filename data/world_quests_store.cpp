#include "data/world_quests_store.h"

#include <QFileInfo>
#include <QSet>

#include "data/tovik_store.h"

namespace {

// The baseline ids of the board's first objective of the kind that are no
// longer open, in their order.
QStringList leftOpen(const WorldQuests::DailyBoard& board, WorldQuests::ObjectiveKind kind,
                     const QStringList& open) {
  for (const WorldQuests::Objective& objective : board.objectives) {
    if (objective.kind != kind) continue;
    const QSet<QString> stillOpen(open.begin(), open.end());
    QStringList done;
    for (const QString& id : objective.baselineIDs) {
      if (!stillOpen.contains(id)) done.append(id);
    }
    return done;
  }
  return {};
}

}  // namespace

WorldQuestsStore::WorldQuestsStore(const AppFolders& folders, const Clock& clock, QObject* parent)
    : QObject(parent), file_(folders, QString::fromLatin1(kFileName), clock) {
  QString problem;
  board_ = file_.load<WorldQuests::DailyBoard>(&problem);
  saved_ = board_;  // what the file holds
  if (!problem.isEmpty()) report(problem);
}

void WorldQuestsStore::report(const QString& problem) {
  lastProblem_ = problem;
  emit problemReported(problem);
}

void WorldQuestsStore::persist() {
  if (!board_) return;
  // A failed write leaves the board right in memory; the next evaluation saves again.
  const FileStatus status = file_.save(*board_);
  if (status.ok()) {
    saved_ = board_;
  } else {
    saved_.reset();
    report(status.error);
  }
}

void WorldQuestsStore::ensureBoard(const QString& dayKey, const WorldQuests::Candidates& candidates,
                                   qint64 maxObjectives) {
  if (board_ && board_->dayKey == dayKey) return;
  board_ = WorldQuests::generate(dayKey, candidates, maxObjectives);
  persist();
}

WorldQuests::LiveState WorldQuestsStore::liveState(const PresentState& present,
                                                   const WorldQuests::DailyBoard& board) {
  WorldQuests::LiveState live;
  live.stillPendingInviteIDs = present.pendingInviteIDs;
  live.stillBacklogTicketIDs = present.backlogTicketIDs;
  live.doneTicketIDs = present.doneTicketIDs;
  live.completedReminderIDs =
      leftOpen(board, WorldQuests::ObjectiveKind::remindersDone, present.openReminderIDs);
  live.completedVaultTaskIDs =
      leftOpen(board, WorldQuests::ObjectiveKind::vaultTasks, present.openVaultTaskIDs);
  live.overdueReminderCount = present.overdueReminderCount;
  live.overdueDeadlineCount = present.overdueDeadlineCount;
  live.read = present.read;
  return live;
}

QList<WorldQuests::Objective> WorldQuestsStore::applyEvaluation(const PresentState& present) {
  if (!board_) return {};
  WorldQuests::Evaluation evaluation = WorldQuests::evaluate(*board_, liveState(present, *board_));
  board_ = evaluation.board;
  // Every rebuild of the kingdom evaluates the board, on the interface
  // thread: one it left as the file holds it is not written again (a write
  // waits for the disk), unless the file has gone.
  if (board_ != saved_ || !QFileInfo::exists(file_.path())) persist();
  const QList<WorldQuests::Objective> objectives = board_->objectives;
  for (const WorldQuests::Objective& objective : objectives) {
    if (!objective.completed || objective.credited || !rewardStore_) continue;
    if (!rewardStore_->applyWorldQuestReward(WorldQuests::objectiveReceiptID(objective.id),
                                             objective.xpReward, objective.goldReward))
      continue;  // offered again at the next evaluation
    board_ = WorldQuests::markCredited(*board_, objective.id);
    persist();
  }
  if (board_->allCompleted() && !board_->chestCredited) creditChest();
  return evaluation.newlyCompleted;
}

void WorldQuestsStore::creditChest() {
  if (!rewardStore_ || !board_ || board_->chestCredited) return;
  const WorldQuests::Reward chest = WorldQuests::chestReward(*board_);
  if (!rewardStore_->applyWorldQuestReward(WorldQuests::chestReceiptID(board_->dayKey), chest.xp, chest.gold))
    return;
  board_ = WorldQuests::markChestCredited(*board_);
  persist();
}

void WorldQuestsStore::setRewardStore(TovikStore* store) { rewardStore_ = store; }
