#include <QCoroFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <functional>
#include <numeric>
#include <utility>
#include <vector>

#include "data/quest_notification_plan.h"
#include "data/quest_store.h"
#include "data/quest_text_pool.h"
#include "data/rpg_reminder_store.h"
#include "data/window_values.h"
#include "platform/memory/free_memory.h"
#include "platform/threads/worker_pool.h"
#include "rules/calendar/event_alarm.h"
#include "rules/calendar/meeting_detector.h"
#include "rules/core/calendar_time.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

namespace {

// How far ahead the notifications of the coming quests are planned.
constexpr qint64 kNotificationDays = 7;

QString windowLabel() { return Loc::string("questStore.calendar", "Calendrier"); }

QuestStore::DayEvents splitByAllDay(const QList<DayEvent>& events) {
  QuestStore::DayEvents out;
  for (const DayEvent& e : events) (e.allDay ? out.allDay : out.timed).append(e);
  return out;
}

bool sameQuests(const QList<Quest>& a, const QList<Quest>& b) {
  return a.isSharedWith(b) || std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), WindowValues::sameQuest);
}

bool sameEvents(const EventTable& a, const EventTable& b) {
  if (a.isSharedWith(b)) return true;
  if (a.size() != b.size()) return false;
  for (auto it = a.cbegin(); it != a.cend(); ++it) {
    const auto other = b.constFind(it.key());
    if (other == b.cend() || !WindowValues::sameEvent(*it, *other)) return false;
  }
  return true;
}

// The result of finished work, moved out of its future (whose copies would
// otherwise share it, the last one freeing it wherever it goes).
template <typename T>
T taken(QFuture<T>& future) {
  return future.isValid() && future.resultCount() > 0 ? future.takeResult() : T{};
}

// How many of `count` records a run of work side by side takes: a
// window's thousands in runs of 256, a first week's few hundred in shorter
// ones, so that they too are spread over every core.
qsizetype runSizeFor(qsizetype count) {
  constexpr qsizetype kRun = 256;
  const qsizetype threads = std::max(1, WorkerPool::instance()->maxThreadCount());
  return std::clamp<qsizetype>(count / (2 * threads) + 1, 32, kRun);
}

// Calls `piece(n)` for every n below `count`, side by side in runs of a few
// hundred, each in the calling thread's language: a window holds tens of
// thousands of events, and each one's signature or key is its own work.
void windowSideBySide(qsizetype count, const std::function<void(qsizetype)>& piece) {
  const qsizetype run = runSizeFor(count);
  const std::optional<QString> language = Loc::currentLanguage();
  QList<qsizetype> runs;
  for (qsizetype first = 0; first < count; first += run) runs.append(first);
  WorkerPool::blockingMap(runs, [&](qsizetype first) {
    Loc::LanguageScope scope(language);
    for (qsizetype n = first; n < std::min(count, first + run); ++n) piece(n);
  });
}

// What the notifications of the coming week are planned from.
struct NotificationInputs {
  QList<Quest> upcoming;
  QHash<QString, QUrl> joinURLs;
  QHash<QString, QList<qint64>> offsetsByQuest;
  QSet<QString> wholeDays;  // the upcoming whole days, by occurrence key
};

// The reminders of an occurrence, in minutes before its start (negative
// after it), as its card tells them: the app's list for the event, else the
// calendar's alarms that minutes before the start say; and the calendar's
// other alarms, whatever the list. None: the notifier's own default.
std::optional<QList<qint64>> remindersOf(const QHash<QString, QList<qint64>>& table, const QString& eventID,
                                         const QList<EventAlarm>& alarms, const DayEvent* event) {
  std::optional<QList<qint64>> out =
      RPGReminderStore::ofEvent(table, eventID, EventAlarms::secondsFromStart(alarms));
  const QList<EventAlarm> beyond = EventAlarms::beyondMinutesBefore(alarms);
  if (beyond.isEmpty() || !event) return out;
  QList<qint64> all = out.value_or(QList<qint64>());
  for (const EventAlarm& a : beyond)
    all.append(EventAlarms::minutesBefore(a, event->startDate.toDateTime(), event->endDate.toDateTime()));
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());
  return all;
}

}  // namespace

QCoro::Task<bool> QuestStore::ensureWindow(QDateTime date, int halfDays, int preloadDays) {
  const QTimeZone zone = clock_.timeZone();
  const QDateTime day = CalendarTime::startOfDay(date, zone);
  QDateTime lower = CalendarTime::addingDays(day, -preloadDays, zone);
  QDateTime upper = CalendarTime::addingDays(day, qint64(preloadDays) + 1, zone);
  if (!lower.isValid()) lower = day;
  if (!upper.isValid()) upper = day;
  if (currentInterval_ && currentInterval_->start <= Instant::fromDateTime(lower) &&
      currentInterval_->end >= Instant::fromDateTime(upper)) {
    co_return false;
  }
  // The week of the date is shown first; the window widens behind it.
  const DateInterval week = weekInterval(day, zone);
  const DateInterval interval = windowAround(day, halfDays, zone);
  co_await load(interval, windowLabel(), week);
  co_return true;
}

DateInterval QuestStore::windowAround(const QDateTime& day, int halfDays, const QTimeZone& zone) {
  return {Instant::fromDateTime(CalendarTime::addingDays(day, -halfDays, zone)),
          Instant::fromDateTime(CalendarTime::addingDays(day, qint64(halfDays) + 1, zone))};
}

QCoro::Task<> QuestStore::loadWindow(QDateTime date, int halfDays) {
  const QTimeZone zone = clock_.timeZone();
  const QDateTime day = CalendarTime::startOfDay(date, zone);
  co_await load(windowAround(day, halfDays, zone), windowLabel());
}

DateInterval QuestStore::weekInterval(const QDateTime& instant, const QTimeZone& zone) {
  const QDate date = CalendarTime::localDate(instant, zone);
  const QDate monday = date.addDays(1 - date.dayOfWeek());
  return {Instant::fromDateTime(CalendarTime::startOfDay(monday, zone)),
          Instant::fromDateTime(CalendarTime::startOfDay(monday.addDays(7), zone))};
}

QCoro::Task<> QuestStore::load(DateInterval interval, QString label) {
  co_await load(interval, label, std::nullopt);
}

QCoro::Task<> QuestStore::load(DateInterval interval, QString label, std::optional<DateInterval> first) {
  LoadChain::Turn turn = loadChain_.join();
  // The window this load replaces goes back to the system once the load is
  // done, not while the interface thread lays the new one out.
  const FreeMemory::Hold quiet;
  const qint64 number = turn.number();
  // A reload of the window the load before reads lets that read end and
  // follows it (it reads the files again only if they changed since, as
  // any load of the window shown does); a page turned meanwhile is shown
  // beside that read.
  const auto before = loads_.constFind(number - 1);
  const bool follows = !first && before != loads_.cend() && before->interval == interval;
  // Asked for again before it is shown whole (the reloads of a start, of a
  // turn to another month), the window shows the page's week first again:
  // its quests stay in view, and a newer load can stop the read of the rest.
  if (first)
    pageWeek_ = first;
  else if (pageWeek_ && interval.contains(*pageWeek_))
    first = pageWeek_;
  loads_.insert(number, AskedLoad{interval, first, follows});
  stopKeepWrites(interval);
  // Any other makes the reads under way useless: they would only be
  // dropped once done, and stop now.
  if (!follows)
    for (const auto& read : std::as_const(windowReads_)) read->store(true);
  QPointer<QuestStore> self(this);
  co_await turn.previous();
  if (!self) co_return;
  // Still waiting when another load was asked for, it would only be done
  // again (the same window, read later) or replaced by that one.
  if (loads_.upperBound(number) == loads_.cend()) co_await performLoad(interval, label, first, number);
  if (self) loads_.remove(number);
}

bool QuestStore::superseded(qint64 turn) const {
  for (auto load = loads_.upperBound(turn); load != loads_.cend(); ++load)
    if (!load->follows) return true;
  return false;
}

void QuestStore::showWeekSoon(const QDateTime& date) {
  using Stage = AskedLoad::Stage;
  const DateInterval week = weekInterval(date, clock_.timeZone());
  // Nothing to do with no load under way, or with only the window shown
  // whole read again.
  if (loads_.isEmpty() || publishedInterval_ == loads_.last().interval) return;
  pageWeek_ = week;
  // The loads still waiting that show a week first show this one.
  bool waiting = false;
  for (AskedLoad& load : loads_) {
    if (load.stage != Stage::waiting) continue;
    if (load.first && load.interval.contains(week)) load.first = week;
    // A reload that follows the read under way runs once the window is in.
    waiting = waiting || !load.follows;
  }
  if (waiting) return;
  // Else the one running shows it: while it reads its own first week, a load
  // of its window with this week first replaces it (its week read is soon
  // done); while it reads or forges the rest, this week is read beside,
  // and the window's read goes on however often the page turns.
  const AskedLoad& running = loads_.first();
  if (!running.interval.contains(week)) return;
  if (running.stage == Stage::firstWeek) {
    if (!running.first || !running.first->contains(week)) load(running.interval, currentLabel_, week);
  } else if (running.stage == Stage::rest || running.stage == Stage::settling) {
    // Turned back to the week shown, the page wants no other.
    if (publishedInterval_ && publishedInterval_->contains(week)) {
      weekBeside_.reset();
      return;
    }
    weekBeside_ = week;
    if (!showingBeside_) showWeeksBeside();
  }
}

QCoro::Task<> QuestStore::reloadCurrentWindow() {
  if (!currentInterval_) co_return;
  co_await load(*currentInterval_, currentLabel_);
}

bool QuestStore::requestAccess() {
  switch (calendarStore_.access()) {
    case CalendarAccess::granted:
      return true;
    case CalendarAccess::notDetermined:
      // With Google Calendar connected the user already sees a calendar:
      // no question about the calendar folder then.
      if (integrations_.isGoogleCalendarConnected()) return false;
      return calendarStore_.requestFullAccess();
    case CalendarAccess::denied:
      return false;
  }
  return false;
}

QList<DayEvent> QuestStore::visibleEvents(EventStore& store, const DateInterval& interval,
                                          const QSet<QString>& hidden, const QSet<QString>& ownAddresses,
                                          qsizetype* crowdedSeries, const std::atomic<bool>* cancelled,
                                          QByteArray* readKeyOut, qsizetype* unreadFiles,
                                          QList<DayEvent>* allDay) {
  ConversionContext context;
  context.ownAddresses = ownAddresses;
  QStringList shown;
  const QList<StoreCalendar> calendars = store.calendars(CalendarEntityType::event);
  for (const StoreCalendar& calendar : calendars) {
    context.calendars.insert(calendar.id, calendar);
    if (!hidden.contains(calendar.id)) shown.append(calendar.id);
  }
  // With every calendar hidden the query is not restricted; the events of
  // hidden calendars are then dropped one by one below.
  const auto restriction = shown.isEmpty() ? std::nullopt : std::optional<QStringList>(shown);
  const auto stop = [cancelled] { return cancelled && cancelled->load(std::memory_order_relaxed); };
  EventListing listed = store.listing(interval.start.toDateTime(), interval.end.toDateTime(), restriction,
                                      cancelled, readKeyOut != nullptr);
  if (readKeyOut) *readKeyOut = readKey(listed.contentKey, calendars, interval, hidden, ownAddresses);
  if (unreadFiles) *unreadFiles = listed.unreadFiles;
  // A page of weeks holds thousands of occurrences of fewer events: each
  // event is converted once, side by side in runs, in the calling thread's
  // language.
  const qsizetype eventCount = listed.events.size();
  std::vector<std::optional<DayEvent>> parts(static_cast<size_t>(eventCount));
  windowSideBySide(eventCount, [&](qsizetype n) {
    if (stop()) return;
    std::optional<DayEvent>& part = parts[size_t(n)];
    part = eventPart(listed.events.at(n), context);
    if (part && part->calendarID && hidden.contains(*part->calendarID)) part.reset();
  });
  if (stop()) return {};
  // The events name the same people over and over: one copy of their lists
  // and addresses for them all, and so for their occurrences.
  QSet<QStringList> lists;
  QSet<QString> addresses;
  const auto shareList = [&lists](QStringList& list) {
    if (list.isEmpty()) return;
    if (const auto known = lists.constFind(list); known != lists.cend())
      list = *known;
    else
      lists.insert(list);
  };
  const auto shareText = [&addresses](OptionalText& text) {
    if (!text || text->isEmpty()) return;
    if (const auto known = addresses.constFind(*text); known != addresses.cend())
      *text = *known;
    else
      addresses.insert(*text);
  };
  for (std::optional<DayEvent>& part : parts) {
    if (!part) continue;
    shareList(part->attendeeLabels);
    shareList(part->attendeeEmails);
    shareText(part->organizerLabel);
    shareText(part->organizerEmail);
  }
  // Each occurrence kept takes its place in the store's order.
  const qsizetype occurrenceCount = listed.occurrences.size();
  std::vector<qsizetype> place(size_t(occurrenceCount), -1);
  QSet<QString> crowded;
  qsizetype kept = 0;
  for (qsizetype n = 0; n < occurrenceCount; ++n) {
    const EventListing::Occurrence& o = listed.occurrences.at(n);
    if (!parts[size_t(o.event)] || !o.start.isValid() || !o.end.isValid()) continue;
    place[size_t(n)] = kept++;
    const StoreEvent& event = listed.events.at(o.event);
    if (event.occurrencesCapped) crowded.insert(event.identifier);
  }
  if (crowdedSeries) *crowdedSeries = crowded.size();
  // Each list takes the room of its events and no more: a window's lists
  // are held as long as it is shown.
  qsizetype allDayCount = 0;
  if (allDay)
    for (qsizetype n = 0; n < occurrenceCount; ++n)
      if (place[size_t(n)] >= 0 && parts[size_t(listed.occurrences.at(n).event)]->allDay) ++allDayCount;
  QList<DayEvent> out;
  out.reserve(kept - allDayCount);
  if (allDay) allDay->reserve(allDay->size() + allDayCount);
  for (qsizetype n = 0; n < occurrenceCount; ++n) {
    if (place[size_t(n)] < 0) continue;
    const EventListing::Occurrence& o = listed.occurrences.at(n);
    const DayEvent& part = *parts[size_t(o.event)];
    (allDay && part.allDay ? *allDay : out).append(atOccurrence(part, o.start, o.end, o.occurrenceDate));
  }
  return out;
}

QuestStore::DayEvents QuestStore::fetchDayEvents(EventStore& store, const DateInterval& interval,
                                                 const QSet<QString>& hidden,
                                                 const QSet<QString>& ownAddresses,
                                                 const std::atomic<bool>* cancelled, bool withReadKey) {
  DayEvents out;
  QList<DayEvent> events = visibleEvents(store, interval, hidden, ownAddresses, &out.crowdedSeries, cancelled,
                                         withReadKey ? &out.readKey : nullptr, &out.unreadFiles, &out.allDay);
  if (cancelled && cancelled->load(std::memory_order_relaxed)) return {};
  // Each event's key is its own work: worked out side by side.
  const auto deduplicated = [](QList<DayEvent> list) {
    QList<QString> keys(list.size());
    QString* key = keys.data();
    windowSideBySide(list.size(), [&](qsizetype n) { key[n] = dayEventContentKey(list.at(n)); });
    return deduplicatedByContent(std::move(list), keys);
  };
  out.timed = deduplicated(std::move(events));
  out.allDay = deduplicated(std::move(out.allDay));
  return out;
}

QFuture<QuestStore::DayEvents> QuestStore::fetchOffMain(const DateInterval& interval, bool fresh,
                                                        std::shared_ptr<std::atomic<bool>> cancel,
                                                        bool withReadKey) {
  EventStore* store = &calendarStore_;
  const QSet<QString> hidden = hiddenCalendarIDs_;
  const QSet<QString> own = ownAddresses();
  if (!cancel) cancel = ending_;
  // Before the read: every change counted by then reaches it.
  changesBeforeRead_ = store->changesFound();
  const std::optional<QString> language = Loc::currentLanguage();
  QFuture<DayEvents> fetch = WorkerPool::run([store, interval, hidden, own, fresh, cancel, language, withReadKey] {
    // Titles given to untitled events are in the caller's language.
    Loc::LanguageScope scope(language);
    // Fresh from the files: a sync tool may have changed them since.
    if (fresh) store->reset();
    return fetchDayEvents(*store, interval, hidden, own, cancel.get(), withReadKey);
  });
  // Its own future, finished with the read: the load takes the events out
  // of the read's (which leaves that one empty, never to finish again).
  worker_ = fetch.then([](QFuture<DayEvents>) {});
  return fetch;
}

QCoro::Task<> QuestStore::performLoad(DateInterval interval, QString label, std::optional<DateInterval> first,
                                      qint64 turn) {
  QPointer<QuestStore> self(this);
  currentInterval_ = interval;
  currentLabel_ = label;
  const QTimeZone zone = clock_.timeZone();

  const bool granted = requestAccess();
  // The first window of a start may be the one the last run kept, and a
  // window read again with nothing changed is the one shown.
  QCoro::Task<std::optional<KnownWindow>> knowing = knownWindowFor(granted ? interval : DateInterval{});
  std::optional<KnownWindow> known = co_await knowing;
  if (!self) co_return;
  if (known) {
    SettledWindow& settled = known->settled;
    QList<DayEvent> waiting = settled.awaitingAnswer;
    setSource(QuestSource::agenda);
    setCalendarNotice(calendarNoticeOf(std::nullopt, calendarStore_.unreadFileCount()));
    setStatusLine(agendaLine(label, settled.eventCount, settled.crowdedSeries));
    windowAccess_ = SourceReadState::read;
    publish(std::move(settled), interval, known->key);
    co_await afterPublishing(std::move(waiting), interval);
    co_return;
  }
  // A turn of the page may have changed the week shown first; over the
  // window shown whole, no week is shown alone.
  if (const auto asked = loads_.constFind(turn); asked != loads_.cend()) first = asked->first;
  if (publishedInterval_ == interval) first.reset();
  // That week shown already (a reload asked while the rest of the window was
  // read), the window is read at once, afresh.
  const bool weekShown = granted && first && publishedInterval_ == *first;
  if (granted && first && !weekShown) setStage(turn, AskedLoad::Stage::firstWeek);
  // Kept at the function's own scope: what crosses a suspension lives in
  // named variables of the coroutine, never in a nested block.
  QFuture<FirstPart> firstPart =
      granted && first && !weekShown ? firstPartOffMain(*first) : QtFuture::makeReadyFuture(FirstPart{});
  const QFuture<void> firstRead(firstPart);
  co_await firstRead;
  if (!self) co_return;
  // A load asked for while this one shows its first week replaces all this
  // one would publish: the rest of its window is then not read (or not
  // forged) for nothing.
  const bool showedFirst = weekShown || showFirst(granted ? first : std::nullopt, taken(firstPart));
  if (showedFirst && superseded(turn)) co_return;

  // The files were just looked at for the first week: one load, one look.
  // Once its first week shows, a newer load may stop this read.
  const auto cancel = showedFirst ? std::make_shared<std::atomic<bool>>(false) : nullptr;
  if (cancel) windowReads_.insert(turn, cancel);
  setStage(turn, showedFirst ? AskedLoad::Stage::rest : AskedLoad::Stage::settling);
  QFuture<DayEvents> fetch = granted ? fetchOffMain(interval, !first || weekShown, cancel, true)
                                     : QtFuture::makeReadyFuture(DayEvents{});
  const QFuture<void> read(fetch);
  co_await read;
  if (!self) co_return;
  windowReads_.remove(turn);
  setStage(turn, AskedLoad::Stage::settling);
  // Taken out of the read: whoever holds a window's events last frees them.
  DayEvents local = taken(fetch);
  if (showedFirst && superseded(turn)) {
    FreeMemory::dropSoon(std::move(local));
    co_return;
  }
  // What the read went through (every occurrence as the store lists it) is
  // freed: back to the system while the window is forged. (A load given up
  // for a newer one leaves the pool to that one's first week.)
  FreeMemory::releaseSoon();

  const QList<IntegrationPipelineItem> items = integrations_.calendarItems(interval, hiddenCalendarIDs_);
  QList<DayEvent> converted;
  for (const IntegrationPipelineItem& item : items)
    if (auto event = item.asCalendarDayEvent(zone)) converted.append(*event);

  // A configured folder that cannot be read (or went while it was read)
  // holds nothing of the user's: none of it, nor the demo day, is shown.
  const std::optional<UnreadableFolder> unreadable = calendarStore_.unreadableFolder();
  const qsizetype unreadFiles = granted ? local.unreadFiles : 0;
  if (unreadable) FreeMemory::dropSoon(std::exchange(local, DayEvents{}));
  QuestSource source = unreadable ? QuestSource::missing : QuestSource::agenda;
  QString line;
  // A window empty but for files left out is no empty agenda: the user's
  // events are in them. Nor is an empty week of calendars that hold events
  // on other days: the demo day would stand in for the user's own.
  const bool nothingLocal = local.timed.isEmpty() && local.allDay.isEmpty() && unreadFiles == 0 &&
                            !calendarStore_.holdsEvents(hiddenCalendarIDs_);
  const bool demo = !unreadable && converted.isEmpty() && (!granted || nothingLocal);
  const qsizetype crowdedSeries = local.crowdedSeries;
  if (demo) {
    source = granted ? QuestSource::emptyDay : QuestSource::denied;
    const QList<DayEvent> mock = mockEvents(clock_.now(), zone);
    local = splitByAllDay(mock);
    // Without a calendar folder nothing was refused: there is nothing yet.
    const qint64 count = mock.size();
    const QString status =
        source == QuestSource::emptyDay
            ? Loc::plural("questStore.status.emptyDay", count, "Agenda vide — aperçu (%lld quête démo)",
                          "Agenda vide — aperçu (%lld quêtes démo)")
        : calendarStore_.hasCalendarFolder()
            ? Loc::plural("questStore.status.denied", count,
                          "Accès calendrier refusé — aperçu (%lld quête démo)",
                          "Accès calendrier refusé — aperçu (%lld quêtes démo)")
            : Loc::plural("questStore.status.noFolder", count,
                          "Aucun dossier de calendriers — aperçu (%lld quête démo)",
                          "Aucun dossier de calendriers — aperçu (%lld quêtes démo)");
    line = Format::format(status, {count});
  }

  // A window holds tens of thousands of events: they are reconciled, kept
  // by key and forged off the interface thread, which keeps turning pages
  // meanwhile.
  const QList<CalendarDeletionTombstone> marksBefore = tombstones_;
  // Kept for the next start: the user's own events read whole, with
  // nothing of a connected service or a deletion under way mixed in.
  const QByteArray keptFrom =
      !demo && items.isEmpty() && marksBefore.isEmpty() ? std::exchange(local.readKey, {}) : QByteArray();
  const RPGMode mode = syncedMode();
  QByteArray key;
  QFuture<SettledWindow> settling =
      settleOffMain(std::move(local), items, !demo, false, publishedInterval_ == interval);
  const QFuture<void> settlement(settling);
  co_await settlement;
  if (!self) co_return;
  SettledWindow settled = taken(settling);
  if (unreadable) {
    // The deletions under way wait for the folder's events, as over the
    // demo day.
    if (!converted.isEmpty()) line = agendaLine(label, settled.eventCount, 0);
  } else if (!demo) {
    keepMarks(marksBefore, settled.marks);
    line = agendaLine(label, settled.eventCount, crowdedSeries);
    settled.crowdedSeries = crowdedSeries;
    if (!keptFrom.isEmpty()) key = keepWindow(settled, interval, keptFrom, mode, crowdedSeries);
  }
  const QList<DayEvent> awaitingAnswer = settled.awaitingAnswer;
  setSource(source);
  setCalendarNotice(calendarNoticeOf(unreadable, unreadFiles));
  setStatusLine(line);
  // Files left out (a sync cut short, a file that cannot be opened) hold
  // events the window lacks: until it reads clean, none of them is gone.
  windowAccess_ = !unreadable && unreadFiles == 0 && (granted || !calendarStore_.hasCalendarFolder())
                      ? SourceReadState::read
                      : SourceReadState::unreadable;
  publish(std::move(settled), interval, key);
  co_await afterPublishing(awaitingAnswer, interval);
}

QCoro::Task<> QuestStore::afterPublishing(QList<DayEvent> awaitingAnswer, DateInterval interval) {
  QPointer<QuestStore> self(this);
  co_await scheduleNotifications();
  if (!self) co_return;
  // The demo day announces nothing.
  if (source_ == QuestSource::agenda)
    co_await announcePendingInvitations(awaitingAnswer, syncedMode(), interval);
}

QString QuestStore::agendaLine(const QString& label, qint64 count, qsizetype crowdedSeries) {
  QString line =
      Format::format(Loc::plural("questStore.status.agenda", count, "%@ — %lld quête de ton agenda",
                                 "%@ — %lld quêtes de ton agenda"),
                     {label, count});
  if (crowdedSeries == 1) {
    line += Loc::string("questStore.status.crowdedOne",
                        " · une série qui se répète trop n'est montrée qu'une fois");
  } else if (crowdedSeries > 1) {
    line += Format::format(Loc::string("questStore.status.crowdedMany",
                                       " · %lld séries qui se répètent trop ne sont montrées qu'une fois"),
                           {qint64(crowdedSeries)});
  }
  return line;
}

QString QuestStore::calendarNoticeOf(const std::optional<UnreadableFolder>& unreadableFolder,
                                     qsizetype unreadFiles) {
  if (unreadableFolder)
    return Format::format(
        unreadableFolder->missing
            ? Loc::string("questStore.status.folderMissing", "Dossier de calendriers introuvable : %@")
            : Loc::string("questStore.status.folderUnreadable", "Dossier de calendriers illisible : %@"),
        {unreadableFolder->path});
  if (unreadFiles <= 0) return {};
  // The store logs each file as "Calendriers: fichier .ics ..." on the
  // standard error, which the desktop keeps in the user's journal.
  return Format::format(
      Loc::plural(
          "questStore.status.unreadFiles", unreadFiles,
          "%lld fichier de calendrier illisible, nommé dans le journal (journalctl --user -g Calendriers)",
          "%lld fichiers de calendrier illisibles, nommés dans le journal (journalctl --user -g "
          "Calendriers)"),
      {qint64(unreadFiles)});
}

std::pair<QList<DayEvent>, QList<CalendarDeletionTombstone>> QuestStore::reconciledWithMarks(
    const DayEvents& local, const QList<IntegrationPipelineItem>& items,
    const QList<CalendarDeletionTombstone>& marks, const QTimeZone& zone) {
  return CalendarDeletionTombstone::reconcile(reconciled(local.timed + local.allDay, items, zone), marks);
}

QFuture<QuestStore::FirstPart> QuestStore::firstPartOffMain(const DateInterval& first, bool beside) {
  EventStore* store = &calendarStore_;
  const QSet<QString> hidden = hiddenCalendarIDs_;
  const QSet<QString> own = ownAddresses();
  const std::shared_ptr<std::atomic<bool>> cancel = ending_;
  // Before the read: every change counted by then reaches it. (Beside a
  // window's read, that read's count stands.)
  if (!beside) changesBeforeRead_ = store->changesFound();
  const std::optional<QString> language = Loc::currentLanguage();
  // What the settling takes from this thread is taken now. The window's own
  // load reconciles the deletions under way again: the marks this one leaves
  // are not kept.
  QList<IntegrationPipelineItem> items = integrations_.calendarItems(first, hiddenCalendarIDs_);
  QList<CalendarDeletionTombstone> marks = tombstones_;
  // Beside a window's read the quests known stay the store's too, and the
  // files were just looked at.
  KnownQuests known = beside ? questCache_ : std::exchange(questCache_, {});
  const RPGMode mode = syncedMode();
  const QTimeZone zone = clock_.timeZone();
  QFuture<FirstPart> work = WorkerPool::run([store, first, hidden, own, cancel, language, items = std::move(items),
                                             marks = std::move(marks), known = std::move(known), mode, zone,
                                             beside]() mutable {
    // Titles given to untitled events are in the caller's language.
    Loc::LanguageScope scope(language);
    // Fresh from the files: a sync tool may have changed them since.
    if (!beside) store->reset();
    DayEvents local = fetchDayEvents(*store, first, hidden, own, cancel.get(), false);
    FirstPart out;
    // The demo day, the source and the status line are the whole window's
    // to decide; an empty week waits for it.
    if (local.timed.isEmpty() && local.allDay.isEmpty() && items.isEmpty()) {
      out.known = std::move(known);
      return out;
    }
    out.settled = settle(std::move(local), items, marks, std::move(known), true, mode, zone);
    return out;
  });
  (beside ? besideWorker_ : worker_) = work.then([](QFuture<FirstPart>) {});
  return work;
}

QCoro::Task<> QuestStore::showWeeksBeside() {
  QPointer<QuestStore> self(this);
  showingBeside_ = true;
  while (weekBeside_) {
    const DateInterval week = *std::exchange(weekBeside_, std::nullopt);
    QFuture<FirstPart> part = firstPartOffMain(week, true);
    const QFuture<void> read(part);
    co_await read;
    if (!self) co_return;
    // Shown unless the page turned again, or the window came whole or was
    // left for another meanwhile (a reload of it shows the same week first);
    // an empty week shows as it is.
    FirstPart shown = taken(part);
    if (pageWeek_ == week && !loads_.isEmpty() && loads_.last().interval.contains(week) &&
        publishedInterval_ != loads_.last().interval && shown.settled)
      publish(std::move(*shown.settled), week);
    else
      FreeMemory::dropSoon(std::move(shown));
  }
  showingBeside_ = false;
}

bool QuestStore::showFirst(const std::optional<DateInterval>& first, FirstPart part) {
  if (!part.settled) {
    // Nothing was settled: the quests known stay known for the window.
    if (part.known.size() > 0) questCache_ = std::move(part.known);
    return false;
  }
  if (!first) return false;
  publish(std::move(*part.settled), *first);
  return true;
}

QuestStore::SettledWindow QuestStore::settle(DayEvents events, const QList<IntegrationPipelineItem>& items,
                                             const std::optional<QList<CalendarDeletionTombstone>>& marks,
                                             KnownQuests known, bool keepCache, RPGMode mode,
                                             const QTimeZone& zone, const std::atomic<bool>* stop) {
  const auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed); };
  SettledWindow out;
  // Without the pipeline's items or deletions under way the events are
  // shown as they are: a window's worth of them is not copied for nothing.
  if (marks && (!items.isEmpty() || !marks->isEmpty())) {
    auto [kept, remaining] = reconciledWithMarks(events, items, *marks, zone);
    out.marks = std::move(remaining);
    events = splitByAllDay(kept);
  }
  // Every event once, timed first.
  const qsizetype timedCount = events.timed.size();
  const qsizetype count = timedCount + events.allDay.size();
  out.eventCount = count;
  // The events stay in the lists they were read in, the table only
  // knowing where each is, and are forged from there: a window's worth of
  // them is never held twice. Of two events with the same key, the later
  // one is found by it; the earlier stays stored for its quest.
  for (const QList<DayEvent>* list : {&events.timed, &events.allDay})
    for (const DayEvent& e : *list)
      if (e.needsResponse) out.awaitingAnswer.append(e);
  out.raw = EventTable({std::move(events.timed), std::move(events.allDay)});
  events = {};
  if (stopped()) return out;
  std::vector<const DayEvent*> all;
  all.reserve(size_t(count));
  for (const QList<DayEvent>& part : out.raw.parts())
    for (const DayEvent& e : part) all.push_back(&e);
  out.forged = forgeWindow(all, timedCount, std::move(known), keepCache, mode, zone, stop);
  return out;
}

QFuture<QuestStore::SettledWindow> QuestStore::settleOffMain(DayEvents events,
                                                             QList<IntegrationPipelineItem> items,
                                                             bool reconcile, bool keepCache,
                                                             bool againstShown) {
  const RPGMode mode = syncedMode();
  const QTimeZone zone = clock_.timeZone();
  const std::optional<QString> language = Loc::currentLanguage();
  std::optional<QList<CalendarDeletionTombstone>> marks;
  if (reconcile) marks = tombstones_;
  // Quests kept for the next load go with the work and come back with it: a
  // window's worth of them is never copied for a week added to them.
  KnownQuests known = keepCache ? std::exchange(questCache_, {}) : questCache_;
  // Read again with nothing changed (the folder's files touched, the same
  // answer from the services), the window is told apart from the one shown
  // here, where comparing tens of thousands of quests costs nothing to the
  // interface.
  struct Shown {
    QList<Quest> timed;
    QList<Quest> allDay;
    EventTable raw;
  };
  std::optional<Shown> shown;
  if (againstShown) shown = Shown{quests_, allDayQuests_, rawEvents_};
  return WorkerPool::run([events = std::move(events), items = std::move(items), marks = std::move(marks),
                          known = std::move(known), keepCache, mode, zone, language, shown = std::move(shown),
                          ending = ending_]() mutable {
    Loc::LanguageScope scope(language);
    SettledWindow settled =
        settle(std::move(events), items, marks, std::move(known), keepCache, mode, zone, ending.get());
    settled.asShown = shown && sameQuests(settled.forged.timed, shown->timed) &&
                      sameQuests(settled.forged.allDay, shown->allDay) && sameEvents(settled.raw, shown->raw);
    return settled;
  });
}

void QuestStore::publish(SettledWindow settled, const DateInterval& interval, const QByteArray& key) {
  // Even the same quests may stand with other reminders now: the pass that
  // follows takes them again.
  ++questsVersion_;
  // Shown whole, the window needs no week shown first any more.
  if (interval == currentInterval_) pageWeek_.reset();
  shownKey_ = key;
  if (!key.isEmpty()) {
    shownEventCount_ = settled.eventCount;
    shownCrowdedSeries_ = settled.crowdedSeries;
    shownAwaitingAnswer_ = settled.awaitingAnswer;
  }
  if (settled.asShown && publishedInterval_ == interval) {
    FreeMemory::dropSoon(std::move(settled));
    return;
  }
  // The screens let go of the window shown before as they take this one;
  // this keeps the last hold of it, freed on a worker: tens of thousands of
  // quests and events take longer to free than the interface may wait.
  struct Shown {
    QList<Quest> timed;
    QList<Quest> allDay;
    EventTable raw;
    KnownQuests cache;
  };
  Shown before{quests_, allDayQuests_, std::exchange(rawEvents_, std::move(settled.raw)),
               std::exchange(questCache_, {})};
  publishedInterval_ = interval;
  // Both lists are in place before either is announced: a screen that
  // takes them at each announcement lays a window out once, not twice.
  quests_ = settled.forged.timed;
  allDayQuests_ = settled.forged.allDay;
  emit questsChanged();
  emit allDayQuestsChanged();
  questCache_ = std::move(settled.forged.cache);
  emit windowPublished();
  FreeMemory::dropSoon(std::move(before));
}

void QuestStore::keepMarks(const QList<CalendarDeletionTombstone>& before,
                           const QList<CalendarDeletionTombstone>& remaining) {
  QList<CalendarDeletionTombstone> kept;
  for (const CalendarDeletionTombstone& mark : std::as_const(tombstones_))
    if (!before.contains(mark) || remaining.contains(mark)) kept.append(mark);
  tombstones_ = kept;
}

QuestStore::ForgedWindow QuestStore::forgeWindow(const std::vector<const DayEvent*>& all,
                                                 qsizetype timedCount, KnownQuests known, bool keepCache,
                                                 RPGMode mode, const QTimeZone& zone,
                                                 const std::atomic<bool>* stop) {
  const auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed); };
  const qsizetype count = qsizetype(all.size());
  // Each signature is asked about and kept by its key, made once.
  QList<KnownQuests::Key> keys(count);
  KnownQuests::Key* key = keys.data();
  windowSideBySide(count, [&](qsizetype n) {
    if (stopped()) return;
    key[n] = KnownQuests::keyOf(QuestEngine::eventToQuestSignature(*all[size_t(n)], mode, zone));
  });
  if (stopped()) return {};
  QList<qsizetype> unknown;
  for (qsizetype i = 0; i < count; ++i) {
    if (!known.contains(keys.at(i))) unknown.append(i);
  }
  // Each list by start, equal starts in the events' order (a quest starts
  // when its event does), with what each quest was forged from beside it.
  ForgedWindow out;
  QList<KnownQuests::Key> timedKeys, allDayKeys;
  std::vector<Quest*> slotOf(size_t(count), nullptr);
  const auto place = [&](qsizetype from, qsizetype to, QList<Quest>& quests, QList<KnownQuests::Key>& sources) {
    std::vector<qsizetype> order(size_t(to - from), 0);
    std::iota(order.begin(), order.end(), from);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
      return all[size_t(a)]->startDate < all[size_t(b)]->startDate;
    });
    // Reserved first: a resize alone rounds the block up (to a power of
    // two), which the published list would keep.
    quests.reserve(to - from);
    quests.resize(to - from);
    sources.reserve(to - from);
    Quest* slot = quests.data();
    for (const qsizetype i : order) {
      slotOf[size_t(i)] = slot++;
      sources.append(keys.at(i));
    }
  };
  place(0, timedCount, out.timed, timedKeys);
  place(timedCount, count, out.allDay, allDayKeys);
  // The known quests are copied to their places, and the new ones forged
  // right there: a week can hold hundreds of new events (or all of them
  // after a change of mode), a new window tens of thousands.
  for (qsizetype i = 0; i < count; ++i)
    if (const Quest* quest = known.find(keys.at(i))) *slotOf[size_t(i)] = *quest;
  forgeSideBySide(
      unknown.size(), [&](qsizetype k) -> const DayEvent& { return *all[size_t(unknown.at(k))]; },
      [&](qsizetype k) -> Quest& { return *slotOf[size_t(unknown.at(k))]; }, mode, zone, stop);
  // A first week adds to the quests known (in place: a window's worth of
  // quests is never copied for it); a whole window keeps its own. Either
  // way the cache holds the published lists themselves.
  if (keepCache) out.cache = std::move(known);
  out.cache.add(out.timed, timedKeys);
  out.cache.add(out.allDay, allDayKeys);
  out.timedKeys = std::move(timedKeys);
  out.allDayKeys = std::move(allDayKeys);
  return out;
}

QList<QuestEngine::InputSignature> QuestStore::signaturesOf(const QList<DayEvent>& events, RPGMode mode,
                                                            const QTimeZone& zone) {
  QList<QuestEngine::InputSignature> out;
  out.reserve(events.size());
  for (const DayEvent& event : events) {
    out.append(QuestEngine::eventToQuestSignature(event, mode, zone));
    // One copy of the zone's name and the language for them all.
    if (out.size() > 1) {
      out.last().timeZoneId = out.first().timeZoneId;
      out.last().language = out.first().language;
    }
  }
  return out;
}

QList<Quest> QuestStore::forgeSideBySide(const QList<DayEvent>& events, const QList<qsizetype>* which,
                                         RPGMode mode, const QTimeZone& zone) {
  return forgeSideBySide(
      which ? which->size() : events.size(),
      [&](qsizetype k) -> const DayEvent& { return events.at(which ? which->at(k) : k); }, mode, zone);
}

QList<Quest> QuestStore::forgeSideBySide(qsizetype count, const std::function<const DayEvent&(qsizetype)>& eventAt,
                                         RPGMode mode, const QTimeZone& zone) {
  QList<Quest> forged(count);
  Quest* out = forged.data();
  forgeSideBySide(count, eventAt, [out](qsizetype k) -> Quest& { return out[k]; }, mode, zone);
  return forged;
}

void QuestStore::forgeSideBySide(qsizetype count, const std::function<const DayEvent&(qsizetype)>& eventAt,
                                 const std::function<Quest&(qsizetype)>& into, RPGMode mode, const QTimeZone& zone,
                                 const std::atomic<bool>* stop) {
  // Forged in runs, each run sharing its texts through a pool of its own;
  // the occurrences of a series (one event id, the same texts but for
  // their day) follow each other, most in the same run.
  const qsizetype run = runSizeFor(count);
  std::vector<qsizetype> order(size_t(count), 0);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](qsizetype a, qsizetype b) { return eventAt(a).id < eventAt(b).id; });
  const std::optional<QString> language = Loc::currentLanguage();
  QList<qsizetype> runs;
  for (qsizetype first = 0; first < count; first += run) runs.append(first);
  WorkerPool::blockingMap(runs, [&](qsizetype first) {
    Loc::LanguageScope scope(language);
    QuestTextPool pool;
    for (qsizetype n = first; n < std::min(count, first + run); ++n) {
      if (stop && stop->load(std::memory_order_relaxed)) return;
      const qsizetype k = order[size_t(n)];
      Quest& quest = into(k);
      quest = QuestEngine::eventToQuest(eventAt(k), mode, zone);
      pool.share(quest);
    }
  });
  // Different events often get the same intro, name or monster: one copy
  // of each across the runs too.
  if (runs.size() > 1 && !(stop && stop->load(std::memory_order_relaxed))) {
    QuestTextPool across;
    for (qsizetype k = 0; k < count; ++k) across.shareOwnTexts(into(k));
  }
}

QCoro::Task<> QuestStore::scheduleNotifications() {
  QPointer<QuestStore> self(this);
  const quint64 version = questsVersion_;
  const QDateTime now = clock_.now();
  const QTimeZone zone = clock_.timeZone();
  QDateTime horizon = CalendarTime::addingDays(now, kNotificationDays, zone);
  if (!horizon.isValid()) horizon = now;
  const Instant from = Instant::fromDateTime(now);
  const Instant to = Instant::fromDateTime(horizon);
  // An alarm still ahead rings at its instant whatever its event's start (one
  // before the end, one after the start): the occurrences of the window begun
  // in the past days are planned too, those with an alarm still to come, and
  // their notices are planned anew as the coming ones are.
  Instant since = from;
  if (currentInterval_ && currentInterval_->start < from) {
    const QDateTime back = CalendarTime::addingDays(now, -kNotificationDays, zone);
    since = std::max(currentInterval_->start, back.isValid() ? Instant::fromDateTime(back) : from);
  }
  std::optional<DateInterval> coverage;
  if (currentInterval_ && currentInterval_->end > from)
    coverage = DateInterval{since, std::min(currentInterval_->end, to)};

  // A window holds tens of thousands of quests, a week thousands of notes
  // to look for links in: read on a worker, from the lists as published
  // (shared, not copied).
  const QList<Quest> published = source_ == QuestSource::agenda ? quests_ : QList<Quest>();
  const QList<Quest> publishedAllDay = source_ == QuestSource::agenda ? allDayQuests_ : QList<Quest>();
  QFuture<NotificationInputs> gathering = WorkerPool::run([published, publishedAllDay, raw = rawEvents_,
                                                           reminders = RPGReminderStore::all(preferences_),
                                                           since, from, to] {
    NotificationInputs out;
    const auto eventOf = [&](const Quest& quest) -> const DayEvent* {
      const auto event = raw.constFind(occurrenceKey(eventIdentifier(quest), quest.startDate));
      return event != raw.cend() ? &*event : nullptr;
    };
    // An alarm at a set moment rings once, with the occurrence of its event
    // that starts first at or after it (else the last one before it).
    QHash<std::pair<QString, qint64>, Instant> momentGoesWith;
    const auto goesWith = [&](const Quest& quest, const EventAlarm& alarm) {
      const std::pair key{quest.id, alarm.moment.toMSecsSinceEpoch()};
      if (const auto known = momentGoesWith.constFind(key); known != momentGoesWith.cend()) return *known;
      const Instant moment = Instant::fromDateTime(alarm.moment);
      std::optional<Instant> after;
      std::optional<Instant> before;
      for (const QList<Quest>* list : {&published, &publishedAllDay}) {
        for (const Quest& other : *list) {
          if (other.id != quest.id) continue;
          if (moment <= other.startDate) {
            if (!after || other.startDate < *after) after = other.startDate;
          } else if (!before || *before < other.startDate) {
            before = other.startDate;
          }
        }
      }
      return *momentGoesWith.insert(key, after.value_or(before.value_or(quest.startDate)));
    };
    // Whether one of the reminders rings after now.
    const auto stillAhead = [&](const Quest& quest, const QList<qint64>& offsets) {
      return std::any_of(offsets.cbegin(), offsets.cend(), [&](qint64 offset) {
        return quest.startDate.addingSeconds(-double(offset) * 60) > from;
      });
    };
    // Its reminders taken for the pass; false when it has none of its own
    // (or, once begun, none still ahead).
    const auto remind = [&](const Quest& quest, bool wholeDay, bool begun) {
      const DayEvent* event = eventOf(quest);
      QList<EventAlarm> alarms;
      if (event)
        for (const EventAlarm& a : event->alarms)
          if (a.anchor != EventAlarm::Anchor::moment || goesWith(quest, a) == quest.startDate)
            alarms.append(a);
      const QString eventID = eventIdentifier(quest);
      std::optional<QList<qint64>> offsets = remindersOf(reminders, eventID, alarms, event);
      // A whole day rings only with reminders of its own (an alarm the day
      // before, say): no default one at ten to midnight.
      if (!offsets && wholeDay) offsets = QList<qint64>();
      if (!offsets || (begun && !stillAhead(quest, *offsets))) return false;
      // The app's list is the event's; the calendar's alarms each occurrence's own.
      if (alarms.isEmpty() || (reminders.contains(eventID) && EventAlarms::beyondMinutesBefore(alarms).isEmpty()))
        out.offsetsByQuest.insert(quest.id, *offsets);
      else
        out.offsetsByQuest.insert(QuestNotificationPlan::occurrenceKey(quest), *offsets);
      return !offsets->isEmpty();
    };
    for (const Quest& quest : published) {
      if (quest.startDate < since || quest.startDate > to) continue;
      if (quest.startDate < from) {
        // Begun: no combat alert is still ahead.
        if (remind(quest, false, true)) out.upcoming.append(quest);
        continue;
      }
      out.upcoming.append(quest);
      if (const DayEvent* event = eventOf(quest)) {
        if (const auto link = MeetingDetector::detect(*event)) out.joinURLs.insert(quest.id, link->url);
      }
      remind(quest, false, false);
    }
    for (const Quest& quest : publishedAllDay)
      if (quest.startDate >= since && quest.startDate <= to && remind(quest, true, quest.startDate < from)) {
        out.upcoming.append(quest);
        out.wholeDays.insert(QuestNotificationPlan::occurrenceKey(quest));
      }
    return out;
  });
  const QFuture<void> gathered(gathering);
  co_await gathered;
  if (!self) co_return;
  NotificationInputs inputs = taken(gathering);
  if (!remindersVersion_ || *remindersVersion_ <= version) {
    upcomingReminders_ = inputs.offsetsByQuest;
    remindersVersion_ = version;
    // What stands in for a reminder (the menu bar's flyby) goes before it.
    if (version == questsVersion_) emit upcomingRemindersTaken();
  }
  co_await notifier_.scheduleEpicNotifications(std::move(inputs.upcoming), std::move(inputs.joinURLs),
                                               std::move(inputs.offsetsByQuest), coverage,
                                               std::move(inputs.wholeDays));
}
