/*
 * Moves and resizes quests by giving the store the optimistic change first and starting the write
 * after it. One move can be undone: lastMove_ is a single slot that the next recorded move
 * overwrites, and resizes never enter it.
 */
#include "calendar/quest_mover.h"

#include "data/quest_store.h"
#include "rules/core/calendar_time.h"

QuestMover::QuestMover(QuestStore& store, QObject* parent) : QObject(parent), store_(store) {}

void QuestMover::moveQuest(const Quest& quest, Instant from, qint64 fromDur, Instant to, qint64 toDur,
                           bool record) {
  store_.optimisticMove(quest.id, from, to, toDur);
  // An undo passes false, so it cannot itself be undone.
  if (record) lastMove_ = MoveUndo{quest.id, from, fromDur, to, toDur};
  // Nobody waits for the write: the store reports failures and reloads.
  store_.reschedule(quest, to, toDur);
}

void QuestMover::rescheduleBy(qint64 days, const Quest& quest) {
  const QDateTime to =
      CalendarTime::addingDays(quest.startDate.toDateTime(), days, store_.clock().timeZone());
  if (!to.isValid()) return;
  moveQuest(quest, quest.startDate, quest.durationMin, Instant::fromDateTime(to), quest.durationMin, true);
}

void QuestMover::undoLastMove() {
  if (!lastMove_) return;
  // The slot is emptied before the search, so an undo is tried once even if no quest matches.
  const MoveUndo undo = *std::exchange(lastMove_, std::nullopt);
  // The quest must still start where the move put it: one moved from 9:00 to 10:00 goes back only
  // if it is found at 10:00. Otherwise nothing happens.
  for (const QList<Quest>& list : {store_.quests(), store_.allDayQuests()})
    for (const Quest& q : list)
      if (q.id == undo.questID && q.startDate == undo.to) {
        moveQuest(q, undo.to, q.durationMin, undo.from, undo.fromDur, false);
        return;
      }
}

void QuestMover::resize(const Quest& quest, qint64 durationMin) {
  store_.optimisticMove(quest.id, quest.startDate, quest.startDate, durationMin);
  store_.reschedule(quest, quest.startDate, durationMin);
}
