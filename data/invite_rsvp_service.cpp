/*
 * Sends the user's answers to invitations and remembers those that went through. The respond
 * overloads build a state key and a send closure and hand both to enqueue, which shares, skips or
 * queues the request. fly then awaits the previous request for that key, runs the closure and
 * publishes the outcome. The closure runs answerExternal, which tries the calendar file and then
 * Google, or goes straight to sendToGoogle. Success ends in record, which updates responded_ and
 * the stored preference together. sendChain_ holds the latest request per key; after an await, a
 * QPointer check comes before members are touched again.
 */
#include "data/invite_rsvp_service.h"

#include <QCoroFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>
#include <limits>

#include "data/invitation_file_answer.h"
#include "data/own_addresses.h"
#include "platform/threads/worker_pool.h"
#include "rules/calendar/google_date_format.h"

namespace {

// Infinite, so that a finite distance wins the `<` in googleTarget and std::isinf can tell that no
// candidate matched.
constexpr double kFar = std::numeric_limits<double>::infinity();

QString key(const char* name) { return QString::fromLatin1(name); }

// Seconds between the Google event's start and the occurrence's, when they
// name the same occurrence; infinite otherwise.
double occurrenceDistance(const GoogleCalendarRemoteEvent& event, const std::optional<QDateTime>& start,
                          const QTimeZone& zone) {
  if (!start || !event.start) return kFar;
  const std::optional<QDateTime> begins = GoogleDateFormat::parse(*event.start, zone);
  if (!begins) return kFar;
  const double distance = std::abs(double(begins->msecsTo(*start)) / 1000.0);
  // The bound is inclusive: a start exactly 120 s away still counts, one 150 s away becomes kFar.
  return distance <= double(InviteRSVPService::kOccurrenceToleranceSeconds) ? distance : kFar;
}

}  // namespace

InviteRSVPService::InviteRSVPService(GoogleCalendarRSVPResponding& backend, Preferences& preferences,
                                     const Clock& clock, EventStore& calendars, IntegrationSources& sources,
                                     QObject* parent)
    : QObject(parent),
      backend_(backend),
      preferences_(preferences),
      clock_(clock),
      calendars_(calendars),
      sources_(sources) {
  // Comes after the references are bound, because it reads the preferences and the clock and may
  // write the preferences back.
  restoreResponded();
}

void InviteRSVPService::restoreResponded() {
  const std::optional<QVariantMap> stored = preferences_.mapValue(key(kRespondedKey));
  QHash<QString, InviteRSVP> read;
  qsizetype readCount = 0;
  // A value that is not text spoils the whole map.
  if (stored && std::all_of(stored->cbegin(), stored->cend(),
                            [](const QVariant& v) { return v.typeId() == QMetaType::QString; })) {
    // Counts the stored entries, not the parsed ones, so that a text fromString rejects makes the
    // sizes differ below and triggers the rewrite.
    readCount = stored->size();
    for (auto it = stored->cbegin(); it != stored->cend(); ++it)
      if (const auto answer = fromString<InviteRSVP>(it.value().toString())) read.insert(it.key(), *answer);
  }
  // In seconds, like the number at the end of a key. With a clock at 10 March 08:00 the cutoff is
  // 3 March 08:00.
  const double cutoff = double(clock_.now().toMSecsSinceEpoch()) / 1000.0 - double(kKeptSeconds);
  for (auto it = read.cbegin(); it != read.cend(); ++it) {
    // The start is read from the last piece because an occurrence key may hold bars of its own:
    // "google|work|evt|quest_x|1741507200" gives 1741507200.
    const QStringList pieces = it.key().split(QLatin1Char('|'), Qt::SkipEmptyParts);
    bool number = false;
    const double start = pieces.isEmpty() ? 0 : pieces.last().toDouble(&number);
    if (number && std::isfinite(start) && start > cutoff) responded_.insert(it.key(), it.value());
  }
  if (responded_.size() != readCount) persistResponded();
}

QString InviteRSVPService::respondedKey(const QString& externalIdentifier,
                                        const std::optional<QDateTime>& startDate) {
  // Whole seconds toward zero, "0" when no start is known.
  const qint64 seconds = startDate && startDate->isValid() ? startDate->toMSecsSinceEpoch() / 1000 : 0;
  // Starts of 09:00:00.000 and 09:00:00.900 give the same key, so milliseconds do not split one
  // occurrence in two.
  return externalIdentifier + QLatin1Char('|') + QString::number(seconds);
}

QString InviteRSVPService::googleKey(const GoogleCalendarEventTarget& target, const QString& occurrenceKey) {
  // These keys and those of respondedKey do not meet: an answer given through a target is looked
  // up again by target, not by UID.
  return QStringLiteral("google|") + target.calendarId + QLatin1Char('|') + target.eventId +
         QLatin1Char('|') + occurrenceKey;
}

QCoro::Task<bool> InviteRSVPService::respond(InviteRSVP answer, GoogleCalendarEventTarget target,
                                             QString occurrenceKey) {
  const QString stateKey = googleKey(target, occurrenceKey);
  // Named before they are awaited: GCC 12 miscompiles a capturing lambda
  // inside the awaited expression itself.
  Send send = [this, stateKey, answer, target] { return sendToGoogle(stateKey, answer, target); };
  // A QCoro task starts running when it is called, so the request is already in sendChain_ when
  // respond first suspends. Calls made in quick succession therefore queue in call order.
  QCoro::Task<bool> queued = enqueue(stateKey, answer, std::move(send));
  co_return co_await queued;
}

QCoro::Task<bool> InviteRSVPService::respond(InviteRSVP answer, std::optional<QString> externalIdentifier,
                                             std::optional<QDateTime> startDate) {
  // Without an identifier there is no key to queue under. The warm-up still runs, so the Google
  // events may be loaded even though the answer is false.
  if (!externalIdentifier || externalIdentifier->isEmpty()) {
    co_await warmUpIfNeeded();
    co_return false;
  }
  const QString stateKey = respondedKey(*externalIdentifier, startDate);
  // Captures copies: the closure may run long after this call, once an earlier request for the key
  // has finished.
  Send send = [this, stateKey, answer, externalIdentifier, startDate] {
    return answerExternal(stateKey, answer, std::nullopt, externalIdentifier, startDate);
  };
  QCoro::Task<bool> queued = enqueue(stateKey, answer, std::move(send));
  co_return co_await queued;
}

QCoro::Task<bool> InviteRSVPService::respond(InviteRSVP answer, StoreEvent occurrence) {
  if (occurrence.uid.isEmpty()) {
    co_await warmUpIfNeeded();
    co_return false;
  }
  const std::optional<QDateTime> start =
      occurrence.start.isValid() ? std::optional<QDateTime>(occurrence.start) : std::nullopt;
  const QString stateKey = respondedKey(occurrence.uid, start);
  // Hands over the occurrence itself as `known`, where the identifier overload passes nullopt and
  // has just the UID and start to go by.
  Send send = [this, stateKey, answer, occurrence, start] {
    return answerExternal(stateKey, answer, occurrence, occurrence.uid, start);
  };
  QCoro::Task<bool> queued = enqueue(stateKey, answer, std::move(send));
  co_return co_await queued;
}

QCoro::Task<bool> InviteRSVPService::enqueue(QString stateKey, InviteRSVP answer, Send send) {
  const auto inFlight = sendChain_.constFind(stateKey);
  // Compares with the latest request for the key only. In accept, decline, accept, the third call
  // finds the decline here and queues instead of sharing the first outcome.
  if (inFlight != sendChain_.cend() && inFlight->answer == answer) {
    QFuture<bool> shared = inFlight->outcome;
    co_return co_await shared;
  }
  // The record counts only while nothing is on its way. With accepted recorded and a decline in
  // flight, a new accept has to wait, since the decline may be about to replace the record.
  if (inFlight == sendChain_.cend()) {
    const auto recorded = responded_.constFind(stateKey);
    if (recorded != responded_.cend() && *recorded == answer) co_return true;
  }
  std::optional<QFuture<bool>> previous;
  // Copied out before the insert below, which overwrites this entry and may invalidate the
  // iterator.
  if (inFlight != sendChain_.cend()) previous = inFlight->outcome;
  auto promise = std::make_shared<QPromise<bool>>();
  promise->start();
  QFuture<bool> outcome = promise->future();
  const QUuid token = QUuid::createUuid();
  // Must precede fly, which can run to its end without suspending and then removes this entry.
  // Inserted afterwards, a finished request would stay in the chain.
  sendChain_.insert(stateKey, {answer, token, outcome});
  // Runs on its own; whoever asks for this key meanwhile waits for `outcome`.
  fly(stateKey, answer, token, previous, std::move(send), promise);
  co_return co_await outcome;
}

QCoro::Task<> InviteRSVPService::fly(QString stateKey, InviteRSVP answer, QUuid token,
                                     std::optional<QFuture<bool>> previous, Send send,
                                     std::shared_ptr<QPromise<bool>> outcome) {
  // The service can be destroyed while this coroutine is suspended, so members are used only after
  // checking `self`.
  QPointer<InviteRSVPService> self(this);
  if (previous) co_await *previous;  // its outcome does not matter here
  bool done = false;
  if (self) {
    // Checked again because the previous request may have changed the record, or failed to. If
    // accepted is recorded and a queued decline fails, the accept behind it finishes here as true
    // without sending.
    const auto recorded = responded_.constFind(stateKey);
    if (recorded != responded_.cend() && *recorded == answer) {
      done = true;
    } else {
      // Whatever happens, whoever waits for this request gets an answer.
      try {
        QCoro::Task<bool> sending = send();
        done = co_await sending;
      } catch (...) {
        done = false;
      }
    }
  }
  // A later request that replaced this one keeps its place in the chain.
  if (self && sendChain_.value(stateKey).token == token) sendChain_.remove(stateKey);
  // Reached even when the service is gone: this coroutine shares ownership of the promise, so
  // waiters get false instead of waiting forever.
  outcome->addResult(done);
  outcome->finish();
}

QCoro::Task<bool> InviteRSVPService::answerExternal(QString stateKey, InviteRSVP answer,
                                                    std::optional<StoreEvent> known,
                                                    std::optional<QString> externalIdentifier,
                                                    std::optional<QDateTime> start) {
  QPointer<InviteRSVPService> self(this);
  InvitationFileAnswer::Request request;
  request.known = known;
  request.uid = externalIdentifier.value_or(QString());
  request.start = start;
  // Read here, on the calling thread, so that the worker gets a finished copy and does not touch
  // the preferences.
  request.ownAddresses = OwnAddresses::withOrganizer(preferences_);
  request.answer = answer;
  // The worker closure captures the store and the request rather than `this`, so it does not
  // depend on the service staying alive.
  EventStore* store = &calendars_;
  QFuture<InvitationFileAnswer::Outcome> written =
      WorkerPool::runInside(calendars_.gate(), InvitationFileAnswer::Outcome::failed,
                            [store, request] { return InvitationFileAnswer::answer(*store, request); });
  const InvitationFileAnswer::Outcome outcome = co_await written;
  // A failed write stops here and is not tried through Google. Outcomes other than failed and
  // answered go on to the Google route.
  if (!self || outcome == InvitationFileAnswer::Outcome::failed) co_return false;
  if (outcome == InvitationFileAnswer::Outcome::answered) {
    record(stateKey, answer);
    co_return true;
  }
  // The target is looked up after this await, because the sync may be what brings in the events to
  // search.
  co_await warmUpIfNeeded();
  if (!self) co_return false;
  const std::optional<GoogleCalendarEventTarget> target = googleTarget(externalIdentifier, start);
  if (!target) co_return false;
  // Records under the UID key built by respond, not under a googleKey, so that optimisticResponse
  // for the occurrence finds it.
  QCoro::Task<bool> sent = sendToGoogle(stateKey, answer, *target);
  co_return co_await sent;
}

QCoro::Task<bool> InviteRSVPService::sendToGoogle(QString stateKey, InviteRSVP answer,
                                                  GoogleCalendarEventTarget target) {
  QPointer<InviteRSVPService> self(this);
  try {
    // A refusal arrives as an exception; it becomes false and leaves the earlier record untouched.
    co_await backend_.respond(target.calendarId, target.eventId, answer);
  } catch (...) {
    co_return false;
  }
  if (!self) co_return false;
  record(stateKey, answer);
  // The store's sync runs apart: the answer does not wait for it.
  QCoro::Task<> sync = sources_.syncNow();
  co_return true;
}

void InviteRSVPService::record(const QString& stateKey, InviteRSVP answer) {
  // Memory and preference are both updated before the signal, so a slot that reads either one sees
  // the new answer.
  responded_.insert(stateKey, answer);
  persistResponded();
  emit respondedChanged();
}

void InviteRSVPService::persistResponded() {
  QVariantMap stored;
  for (auto it = responded_.cbegin(); it != responded_.cend(); ++it)
    stored.insert(it.key(), ::toString(it.value()));
  preferences_.set(key(kRespondedKey), stored);
}

QCoro::Task<> InviteRSVPService::warmUpIfNeeded() {
  // An account that really has no events looks the same as one not yet synced, so it syncs again
  // on each call.
  if (sources_.isGoogleCalendarConnected() && sources_.googleCalendarEvents().isEmpty()) {
    co_await sources_.syncNow();
  }
}

bool InviteRSVPService::canAnswerInFile(const StoreEvent& occurrence) const {
  return InvitationFileAnswer::canAnswer(calendars_, occurrence, OwnAddresses::withOrganizer(preferences_));
}

std::optional<InviteRSVP> InviteRSVPService::optimisticResponse(const GoogleCalendarEventTarget& target,
                                                                const QString& occurrenceKey) const {
  const auto found = responded_.constFind(googleKey(target, occurrenceKey));
  return found == responded_.cend() ? std::nullopt : std::optional<InviteRSVP>(*found);
}

std::optional<InviteRSVP> InviteRSVPService::optimisticResponse(const StoreEvent& occurrence) const {
  if (occurrence.uid.isEmpty()) return std::nullopt;
  const std::optional<QDateTime> start =
      occurrence.start.isValid() ? std::optional<QDateTime>(occurrence.start) : std::nullopt;
  // Uses the same start rule as respond, an invalid start becoming "0"; a different rule would
  // miss the recorded answer.
  const auto found = responded_.constFind(respondedKey(occurrence.uid, start));
  return found == responded_.cend() ? std::nullopt : std::optional<InviteRSVP>(*found);
}

std::optional<GoogleCalendarEventTarget> InviteRSVPService::googleTarget(
    const std::optional<QString>& externalIdentifier, const std::optional<QDateTime>& startDate) const {
  if (!externalIdentifier || externalIdentifier->isEmpty()) return std::nullopt;
  // Read on each call, so a changed domain applies without a restart; a blank value falls back to
  // the default.
  QString domain = preferences_.stringValue(key(kGoogleEventDomainKey)).value_or(QString()).trimmed();
  if (domain.isEmpty()) domain = key(kDefaultGoogleEventDomain);
  QList<GoogleCalendarRemoteEvent> candidates;
  for (const GoogleCalendarRemoteEvent& e : sources_.googleCalendarEvents()) {
    // The target needs a calendar id, and the dereference at the end relies on this filter.
    if (!e.calendarId || e.calendarId->isEmpty()) continue;
    if (e.iCalUID == externalIdentifier || e.id + QLatin1Char('@') + domain == *externalIdentifier)
      candidates.append(e);
  }
  if (candidates.isEmpty()) return std::nullopt;
  const QTimeZone zone = clock_.timeZone();
  qsizetype best = 0;
  double bestDistance = occurrenceDistance(candidates.first(), startDate, zone);
  for (qsizetype i = 1; i < candidates.size(); ++i) {
    const double distance = occurrenceDistance(candidates.at(i), startDate, zone);
    // Strictly less, so the earlier candidate wins a tie, and the first one stays when all
    // distances are infinite.
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  // No start matched. For a series with events on 3 March (accepted) and 10 March (needsAction),
  // asking for 24 March gives the one of 10 March.
  if (std::isinf(bestDistance)) {
    best = 0;
    for (qsizetype i = 0; i < candidates.size(); ++i) {
      if (candidates.at(i).myResponseStatus == QLatin1String("needsAction")) {
        best = i;
        break;
      }
    }
  }
  return GoogleCalendarEventTarget{*candidates.at(best).calendarId, candidates.at(best).id};
}

std::optional<GoogleCalendarEventTarget> InviteRSVPService::googleTarget(const StoreEvent& occurrence) const {
  const std::optional<QDateTime> start =
      occurrence.start.isValid() ? std::optional<QDateTime>(occurrence.start) : std::nullopt;
  return googleTarget(occurrence.uid, start);
}

// Its meta-object compiled here: kelvara-dev links this class without the
// library's other QObjects.
#include "moc_invite_rsvp_service.cpp"
