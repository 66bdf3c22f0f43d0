// The booking links of OpeningsService: publishing, the imported bookings
// and the list the screens show.
#include <QCoroFuture>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

#include "data/quest_store.h"
#include "platform/preferences/stored_value.h"
#include "platform/threads/worker_pool.h"
#include "rules/core/calendar_time.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/core/numeric.h"
#include "services/backend/backend_channel.h"
#include "services/openings/openings_service.h"

namespace {

// Every event blocks at least this long, one without an end included.
constexpr qint64 kShortestBusySeconds = 60;

BackendPath openingsPath() { return BackendPath(u"api/openings"); }

// The link's own bookings: its identifier is one segment, whatever it holds.
BackendPath bookingsPath(const QString& openingID) {
  // An opening "abc" gives api/openings/abc/bookings. Both the fetch and the status update use
  // this path.
  return openingsPath().identifier(openingID).fixed(u"bookings");
}

// "Réservé via Openings.", then the contact line and the guest's note when
// they are not empty, each on its own line, as the guest wrote them.
QString bookingNotes(const BookingDTO& booking) {
  // A guest with a note but no email gets two lines: the fixed sentence, then the note.
  QString notes = Loc::text("Réservé via Openings.");
  if (!booking.email.isEmpty()) notes += u'\n' + Format::format(Loc::text("Contact : %@"), {booking.email});
  if (!booking.note.isEmpty()) notes += u'\n' + booking.note;
  return notes;
}

// Nobody waits for the task: its failure goes nowhere.
QCoro::Task<> dropFailure(QCoro::Task<> task) {
  // The await has to sit inside the try: the task may fail long after the caller has gone on, and
  // its exception surfaces only here.
  try {
    co_await task;
  } catch (...) {
  }
}

}  // namespace

// --- Stored state ---

QList<PublishedOpening> OpeningsService::published() {
  // A missing value is simply an empty list. A value of the wrong type and bytes that fail to
  // decode both fall through to keepUnreadable, and the caller gets an empty list as well.
  const QString key = QLatin1String(kPublishedPreference);
  const std::optional<QVariant> raw = preferences_.value(key);
  if (!raw) return {};
  if (const auto bytes = preferences_.dataValue(key)) {
    try {
      return PublishedOpenings::decode(*bytes);
    } catch (const DecodingError&) {
    }
  }
  keepUnreadable(key, *raw);
  return {};
}

// Overwrites the whole stored list. Callers go through published() first, which also puts an
// unreadable value aside before it is replaced here.
void OpeningsService::setPublished(const QList<PublishedOpening>& openings) {
  preferences_.set(QLatin1String(kPublishedPreference), PublishedOpenings::encode(openings));
}

QSet<QString> OpeningsService::imported() {
  const QString key = QLatin1String(kImportedPreference);
  const std::optional<QVariant> raw = preferences_.value(key);
  if (!raw) return {};
  // Turning the list into a set drops order and duplicates; setImported restores a fixed order
  // when writing.
  if (const auto ids = preferences_.stringListValue(key)) return QSet<QString>(ids->begin(), ids->end());
  keepUnreadable(key, *raw);
  return {};
}

void OpeningsService::setImported(const QSet<QString>& ids) {
  QStringList sorted(ids.begin(), ids.end());
  std::sort(sorted.begin(), sorted.end());  // the same set always writes the same file
  preferences_.set(QLatin1String(kImportedPreference), sorted);
}

void OpeningsService::keepUnreadable(const QString& key, const QVariant& raw) {
  const QString aside = key + QStringLiteral(".unreadable");
  const std::optional<QVariant> kept = preferences_.value(aside);
  // published() and imported() run again on each refresh or import, so without this comparison the
  // same bad value would be reported every time. A different bad value replaces the one kept
  // before.
  if (kept && StoredValue::equal(*kept, raw)) return;
  preferences_.set(aside, raw);
  lastProblem_ = Format::format(Loc::text("Valeur illisible de « %@ » gardée sous « %@ »."), {key, aside});
  emit problemReported(lastProblem_);
}

// --- The backend ---

QCoro::Task<QByteArray> OpeningsService::sendBookingCall(BackendAuth auth, BackendRequest request) {
  // Set here for all booking calls, replacing whatever the caller left in the request.
  request.timeout = BackendTimeout::account;
  HttpRequest http = BackendChannel::httpRequest(request, auth);
  const HttpAnswer answer = co_await transport_.send(std::move(http));
  if (answer.status != 200) throw OpeningsError(Err::server);
  co_return answer.body;
}

QCoro::Task<QList<BookingDTO>> OpeningsService::fetchBookings(BackendAuth auth, QString openingID) {
  BackendRequest request;
  request.path = bookingsPath(openingID);
  // Errors from the call or from decoding pass to the caller, which decides: importRun skips the
  // link, refreshBookingRequests gives up the whole refresh.
  QCoro::Task<QByteArray> call = sendBookingCall(std::move(auth), std::move(request));
  const QByteArray body = co_await call;
  co_return BookingDTOs::decodeAnswer(body);
}

QCoro::Task<> OpeningsService::updateBookingStatus(BackendAuth auth, QString openingID, QString bookingID,
                                                   QString status) {
  BackendRequest request;
  request.method = "PATCH";
  request.path = bookingsPath(openingID);
  // The path names only the opening, so the booking is identified in the body. The answer's
  // content is dropped; a status other than 200 still throws from sendBookingCall.
  request.json = QJsonObject{{QStringLiteral("bookingId"), bookingID}, {QStringLiteral("status"), status}};
  QCoro::Task<QByteArray> call = sendBookingCall(std::move(auth), std::move(request));
  co_await call;
}

void OpeningsService::reportImported(BackendAuth auth, QString openingID, QString bookingID) {
  // The arguments are owned values moved into the coroutine, because it may go on after this
  // function has returned and the caller's loop has moved to another booking.
  dropFailure(updateBookingStatus(std::move(auth), std::move(openingID), std::move(bookingID),
                                  QLatin1String(BookingRequests::kImported)));
}

// --- Publishing ---

QCoro::Task<QUrl> OpeningsService::publish(QString title, qint64 durationMin, QString approval,
                                           AvailabilityConfig config) {
  // This check and the access check come before backendAuth(), since that call may already send a
  // registration.
  if (!BackendSettings::usableRoot(baseURL_)) throw OpeningsError(Err::notConfigured);
  // Never asked here: publishing works with the access the user gave.
  if (calendars_.access() != CalendarAccess::granted) throw OpeningsError(Err::calendarAccess);
  QCoro::Task<BackendAuth> registering = backendAuth();
  const BackendAuth auth = co_await registering;

  QCoro::Task<QList<DateInterval>> reading = busyIntervals(clock_.now(), config.horizonDays);
  const QList<DateInterval> busy = co_await reading;
  // The clock is read again after the calendar read, so a slow read does not leave openSlots
  // working from an outdated present.
  const QList<DateInterval> free =
      Availability::openSlots(busy, Instant::fromDateTime(clock_.now()), config, clock_.timeZone());
  if (free.isEmpty()) throw OpeningsError(Err::noSlots);

  QJsonArray starts;
  // Only the start of each slot is sent, in UTC: 09:00 in a zone two hours ahead goes out as
  // 07:00. The length travels once, as durationMin.
  for (const DateInterval& slot : free)
    starts.append(CalendarTime::formatIso8601(slot.start.toDateTime(), QTimeZone::utc()));
  BackendRequest request;
  request.method = "POST";
  request.path = openingsPath();
  request.json = QJsonObject{{QStringLiteral("title"), title},
                             {QStringLiteral("durationMin"), durationMin},
                             {QStringLiteral("approval"), approval},
                             {QStringLiteral("conference"), QJsonValue::Null},
                             {QStringLiteral("slots"), starts}};
  QCoro::Task<QByteArray> call = sendBookingCall(auth, std::move(request));
  const QByteArray body = co_await call;

  const QJsonDocument document = QJsonDocument::fromJson(body);
  const QJsonObject answer = document.object();
  const QJsonValue id = answer.value(QLatin1String("id"));
  const QJsonValue url = answer.value(QLatin1String("url"));
  if (!document.isObject() || !id.isString() || !url.isString()) throw OpeningsError(Err::server);
  // Strict parsing refuses a malformed address that the default tolerant mode would try to repair.
  const QUrl link(url.toString(), QUrl::StrictMode);
  if (link.isEmpty() || !link.isValid()) throw OpeningsError(Err::server);

  // Read after the last wait, with no suspension before the write, so a link added by another
  // publish() in the meantime is not lost.
  QList<PublishedOpening> openings = published();
  openings.append({id.toString(), title, durationMin});
  setPublished(openings);
  co_return link;
}

QCoro::Task<QList<DateInterval>> OpeningsService::busyIntervals(QDateTime now, qint64 horizonDays) {
  const QDateTime end = CalendarTime::addingDays(now, horizonDays, clock_.timeZone());
  if (!end.isValid()) co_return QList<DateInterval>();
  EventStore* store = &calendars_;
  // Not read when the calendars go first: nothing is then offered as free.
  QFuture<std::optional<QList<DateInterval>>> reading =
      WorkerPool::runInside(calendars_.gate(), std::nullopt, [store, now, end] {
        // The worker gets the store pointer and copies of the two times, and touches no member of
        // the service.
        QList<DateInterval> busy;
        // Everything the calendars hold counts: all-day, free and declined events too.
        for (const StoreEvent& event : store->events(now, end)) {
          if (!event.start.isValid()) continue;
          // An event from 10:00 to 10:00, or without an end, blocks until 10:01; one ending at
          // 10:30 keeps its end. Taking the later time also covers an end that lies before the
          // start.
          const QDateTime shortest = event.start.addSecs(kShortestBusySeconds);
          const QDateTime stop = event.end.isValid() ? std::max(event.end, shortest) : shortest;
          busy.append({Instant::fromDateTime(event.start), Instant::fromDateTime(stop)});
        }
        return std::optional(busy);
      });
  const std::optional<QList<DateInterval>> busy = co_await reading;
  // Null means the read did not run, which differs from an empty list: that one would mean the
  // user has no events at all.
  if (!busy) throw OpeningsError(Err::calendarAccess);
  co_return *busy;
}

// --- Import ---

QCoro::Task<bool> OpeningsService::createEvent(QString title, QDateTime start, qint64 durationMin,
                                               BookingDTO attendee) {
  // A duration of 30 gives 1800 seconds; zero or a negative one counts as one minute. On overflow
  // the booking is reported as not saved, and importRun moves on.
  const std::optional<qint64> seconds = Numeric::checkedMul(std::max<qint64>(durationMin, 1), 60);
  if (!seconds) co_return false;
  StoreEvent event;
  event.title = title;
  event.start = start.toUTC();
  event.end = event.start.addSecs(*seconds);
  event.timeZone = clock_.timeZone();
  event.notes = bookingNotes(attendee);
  EventStore* store = &calendars_;
  // The default calendar of new events, as quick add and the form take it.
  const std::optional<QString> preferred = preferences_.stringValue(QuestStore::defaultCalendarKey);
  // Not saved when the calendars go first: the booking is imported by a later run.
  QFuture<bool> saving = WorkerPool::runInside(calendars_.gate(), false, [store, event, preferred]() mutable {
    // Chosen on the worker because listing the calendars uses the store. The preference was read
    // before the hand-over, so the worker needs no access to preferences_. Without a writable
    // calendar nothing is saved.
    const std::optional<StoreCalendar> calendar =
        QuestStore::defaultAmong(preferred, QuestStore::writableCalendars(*store));
    if (!calendar) return false;
    event.calendarId = calendar->id;
    // Any failure to save becomes false, so one bad booking does not end the import run.
    try {
      store->save(event, EventSpan::thisEvent);
      return true;
    } catch (...) {
      return false;
    }
  });
  const bool saved = co_await saving;
  co_return saved;
}

QCoro::Task<int> OpeningsService::pollAndImport() {
  // Joining before the first wait fixes this call's place in the line. importRun reads the
  // imported ids only after the previous run has finished, and so sees what that run added.
  LoadChain::Turn turn = importLine_.join();
  co_await turn.previous();
  QCoro::Task<int> run = importRun();
  const int count = co_await run;
  co_return count;
}

QCoro::Task<int> OpeningsService::importRun() {
  const std::optional<QUrl> root = BackendSettings::usableRoot(baseURL_);
  if (!root) co_return 0;
  // Asks for the key directly instead of through backendAuth(), so that polling never triggers a
  // registration.
  QCoro::Task<QString> reading = apiKey(*root);
  const QString key = co_await reading;
  if (key.isEmpty()) co_return 0;
  const BackendAuth auth{*root, key};

  QSet<QString> done = imported();
  int count = 0;
  for (const PublishedOpening& link : published()) {
    QList<BookingDTO> bookings;
    try {
      QCoro::Task<QList<BookingDTO>> fetch = fetchBookings(auth, link.id);
      bookings = co_await fetch;
    } catch (...) {
      continue;  // this link now; the others still
    }
    for (const BookingDTO& booking : bookings) {
      // The set holds booking ids, whichever link they came from. Pending and declined bookings
      // are passed over without being marked, so one confirmed later is still picked up.
      if (booking.status != QLatin1String(BookingRequests::kConfirmed) || done.contains(booking.id)) continue;
      const std::optional<QDateTime> start = CalendarTime::parseIso8601(booking.slot);
      // Not marked either: a slot time that cannot be parsed is looked at again in the next run.
      if (!start) continue;
      QCoro::Task<bool> saving =
          createEvent(link.title + QStringLiteral(" — ") + booking.name, *start, link.durationMin, booking);
      if (!co_await saving) continue;  // tried again by a later run
      // Marked before anything else happens, so that a stop from here on
      // never brings the same booking in twice.
      done.insert(booking.id);
      setImported(done);
      ++count;
      // Comes after the id is stored. If this report fails, the backend may go on listing the
      // booking as confirmed, but the stored id keeps it from being imported again.
      reportImported(auth, link.id, booking.id);
    }
  }
  // Writes even when nothing was imported, so an unreadable value, already set aside by
  // imported(), is replaced by a readable list.
  setImported(done);
  co_return count;
}

// --- Requests ---

void OpeningsService::setBookingRequests(const QList<BookingRequest>& requests) {
  // An equal list emits nothing, which spares the screens a needless update. The two setters below
  // follow the same rule.
  if (bookingRequests_ == requests) return;
  bookingRequests_ = requests;
  emit bookingRequestsChanged();
}

void OpeningsService::setRefreshing(bool refreshing) {
  if (isRefreshingBookings_ == refreshing) return;
  isRefreshingBookings_ = refreshing;
  emit isRefreshingBookingsChanged();
}

void OpeningsService::setBookingsError(const std::optional<QString>& error) {
  if (bookingsError_ == error) return;
  bookingsError_ = error;
  emit bookingsErrorChanged();
}

QCoro::Task<> OpeningsService::refreshBookingRequests() {
  // Without a usable root there is no account to ask, so the list is emptied and no error is
  // shown.
  if (!BackendSettings::usableRoot(baseURL_)) {
    setBookingRequests({});
    setBookingsError(std::nullopt);
    co_return;
  }
  setRefreshing(true);
  setBookingsError(std::nullopt);
  QList<BookingRequest> gathered;
  bool failed = false;
  try {
    QCoro::Task<BackendAuth> registering = backendAuth();
    const BackendAuth auth = co_await registering;
    // One failing link throws out of the loop and fails the whole refresh, unlike importRun: a
    // partial list would look as if bookings had vanished.
    for (const PublishedOpening& link : published()) {
      QCoro::Task<QList<BookingDTO>> fetch = fetchBookings(auth, link.id);
      const QList<BookingDTO> bookings = co_await fetch;
      for (const BookingDTO& booking : bookings) gathered.append(BookingRequest::of(link, booking));
    }
  } catch (...) {
    failed = true;
  }
  if (failed) {
    // What was gathered goes; the list shown stays.
    setBookingsError(Loc::text("Impossible de récupérer les réservations."));
  } else {
    setBookingRequests(BookingRequests::sorted(gathered));
  }
  // Last, so that a screen reacting to the end of the refresh already finds the new list or the
  // error.
  setRefreshing(false);
}

QCoro::Task<> OpeningsService::answerBooking(BookingRequest request, QString status) {
  QCoro::Task<BackendAuth> registering = backendAuth();
  const BackendAuth auth = co_await registering;
  QCoro::Task<> update = updateBookingStatus(auth, request.openingID, request.id, status);
  co_await update;
}

QCoro::Task<int> OpeningsService::approve(BookingRequest request) {
  // The backend must hold the confirmation first, because the import fetches the bookings anew and
  // takes only confirmed ones. If this step throws, neither import nor refresh runs.
  QCoro::Task<> answer = answerBooking(request, QLatin1String(BookingRequests::kConfirmed));
  co_await answer;
  QCoro::Task<int> importing = pollAndImport();
  // Counts the whole run, so it can exceed one when other confirmed bookings were waiting, and is
  // zero when the event could not be saved.
  const int count = co_await importing;
  QCoro::Task<> refreshing = refreshBookingRequests();
  co_await refreshing;
  co_return count;
}

QCoro::Task<> OpeningsService::decline(BookingRequest request) {
  QCoro::Task<> answer = answerBooking(request, QLatin1String(BookingRequests::kDeclined));
  co_await answer;
  // Reached only once the backend has accepted the answer; the refresh then brings the new status
  // into the list.
  QCoro::Task<> refreshing = refreshBookingRequests();
  co_await refreshing;
}
