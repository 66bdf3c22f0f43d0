// The quest store's reads of the calendars outside the loaded window: the
// agenda of any run of days, the busy days of a month, the events of one
// day, and the request to show a quest on its day.
#include <QCoroFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

#include "data/quest_store.h"
#include "platform/threads/worker_pool.h"
#include "rules/calendar/calendar_event_coordinator.h"
#include "rules/core/calendar_time.h"
#include "rules/core/loc.h"

namespace {

constexpr qsizetype kRun = 256;  // events handled side by side in runs of this many

}  // namespace

QList<DayEvent> QuestStore::reconciled(const QList<DayEvent>& local, const QList<IntegrationPipelineItem>& items,
                                       const QTimeZone& zone) {
  // Without items nothing joins or merges: the files' events as they are.
  if (items.isEmpty()) return local;
  const auto snapshot = CalendarEventCoordinator::reconcile(local, items, zone);
  QList<DayEvent> out;
  out.reserve(snapshot.occurrences.size());
  for (const ResolvedCalendarOccurrence& occurrence : snapshot.occurrences) out.append(occurrence.dayEvent);
  return out;
}

QCoro::Task<bool> QuestStore::readOffMain(std::function<void()> read) {
  LoadChain::Turn turn = loadChain_.join();
  QPointer<QuestStore> self(this);
  co_await turn.previous();
  if (!self) co_return false;
  QFuture<void> reading = WorkerPool::run(std::move(read));
  worker_ = reading;
  co_await reading;
  turn.release();
  co_return !self.isNull();
}

DateInterval QuestStore::agendaRange(const QDateTime& from, qint64 days, const QTimeZone& zone) {
  const QDateTime start = CalendarTime::startOfDay(from, zone);
  QDateTime end = CalendarTime::addingDays(start, days > 1 ? days : 1, zone);
  if (!end.isValid()) end = start;
  return {Instant::fromDateTime(start), Instant::fromDateTime(end)};
}

QuestStore::AgendaFind QuestStore::findAgenda(EventStore& store, const DateInterval& range,
                                              const QSet<QString>& hidden, const QSet<QString>& ownAddresses,
                                              bool readFiles, const QList<IntegrationPipelineItem>& items,
                                              RPGMode mode, const QTimeZone& zone,
                                              const QList<KnownQuests>& known) {
  const QList<DayEvent> local =
      readFiles ? visibleEvents(store, range, hidden, ownAddresses) : QList<DayEvent>();
  AgendaFind out;
  out.events = reconciled(local, items, zone);
  const qsizetype count = out.events.size();
  const QList<QuestEngine::InputSignature> signatures = signaturesOf(out.events, mode, zone);
  // A page of weeks holds thousands of events: those of the loaded window
  // or of the last page are forged already. They are looked up side by side
  // in runs, each event's occurrence key worked out on the way.
  QList<Quest> quests(count);
  Quest* quest = quests.data();
  std::vector<char> forgedBefore(size_t(count), 0);
  out.eventKeys.resize(count);
  QString* key = out.eventKeys.data();
  QList<qsizetype> runs;
  for (qsizetype first = 0; first < count; first += kRun) runs.append(first);
  WorkerPool::blockingMap(runs, [&](qsizetype first) {
    for (qsizetype i = first; i < std::min(count, first + kRun); ++i) {
      const DayEvent& event = out.events.at(i);
      key[i] = occurrenceKey(event.id, event.startDate);
      for (const KnownQuests& page : known) {
        if (const Quest* known = page.find(signatures.at(i))) {
          quest[i] = *known;
          forgedBefore[size_t(i)] = 1;
          break;
        }
      }
    }
  });
  QList<qsizetype> unknown;
  for (qsizetype i = 0; i < count; ++i)
    if (!forgedBefore[size_t(i)]) unknown.append(i);
  const QList<Quest> forged = forgeSideBySide(out.events, &unknown, mode, zone);
  for (qsizetype k = 0; k < unknown.size(); ++k) quest[unknown.at(k)] = forged.at(k);
  // The quests known for the next page, gathered beside the rows.
  QFuture<void> indexing = WorkerPool::run([&] { out.quests.add(quests, signatures); });
  // By start, equal starts in the events' order (an invalid start, as
  // QDateTime orders it, before every valid one), sorted on plain numbers.
  QList<QDateTime> dates;
  dates.reserve(count);
  std::vector<std::pair<bool, qint64>> startKeys;
  startKeys.reserve(size_t(count));
  for (const DayEvent& event : std::as_const(out.events)) {
    dates.append(event.startDate.toDateTime());
    const QDateTime& date = dates.last();
    startKeys.emplace_back(date.isValid(), date.isValid() ? date.toMSecsSinceEpoch() : 0);
  }
  std::vector<qsizetype> order(size_t(count), 0);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](qsizetype a, qsizetype b) { return startKeys[size_t(a)] < startKeys[size_t(b)]; });
  out.items.reserve(count);
  for (const qsizetype i : order) {
    const DayEvent& event = out.events.at(i);
    out.items.append({quests.at(i).id, quests.at(i), dates.at(i), event.allDay, event.location.toOptional(),
                      event.endDate.toDateTime()});
  }
  indexing.waitForFinished();
  return out;
}

QCoro::Task<QList<QuestStore::AgendaItem>> QuestStore::agenda(QDateTime from, qint64 days) {
  const QTimeZone zone = clock_.timeZone();
  const DateInterval range = agendaRange(from, days, zone);
  EventStore* store = &calendarStore_;
  const QSet<QString> hidden = hiddenCalendarIDs_;
  const QSet<QString> own = ownAddresses();
  const bool readFiles = calendarAccess() == CalendarAccess::granted;
  const QList<IntegrationPipelineItem> items = integrations_.calendarItems(range, hidden);
  const RPGMode mode = syncedMode();
  const std::optional<QString> language = Loc::currentLanguage();
  // The page before is handed over whole: the worker lets go of its
  // thousands of quests there, not this thread.
  QList<KnownQuests> known{questCache_, std::exchange(agendaQuests_, {})};
  auto found = std::make_shared<AgendaFind>();
  QCoro::Task<bool> reading = readOffMain([=, known = std::move(known)] {
    Loc::LanguageScope scope(language);
    *found = findAgenda(*store, range, hidden, own, readFiles, items, mode, zone, known);
  });
  if (!co_await reading) co_return {};
  agendaQuests_ = std::move(found->quests);
  for (qsizetype i = 0; i < found->events.size(); ++i)
    putRawEvent(found->eventKeys.at(i), std::move(found->events[i]));
  co_return found->items;
}

QCoro::Task<QSet<QDate>> QuestStore::peekBusyDays(QDateTime inMonthOf) {
  const QTimeZone zone = clock_.timeZone();
  const QDate day = CalendarTime::localDate(inMonthOf, zone);
  const QDate first(day.year(), day.month(), 1);
  const QDate next = first.addMonths(1);
  if (!first.isValid() || !next.isValid()) co_return {};
  const DateInterval month{Instant::fromDateTime(CalendarTime::startOfDay(first, zone)),
                           Instant::fromDateTime(CalendarTime::startOfDay(next, zone))};
  QSet<QDate> busy;
  const auto mark = [&](const QList<DayEvent>& events) {
    for (const DayEvent& event : events)
      busy.insert(CalendarTime::localDate(event.startDate.toDateTime(), zone));
  };
  const DayEvents pipeline = integrationCalendarEvents(month);
  mark(pipeline.timed);
  mark(pipeline.allDay);
  EventStore* store = &calendarStore_;
  const QSet<QString> hidden = hiddenCalendarIDs_;
  const QSet<QString> own = ownAddresses();
  const bool readFiles = calendarAccess() == CalendarAccess::granted;
  // A duplicate marks the day its original marks: none is weeded out.
  auto fetched = std::make_shared<QList<DayEvent>>();
  QCoro::Task<bool> reading = readOffMain([=] {
    if (readFiles) *fetched = visibleEvents(*store, month, hidden, own);
  });
  if (!co_await reading) co_return {};
  mark(*fetched);
  co_return busy;
}

QCoro::Task<QList<DayEvent>> QuestStore::peekDayEvents(QDateTime on) {
  const QTimeZone zone = clock_.timeZone();
  const QDateTime start = CalendarTime::startOfDay(on, zone);
  const QDateTime end = CalendarTime::addingDays(start, 1, zone);
  if (!start.isValid() || !end.isValid()) co_return {};
  const DateInterval day{Instant::fromDateTime(start), Instant::fromDateTime(end)};
  const QList<IntegrationPipelineItem> items = integrations_.calendarItems(day, hiddenCalendarIDs_);

  EventStore* store = &calendarStore_;
  const QSet<QString> hidden = hiddenCalendarIDs_;
  const QSet<QString> own = ownAddresses();
  const bool readFiles = calendarAccess() == CalendarAccess::granted;
  auto timed = std::make_shared<QList<DayEvent>>();
  QCoro::Task<bool> reading = readOffMain([=] {
    if (readFiles) *timed = fetchDayEvents(*store, day, hidden, own).timed;
  });
  if (!co_await reading) co_return {};
  QList<DayEvent> events = reconciled(*timed, items, zone);
  events.removeIf([](const DayEvent& e) { return e.allDay; });
  std::stable_sort(events.begin(), events.end(),
                   [](const DayEvent& a, const DayEvent& b) { return a.startDate < b.startDate; });
  co_return events;
}

void QuestStore::openInCalendar(const Quest& quest) {
  const std::optional<StoreEvent> event = occurrenceEvent(quest);
  const QDateTime start = event && event->start.isValid() ? event->start : quest.startDate.toDateTime();
  emit openInCalendarRequested(start, quest);
}
