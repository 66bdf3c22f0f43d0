/*
 * Applies a new start or duration in two steps: show() updates the store's list and the screen's
 * selection, then a store call starts the calendar write. Moves and resizes share both steps, and
 * undo runs them with the old values. The screen holds the single undo record, so the mover keeps
 * no state between calls.
 */
#include "calendar/grid/quest_mover.h"

#include "calendar/screen/week_calendar_state.h"
#include "data/quest_store.h"
#include "rules/core/calendar_time.h"

QuestMover::QuestMover(QuestStore& store, WeekCalendarState& screen, QObject* parent)
    : QObject(parent), store_(store), screen_(screen) {}

void QuestMover::moveQuest(const Quest& quest, Instant from, qint64 fromDur, Instant to, qint64 toDur,
                           bool record) {
  show(quest, from, to, toDur);
  std::shared_ptr<MoveReceipt> receipt;
  if (record) {
    // Shared by the undo record and the write, so a later undo hands the store the same object
    // this write was given.
    receipt = std::make_shared<MoveReceipt>();
    screen_.setLastMove(MoveUndo{quest.id, from.toDateTime(), fromDur, to.toDateTime(), toDur, receipt});
  }
  // Nobody waits for the write: the store reports failures and reloads.
  store_.reschedule(quest, to, toDur, receipt);
}

void QuestMover::show(const Quest& quest, Instant from, Instant to, qint64 toDur) {
  store_.optimisticMove(quest.id, from, to, toDur);
  // The selection and the open card go with the occurrence.
  Quest moved = quest;
  moved.startDate = to;
  moved.durationMin = toDur;
  // Looked up by the old start, since occurrences of a series share an id.
  screen_.follow(QuestOccurrence{quest.id, from}, moved);
}

void QuestMover::rescheduleBy(qint64 days, const Quest& quest) {
  // Calendar days, not 24-hour steps: in Paris, 29 March 2025 09:00 plus one day is 09:00 again,
  // 23 hours later.
  const QDateTime to = CalendarTime::addingDays(quest.startDate.toDateTime(), days, screen_.zone());
  if (!to.isValid()) return;
  moveQuest(quest, quest.startDate, quest.durationMin, Instant::fromDateTime(to), quest.durationMin, true);
}

void QuestMover::undoLastMove() {
  const std::optional<MoveUndo> undo = screen_.lastMove();
  if (!undo) return;
  // Cleared before the search, so a quest that has since moved also uses up the record.
  screen_.setLastMove(std::nullopt);
  const Instant target = Instant::fromDateTime(undo->to);
  // The braces copy both lists, so q stays valid and unchanged while show() alters the store's
  // own.
  for (const QList<Quest>& list : {store_.quests(), store_.allDayQuests()})
    for (const Quest& q : list)
      if (q.id == undo->questID && q.startDate == target) {
        const Instant from = Instant::fromDateTime(undo->from);
        show(q, target, from, undo->fromDur);
        store_.undoMove(q, from, undo->fromDur, undo->receipt);
        return;
      }
}

void QuestMover::resize(const Quest& quest, qint64 durationMin) {
  show(quest, quest.startDate, quest.startDate, durationMin);
  // The start is unchanged, so an earlier move's record still matches, and its undo also drops
  // this duration.
  store_.reschedule(quest, quest.startDate, durationMin);
}
