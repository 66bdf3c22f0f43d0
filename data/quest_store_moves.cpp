#include <QPointer>
#include <algorithm>
#include <limits>

#include "data/quest_store.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

void QuestStore::optimisticMove(const QString& questID, Instant from, Instant to, qint64 durationMin) {
  const auto it = std::find_if(quests_.begin(), quests_.end(),
                               [&](const Quest& q) { return q.id == questID && q.startDate == from; });
  if (it == quests_.end()) return;
  it->startDate = to;
  it->durationMin = durationMin;
  emit questsChanged();
}

QCoro::Task<> QuestStore::reschedule(Quest quest, Instant newStart, qint64 newDurationMin) {
  QPointer<QuestStore> self(this);
  const QString gone = Loc::string(
      "questStore.gone.move", "Cet évènement n'existe plus dans le calendrier : il n'a pas été déplacé.");
  if (std::optional<StoreEvent> occurrence = occurrenceEvent(quest)) {
    const QDateTime start = newStart.toDateTime();
    const qint64 minutes = std::clamp<qint64>(newDurationMin, 1, std::numeric_limits<qint64>::max() / 60);
    QCoro::Task<ChangeOutcome> write =
        changeOffMain(*occurrence, EventSpan::thisEvent, [start, minutes](const StoreEvent& now) {
          StoreEvent moved = now;
          moved.start = start;
          moved.end = start.addSecs(minutes * 60);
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
      co_await reloadCurrentWindow();
    }
    co_return;
  }
  if (isCalendarQuest(quest)) {
    co_await reloadReporting(gone);
    co_return;
  }

  // Events of the connected services are moved through their backend, which
  // this build cannot reach: the move is refused, and the reload puts the
  // quest back where the service still has it.
  const auto item = integrations_.item(quest.id);
  QString refusal;
  if (item && item->googleTarget())
    refusal = Loc::string("questStore.moveFailed.google", "Échec du déplacement Google Calendar");
  else if (microsoftEventID(quest))
    refusal = Loc::string("questStore.moveFailed.outlook", "Échec du déplacement Outlook Calendar");
  if (refusal.isEmpty()) {
    setStatusLine(Loc::string("questStore.demoCannotMove", "Cette quête de démo ne peut pas être déplacée."));
    co_return;
  }
  co_await reloadReporting(refusal);
}
