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

namespace {

// The reload that puts a refused move back writes its own summary on the
// status line: the failure is shown again once it has run.
QCoro::Task<> reportAndReload(QPointer<QuestStore> store, QString failure) {
  store->setStatusLine(failure);
  co_await store->reloadCurrentWindow();
  if (store) store->setStatusLine(failure);
}

}  // namespace

QCoro::Task<> QuestStore::reschedule(Quest quest, Instant newStart, qint64 newDurationMin) {
  QPointer<QuestStore> self(this);
  if (std::optional<StoreEvent> occurrence = occurrenceEvent(quest)) {
    occurrence->start = newStart.toDateTime();
    const qint64 minutes = std::clamp<qint64>(newDurationMin, 1, std::numeric_limits<qint64>::max() / 60);
    occurrence->end = occurrence->start.addSecs(minutes * 60);
    const SaveOutcome outcome = co_await saveOffMain(*occurrence, EventSpan::thisEvent);
    if (!self) co_return;
    if (!outcome.error) {
      co_await reloadCurrentWindow();
      co_return;
    }
    const QString failure = Format::format(Loc::string("questStore.moveFailed", "Échec du déplacement : %@"),
                                           {outcome.error->message});
    co_await reportAndReload(self, failure);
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
  co_await reportAndReload(self, refusal);
}
