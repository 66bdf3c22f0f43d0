#pragma once
// The one path every change of a quest's time on the week screen takes: the
// store moves the quest in its published list at once, so the block jumps
// without waiting, and the calendar write follows in the background. The
// selection and the open card follow the moved occurrence. The
// last move made here (by drag, menu or context menu) is the screen's
// `lastMove` and can be undone once. A resize takes the same store path but
// is never recorded.
//
// Nothing here handles a failed write: the store reports it on its status
// line and reloads, which puts the quest back.

#include <QObject>

#include "rules/core/instant.h"
#include "rules/quest/quest.h"

class QuestStore;
class WeekCalendarState;

class QuestMover : public QObject {
  Q_OBJECT

 public:
  // Days are those of the screen's zone.
  QuestMover(QuestStore& store, WeekCalendarState& screen, QObject* parent = nullptr);

  // Moves the quest shown at `from` to `to` with the new duration, records
  // the move for undo when asked, and starts the write (even when the quest
  // is no longer shown). Does not wait for the write.
  void moveQuest(const Quest& quest, Instant from, qint64 fromDur, Instant to, qint64 toDur, bool record);
  // The same time of day, whole calendar days later (or earlier); recorded.
  void rescheduleBy(qint64 days, const Quest& quest);
  // Puts the quest of the last move back to its old start and old duration
  // when it is still at the move's target; the record is used up either way.
  // The calendar gets back what the move changed: a single event its old
  // times, an occurrence of a series what it was before (never a copy of
  // its own pinned at the old time).
  void undoLastMove();
  // A new duration from the resize strip; the start stays.
  void resize(const Quest& quest, qint64 durationMin);

 private:
  // The quest at its new place on screen, the selection and card following.
  void show(const Quest& quest, Instant from, Instant to, qint64 toDur);

  QuestStore& store_;
  WeekCalendarState& screen_;
};
