#pragma once
// Today's world-quest board, kept in "world-quests-v1.json": drawn once a
// day, judged against the present state of the user's sources, and paid
// into the character store, each objective once and the chest once more when
// all are completed.
//
// A file that cannot be read is kept aside and the store starts without a
// board (the next rebuild draws today's). Saving writes the board as it is,
// atomically; without a board nothing is written. Payment needs the
// character store, handed in when the kingdom is shown and held weakly:
// before that, objectives are marked completed but not paid, and the first
// evaluation after it pays them, once.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

// The board's JSON coding comes before the file that writes it.
#include "rules/kingdom/world_quest_evaluation.h"
#include "rules/kingdom/world_quest_generation.h"

#include "data/store_file.h"

class TovikStore;

class WorldQuestsStore : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kFileName = "world-quests-v1.json";

  // What the user's sources hold now, and which of them were read: an
  // objective is judged only over sources read (see WorldQuests::isJudged).
  struct PresentState {
    QStringList pendingInviteIDs;
    QStringList backlogTicketIDs;
    QStringList doneTicketIDs;
    QStringList openReminderIDs;
    QStringList openVaultTaskIDs;
    qint64 overdueReminderCount = 0;
    qint64 overdueDeadlineCount = 0;
    KingdomSourcesRead read;
  };

  WorldQuestsStore(const AppFolders& folders, const Clock& clock, QObject* parent = nullptr);

  const std::optional<WorldQuests::DailyBoard>& board() const { return board_; }
  // Shown by the kingdom map in place of the day's board; nothing sets it yet.
  const std::optional<WorldQuests::DailyBoard>& demoBoard() const { return demoBoard_; }
  void setRewardStore(TovikStore* store);
  // The last file problem (an unreadable file kept aside, a failed write).
  const QString& lastProblem() const { return lastProblem_; }
  // Its unreadable files kept aside so far, each reported when it went.
  const QList<KeptAside>& keptAside() const { return file_.keptAside(); }

  // A board of another day (or none) is replaced by today's, drawn from the
  // candidates, and saved; an old board's unpaid objectives are never paid.
  void ensureBoard(const QString& dayKey, const WorldQuests::Candidates& candidates, qint64 maxObjectives);
  // Judges the board, saves it, then pays each completed objective not yet
  // credited (a save after each payment) and the chest. Returns the
  // objectives this evaluation completed; empty without a board.
  QList<WorldQuests::Objective> applyEvaluation(const PresentState& present);

  // Baseline reminders and vault tasks count as done once they are no longer open.
  static WorldQuests::LiveState liveState(const PresentState& present, const WorldQuests::DailyBoard& board);

 signals:
  void problemReported(const QString& message);

 private:
  void persist();
  void creditChest();
  void report(const QString& problem);

  StoreFile file_;
  QPointer<TovikStore> rewardStore_;
  std::optional<WorldQuests::DailyBoard> board_;
  std::optional<WorldQuests::DailyBoard> saved_;  // as last written, when that write succeeded
  std::optional<WorldQuests::DailyBoard> demoBoard_;
  QString lastProblem_;
};
