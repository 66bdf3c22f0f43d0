// The quest store's reads of the calendars outside the loaded window: the
// agenda of any run of days, the busy days of a month, the events of one
// day, and the request to show a quest on its day.
#include <QCoroFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

#include "data/quest_store.h"
#include "rules/calendar/calendar_event_coordinator.h"
#include "rules/core/calendar_time.h"
#include "rules/core/loc.h"

namespace {

QList<DayEvent> reconciled(const QList<DayEvent>& local, const QList<IntegrationPipelineItem>& items,
                           const QTimeZone& zone) {
  const auto snapshot = CalendarEventCoordinator::reconcile(local, items, zone);
  QList<DayEvent> out;
  out.reserve(snapshot.occurrences.size());
  for (const ResolvedCalendarOccurrence& occurrence : snapshot.occurrences) out.append(occurrence.dayEvent);
  return out;
}

}  // namespace

QCoro::Task<bool> QuestStore::readOffMain(std::function<void()> read) {
  LoadChain::Turn turn = loadChain_.join();
  QPointer<QuestStore> self(this);
  co_await turn.previous();
  if (!self) co_return false;
  QFuture<void> reading = QtConcurrent::run(std::move(read));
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
                                              const QList<ForgedQuests>& known) {
  const QList<DayEvent> local =
      readFiles ? visibleEvents(store, range, hidden, ownAddresses) : QList<DayEvent>();
  AgendaFind out;
  out.events = reconciled(local, items, zone);
  // A page of weeks holds thousands of events: those of the loaded window
  // or of the last page are forged already.
  const QList<QuestEngine::InputSignature> signatures = signaturesOf(out.events, mode, zone);
  QList<Quest> quests(out.events.size());
  QList<qsizetype> unknown;
  for (qsizetype i = 0; i < out.events.size(); ++i) {
    const auto forgedBefore = [&]() -> const Quest* {
      for (const ForgedQuests& quests : known)
        if (const auto it = quests.constFind(signatures.at(i)); it != quests.cend()) return &*it;
      return nullptr;
    }();
    if (forgedBefore) {
      quests[i] = *forgedBefore;
    } else {
      unknown.append(i);
    }
  }
  const QList<Quest> forged = forgeSideBySide(out.events, &unknown, mode, zone);
  for (qsizetype k = 0; k < unknown.size(); ++k) quests[unknown.at(k)] = forged.at(k);
  out.quests.reserve(quests.size());
  for (qsizetype i = 0; i < quests.size(); ++i) out.quests.insert(signatures.at(i), quests.at(i));
  out.items.reserve(out.events.size());
  for (qsizetype i = 0; i < out.events.size(); ++i) {
    const DayEvent& event = out.events.at(i);
    out.items.append(
        {quests.at(i).id, quests.at(i), event.startDate.toDateTime(), event.allDay, event.location});
  }
  std::stable_sort(out.items.begin(), out.items.end(),
                   [](const AgendaItem& a, const AgendaItem& b) { return a.date < b.date; });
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
  const QList<ForgedQuests> known{questCache_, agendaQuests_};
  auto found = std::make_shared<AgendaFind>();
  QCoro::Task<bool> reading = readOffMain([=] {
    Loc::LanguageScope scope(language);
    *found = findAgenda(*store, range, hidden, own, readFiles, items, mode, zone, known);
  });
  if (!co_await reading) co_return {};
  agendaQuests_ = std::move(found->quests);
  for (const DayEvent& event : found->events) putRawEvent(event);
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
