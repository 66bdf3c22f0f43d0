#include "kingdom/live/kingdom_live_store.h"

#include "rules/core/enum_coding.h"
#include "rules/core/instant.h"
#include "rules/core/numeric.h"

namespace {

template <class T>
void capFromEnd(QList<T>& list, qsizetype cap) {
  if (list.size() > cap) list.resize(cap);
}

}  // namespace

KingdomLiveStore::KingdomLiveStore(const Clock& clock, Scheduler& scheduler,
                                   const KingdomActorIdentityStore& identity, QObject* parent)
    : QObject(parent), clock_(clock), scheduler_(scheduler), identity_(identity) {}

KingdomLiveStore::Notice::~Notice() {
  if (--store_.noticeDepth_ > 0) return;
  const unsigned changes = std::exchange(store_.pendingChanges_, 0u);
  if (changes & eventsChange) emit store_.eventsChanged();
  if (changes & pulsesChange) emit store_.pulsesChanged();
  if (changes & announcementsChange) emit store_.linearDoneAnnouncementsChanged();
  if (changes & signalsChange) emit store_.mapSignalsChanged();
  if (changes & playedChange) emit store_.playedMapSignalIDsChanged();
}

QList<KingdomMapSignal> KingdomLiveStore::playableMapSignals() const {
  QList<KingdomMapSignal> playable;
  playable.reserve(mapSignals_.size());
  for (const KingdomMapSignal& signal : mapSignals_)
    if (!playedMapSignalIDs_.contains(signal.id)) playable.append(signal);
  return playable;
}

void KingdomLiveStore::markMapSignalPlayed(const QString& id) {
  Notice notice(*this);
  playedMapSignalIDs_.insert(id);
  trimPlayedMapSignalIDs();
}

void KingdomLiveStore::markSpeechShown(const QString& id) { shownSpeechIDs_.insert(id); }

void KingdomLiveStore::clearEvents() {
  Notice notice(*this);
  events_.clear();
  pendingChanges_ |= eventsChange;
}

void KingdomLiveStore::rememberLinearIssue(const LinearIssue& issue) {
  const KingdomLiveLinearMemory memory = KingdomLiveLinearMemory::fromIssue(issue);
  if (const auto it = issuesByID_.indexByKey.constFind(issue.id); it != issuesByID_.indexByKey.cend())
    issuesByID_.items[*it] = memory;
  else
    issuesByID_.insert(issue.id, memory);
  initialized_ = true;
}

void KingdomLiveStore::ingest(const KingdomRealmSnapshot& snapshot,
                              const std::optional<KingdomMeetingsNear>& near) {
  Notice notice(*this);
  ingestFamilyActivityEvents(snapshot.vaultActivityEvents);
  ingestTodoistTasks(snapshot.todoistTasks);
  ingestPipelineTaskItems(snapshot.productiveTaskItems);
  ingestCalendarMeetings(snapshot, near);
  ingestLinearIssues(snapshot.linearIssues, snapshot.recentLinearDoneIssues);
}

void KingdomLiveStore::insertEvent(KingdomLiveEventKind kind, const QString& title, const QString& detail,
                                   const std::optional<QString>& ticketID) {
  events_.prepend({QUuid::createUuid(), kind, title, detail, ticketID, clock_.now()});
  capFromEnd(events_, kMaxEvents);
  pendingChanges_ |= eventsChange;
}

void KingdomLiveStore::insertMapSignal(const QString& actorKey, KingdomRealmID origin,
                                       KingdomRealmID destination, const QString& message, qint64 priority,
                                       const std::optional<QDateTime>& holdUntil) {
  const QString id = nextMapSignalID(actorKey, origin, destination);
  mapSignals_.prepend({id, actorKey, origin, destination, message, priority, clock_.now(), holdUntil});
  capFromEnd(mapSignals_, kMaxMapSignals);
  pendingChanges_ |= signalsChange;
  trimPlayedMapSignalIDs();
}

void KingdomLiveStore::announce(const Completion& completion) {
  insertEvent(completion.kind, completion.title, completion.detail);
  insertMapSignal(completion.actorKey, completion.origin, completion.destination, completion.message,
                  completion.priority);
}

// The clock reads milliseconds: two signals of one actor and route made in
// one pass would share an id, and the overlay would skip the second as
// played. Each id's time is therefore at least a microsecond after the last.
QString KingdomLiveStore::nextMapSignalID(const QString& actorKey, KingdomRealmID origin,
                                          KingdomRealmID destination) {
  double seconds = Instant::fromDateTime(clock_.now()).secondsSinceReference;
  if (lastMapSignalSeconds_ && seconds <= *lastMapSignalSeconds_) seconds = *lastMapSignalSeconds_ + 1e-6;
  lastMapSignalSeconds_ = seconds;
  return QStringLiteral("map-signal|") + Numeric::swiftDescription(seconds) + QLatin1Char('|') + actorKey +
         QLatin1Char('|') + toString(origin) + QLatin1Char('|') + toString(destination);
}

void KingdomLiveStore::trimPlayedMapSignalIDs() {
  if (!playedMapSignalIDs_.isEmpty()) {
    QSet<QString> present;
    for (const KingdomMapSignal& signal : mapSignals_)
      if (playedMapSignalIDs_.contains(signal.id)) present.insert(signal.id);
    playedMapSignalIDs_ = std::move(present);
  }
  // Assigned even when nothing changed: observers hear of it every time.
  pendingChanges_ |= playedChange;
}
