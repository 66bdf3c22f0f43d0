#include <QPointer>
#include <algorithm>
#include <memory>

#include "data/current_occurrence.h"
#include "data/quest_store.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

namespace {

QString goneLine() {
  return Loc::string("questStore.gone.move",
                     "Cet événement n'existe plus dans le calendrier : il n'a pas été déplacé.");
}

}  // namespace

void QuestStore::optimisticMove(const QString& questID, Instant from, Instant to, qint64 durationMin) {
  // Found without a copy of the list the screens share; copied only to change it.
  const auto it = std::find_if(quests_.cbegin(), quests_.cend(),
                               [&](const Quest& q) { return q.id == questID && q.startDate == from; });
  if (it == quests_.cend()) return;
  // What a read of the files gives is no longer what is shown.
  shownKey_.clear();
  Quest& moved = quests_[it - quests_.cbegin()];
  moved.startDate = to;
  moved.durationMin = durationMin;
  ++questsVersion_;
  emit questsChanged();
}

QCoro::Task<> QuestStore::reschedule(Quest quest, Instant newStart, qint64 newDurationMin,
                                     std::shared_ptr<MoveReceipt> receipt) {
  QPointer<QuestStore> self(this);
  if (std::optional<StoreEvent> occurrence = occurrenceEvent(quest)) {
    if (receipt) receipt->inCalendar = true;
    const QDateTime start = newStart.toDateTime();
    const QDateTime end = endAfter(start, newDurationMin);
    QCoro::Task<ChangeOutcome> write = changeOffMain(
        *occurrence, EventSpan::thisEvent,
        [start, end](const StoreEvent& now) {
          StoreEvent moved = now;
          moved.start = start;
          moved.end = end;
          return moved;
        },
        receipt);
    const ChangeOutcome outcome = co_await write;
    if (!self) co_return;
    co_await finishMove(outcome.gone, outcome.error);
    co_return;
  }
  // Events of the connected calendars move through the backend, which
  // reports, refreshes and reloads by itself.
  if (const std::optional<GoogleCalendarEventTarget> target = googleTarget(quest)) {
    const QString prefix =
        Loc::string("questStore.moveFailed.google", "Échec du déplacement Google Calendar");
    QCoro::Task<bool> move = updateGoogleCalendarTime(*target, newStart, newDurationMin, prefix);
    co_await move;
    co_return;
  }
  if (const std::optional<QString> outlook = microsoftEventID(quest)) {
    const QString prefix =
        Loc::string("questStore.moveFailed.outlook", "Échec du déplacement Outlook Calendar");
    QCoro::Task<bool> move = updateMicrosoftCalendarTime(*outlook, newStart, newDurationMin, prefix);
    co_await move;
    co_return;
  }
  if (isCalendarQuest(quest)) {
    const QString gone = goneLine();
    co_await reloadReporting(gone);
    co_return;
  }
  setStatusLine(Loc::string("questStore.demoCannotMove", "Cette quête de démo ne peut pas être déplacée."));
}

QCoro::Task<> QuestStore::finishMove(bool gone, std::optional<EventStoreError> error) {
  if (gone) {
    const QString line = goneLine();
    co_await reloadReporting(line);
  } else if (error) {
    // Worded before the wait: GCC 12 cannot keep a braced list across it.
    const QString failure =
        Format::format(Loc::string("questStore.moveFailed", "Échec du déplacement : %@"), {error->message});
    co_await reloadReporting(failure);
  } else {
    play(PeonVoicePlaying::Cue::changed);
    co_await reloadCurrentWindow();
  }
}

QCoro::Task<> QuestStore::undoMove(Quest quest, Instant from, qint64 fromDurationMin,
                                   std::shared_ptr<const MoveReceipt> receipt) {
  if (!receipt || !receipt->inCalendar) {
    co_await reschedule(quest, from, fromDurationMin);
    co_return;
  }
  QPointer<QuestStore> self(this);
  EventStore* store = &calendarStore_;
  auto gone = std::make_shared<bool>(false);
  auto wrote = std::make_shared<bool>(false);
  // Read on the worker: the move's own write, before this one on the
  // chain, fills the receipt.
  QCoro::Task<std::optional<EventStoreError>> write = performWriteOffMain([store, receipt, gone, wrote] {
    if (!receipt->before) return;  // the move changed nothing
    const StoreEvent& before = *receipt->before;
    const std::optional<StoreEvent> now = currentOccurrence(*store, before);
    if (!now) {
      *gone = true;
      return;
    }
    // The move gave the occurrence a component of its own: it goes again.
    if (now->detached && !before.detached) {
      store->rejoinSeries(*now);
      *wrote = true;
      return;
    }
    if (now->start == before.start && now->end == before.end) return;
    StoreEvent back = *now;
    back.start = before.start;
    back.end = before.end;
    store->save(back, EventSpan::thisEvent);
    *wrote = true;
  });
  const std::optional<EventStoreError> error = co_await write;
  if (!self) co_return;
  if (!*wrote && !*gone && !error) {
    co_await reloadCurrentWindow();
    co_return;
  }
  co_await finishMove(*gone, error);
}
