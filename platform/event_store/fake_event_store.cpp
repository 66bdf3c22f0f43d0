/*
 * Keeps calendars, occurrences and reminders in plain lists that tests fill and the store's reads
 * filter. One mutex guards these lists and the counters here, since reads may run on workers while
 * a test changes the data. A write first records itself, then throws the prepared failure if there
 * is one, and only then touches the lists. Reads of events and of reminders can be held
 * separately, though both wait on the same condition.
 */
#include "platform/event_store/fake_event_store.h"

#include <QMutexLocker>
#include <algorithm>

void FakeEventStore::setAccess(CalendarAccess access) {
  QMutexLocker lock(&mutex_);
  access_ = access;
}

void FakeEventStore::setAccessAnswer(bool grantsWhenAsked) {
  QMutexLocker lock(&mutex_);
  grantsWhenAsked_ = grantsWhenAsked;
}

void FakeEventStore::setCalendars(const QList<StoreCalendar>& calendars) {
  QMutexLocker lock(&mutex_);
  calendars_ = calendars;
}

void FakeEventStore::setEvents(const QList<StoreEvent>& occurrences) {
  QMutexLocker lock(&mutex_);
  events_ = occurrences;
}

void FakeEventStore::setReminders(const QList<StoreReminder>& reminders) {
  QMutexLocker lock(&mutex_);
  reminders_ = reminders;
}

void FakeEventStore::failNextWrite(EventStoreError error) {
  QMutexLocker lock(&mutex_);
  failure_ = std::move(error);
}

QList<FakeEventStore::Write> FakeEventStore::writes() const {
  QMutexLocker lock(&mutex_);
  return writes_;
}

int FakeEventStore::resetCount() const {
  QMutexLocker lock(&mutex_);
  return resets_;
}

int FakeEventStore::accessRequests() const {
  QMutexLocker lock(&mutex_);
  return accessRequests_;
}

QList<StoreEvent> FakeEventStore::allEvents() const {
  QMutexLocker lock(&mutex_);
  return events_;
}

CalendarAccess FakeEventStore::access() const {
  QMutexLocker lock(&mutex_);
  return access_;
}

bool FakeEventStore::requestFullAccess() {
  QMutexLocker lock(&mutex_);
  ++accessRequests_;
  // Asking decides only an undetermined access; one already granted or denied stays as it is,
  // though the request is still counted.
  if (access_ == CalendarAccess::notDetermined) {
    access_ = grantsWhenAsked_ ? CalendarAccess::granted : CalendarAccess::denied;
  }
  return access_ == CalendarAccess::granted;
}

QList<StoreCalendar> FakeEventStore::calendars(CalendarEntityType type) const {
  QMutexLocker lock(&mutex_);
  if (access_ != CalendarAccess::granted) return {};
  QList<StoreCalendar> out;
  for (const StoreCalendar& c : calendars_) {
    if (type == CalendarEntityType::event ? c.allowsEvents : c.allowsReminders) out.append(c);
  }
  return out;
}

FakeEventStore::~FakeEventStore() {
  releaseReads();
  releaseReminderReads();
  closeGate();
}

void FakeEventStore::holdReads() {
  QMutexLocker lock(&mutex_);
  readsHeld_ = true;
}

void FakeEventStore::releaseReads() {
  QMutexLocker lock(&mutex_);
  readsHeld_ = false;
  readsReleased_.wakeAll();
}

void FakeEventStore::holdReminderReads() {
  QMutexLocker lock(&mutex_);
  reminderReadsHeld_ = true;
}

void FakeEventStore::releaseReminderReads() {
  QMutexLocker lock(&mutex_);
  reminderReadsHeld_ = false;
  readsReleased_.wakeAll();
}

QList<StoreEvent> FakeEventStore::events(
    const QDateTime& start, const QDateTime& end, const std::optional<QStringList>& calendarIds,
    const std::atomic<bool>* /*cancelled: a held list answers at once*/) {
  // Waiting gives the mutex up, so the setters and releaseReads can run meanwhile, and access and
  // events are looked at only afterwards. The flag is tested in a loop because
  // releaseReminderReads wakes the same condition.
  QMutexLocker lock(&mutex_);
  while (readsHeld_) readsReleased_.wait(&mutex_);
  if (access_ != CalendarAccess::granted) return {};
  QList<StoreEvent> out;
  for (const StoreEvent& e : events_) {
    if (calendarIds && !calendarIds->contains(e.calendarId)) continue;
    // The window is half-open. For 09:00 to 10:00, an event from 08:30 to 09:30 is inside, while
    // one from 08:00 to 09:00 is not. An event without duration needs its own test: at 09:00 its
    // end is not after the window's start, so the overlap test would lose it; at 10:00 it is
    // outside.
    const bool inside =
        e.end > e.start ? (e.start < end && e.end > start) : (e.start >= start && e.start < end);
    if (inside) out.append(e);
  }
  // A stable sort keeps occurrences with equal starts in the order they were given, so results are
  // repeatable.
  std::stable_sort(out.begin(), out.end(),
                   [](const StoreEvent& a, const StoreEvent& b) { return a.start < b.start; });
  return out;
}

std::optional<StoreEvent> FakeEventStore::event(const QString& identifier) {
  QMutexLocker lock(&mutex_);
  std::optional<StoreEvent> first;
  for (const StoreEvent& e : events_) {
    // The earliest occurrence date wins whatever the order of the list; on a tie the one found
    // first stays.
    if (e.identifier == identifier && (!first || e.occurrenceDate < first->occurrenceDate)) first = e;
  }
  return first;
}

std::optional<StoreEvent> FakeEventStore::occurrence(const QString& identifier,
                                                     const QDateTime& occurrenceDate) {
  QMutexLocker lock(&mutex_);
  for (const StoreEvent& e : events_) {
    if (e.identifier == identifier && e.occurrenceDate == occurrenceDate) return e;
  }
  return std::nullopt;
}

// Called with mutex_ already held, so it must not lock again: the mutex is not recursive. The
// error is copied before the reset, which destroys the stored one, and the reset makes the failure
// hit a single write.
void FakeEventStore::throwIfFailing() {
  if (!failure_) return;
  const EventStoreError error = *failure_;
  failure_.reset();
  throw error;
}

QString FakeEventStore::save(const StoreEvent& event, EventSpan span) {
  QMutexLocker lock(&mutex_);
  // Recorded before the failure check, so writes() lists refused saves too.
  writes_.append({Write::Kind::save, event, span, {}});
  throwIfFailing();
  StoreEvent saved = event;
  if (saved.identifier.isEmpty()) {
    // The counter is raised before use, so the first new event is "fake/1". Its start becomes its
    // occurrence date, by which occurrence(), remove() and later saves find it again.
    saved.identifier = QStringLiteral("fake/%1").arg(++created_);
    saved.occurrenceDate = saved.start;
    events_.append(saved);
    return saved.identifier;
  }
  for (StoreEvent& e : events_) {
    if (e.identifier != saved.identifier || e.occurrenceDate != saved.occurrenceDate) continue;
    // A rule written anew leaves the text of the old one behind, as a file would.
    const bool ruleWritten = e.recurrence != saved.recurrence;
    // The rules had to be compared before this assignment, which overwrites the old one.
    e = saved;
    if (ruleWritten) e.ruleText.clear();
  }
  return saved.identifier;
}

void FakeEventStore::remove(const StoreEvent& event, EventSpan span) {
  QMutexLocker lock(&mutex_);
  writes_.append({Write::Kind::remove, event, span, {}});
  throwIfFailing();
  // With occurrences on the 1st, 8th and 15th, removing the 8th with futureEvents drops the 8th
  // and 15th; with thisEvent only the 8th goes. Dates are compared by original occurrence, not by
  // a moved start.
  const qsizetype removed = events_.removeIf([&](const StoreEvent& e) {
    if (e.identifier != event.identifier) return false;
    return span == EventSpan::futureEvents ? e.occurrenceDate >= event.occurrenceDate
                                           : e.occurrenceDate == event.occurrenceDate;
  });
  if (removed == 0) throw EventStoreError(EventStoreError::Kind::notFound, QStringLiteral("not found"));
}

void FakeEventStore::rejoinSeries(const StoreEvent& occurrence) {
  QMutexLocker lock(&mutex_);
  writes_.append({Write::Kind::rejoinSeries, occurrence, EventSpan::thisEvent, {}});
  throwIfFailing();
  for (StoreEvent& e : events_) {
    if (e.identifier != occurrence.identifier || e.occurrenceDate != occurrence.occurrenceDate || !e.detached)
      continue;
    // The length is taken before the start moves. An occurrence due at 10:00 but moved to 14:00
    // until 15:30 keeps its 5400 seconds and ends up at 10:00 to 11:30.
    const qint64 length = e.start.secsTo(e.end);
    e.start = *e.occurrenceDate;
    e.end = e.start.addSecs(length);
    e.detached = false;
  }
}

QList<StoreReminder> FakeEventStore::reminders(bool includeCompleted, qsizetype* unreadFiles) {
  QMutexLocker lock(&mutex_);
  while (reminderReadsHeld_) readsReleased_.wait(&mutex_);
  // Written before the access check, so that a caller refused access reads 0 and not whatever its
  // variable held.
  if (unreadFiles) *unreadFiles = 0;
  if (access_ != CalendarAccess::granted) return {};
  if (unreadFiles) *unreadFiles = unreadFiles_;
  QList<StoreReminder> out;
  for (const StoreReminder& r : reminders_) {
    if (includeCompleted || !r.completed) out.append(r);
  }
  return out;
}

void FakeEventStore::completeReminder(const QString& identifier, const QDateTime& completedAt) {
  QMutexLocker lock(&mutex_);
  writes_.append({Write::Kind::completeReminder, {}, EventSpan::thisEvent, identifier});
  throwIfFailing();
  for (StoreReminder& r : reminders_) {
    if (r.identifier != identifier) continue;
    r.completed = true;
    r.completedAt = completedAt;
    return;
  }
  // Reached only when no reminder has the identifier, as the loop returns at the first match.
  throw EventStoreError(EventStoreError::Kind::notFound, QStringLiteral("not found"));
}

void FakeEventStore::reset() {
  QMutexLocker lock(&mutex_);
  ++resets_;
}
