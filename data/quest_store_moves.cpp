#include <QPointer>
#include <algorithm>

#include "data/quest_store.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

void QuestStore::optimisticMove(const QString& questID, Instant from, Instant to, qint64 durationMin) {
  // Found without a copy of the list the screens share; copied only to change it.
  const auto it = std::find_if(quests_.cbegin(), quests_.cend(),
                               [&](const Quest& q) { return q.id == questID && q.startDate == from; });
  if (it == quests_.cend()) return;
  Quest& moved = quests_[it - quests_.cbegin()];
  moved.startDate = to;
  moved.durationMin = durationMin;
  emit questsChanged();
}

QCoro::Task<> QuestStore::reschedule(Quest quest, Instant newStart, qint64 newDurationMin) {
  QPointer<QuestStore> self(this);
  const QString gone = Loc::string(
      "questStore.gone.move", "Cet évènement n'existe plus dans le calendrier : il n'a pas été déplacé.");
  if (std::optional<StoreEvent> occurrence = occurrenceEvent(quest)) {
    const QDateTime start = newStart.toDateTime();
    const QDateTime end = endAfter(start, newDurationMin);
    QCoro::Task<ChangeOutcome> write =
        changeOffMain(*occurrence, EventSpan::thisEvent, [start, end](const StoreEvent& now) {
          StoreEvent moved = now;
          moved.start = start;
          moved.end = end;
          return moved;
        });
    const ChangeOutcome outcome = co_await write;
    if (!self) co_return;
    if (outcome.gone) {
      co_await reloadReporting(gone);
    } else if (outcome.error) {
      // Worded before the wait: GCC 12 cannot keep a braced list across it.
      const QString failure = Format::format(
          Loc::string("questStore.moveFailed", "Échec du déplacement : %@"), {outcome.error->message});
      co_await reloadReporting(failure);
    } else {
      play(PeonVoicePlaying::Cue::changed);
      co_await reloadCurrentWindow();
    }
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
    co_await reloadReporting(gone);
    co_return;
  }
  setStatusLine(Loc::string("questStore.demoCannotMove", "Cette quête de démo ne peut pas être déplacée."));
}
