/*
 * Runs the quest store's calendar writes on a worker thread and translates repetition rules
 * between the calendar store's form and the parsed one. Saves, changes, removals and reminder
 * offsets each become a closure handed to performWriteOffMain, which queues it behind earlier
 * loads and writes and turns its exceptions into a returned error. What a closure produces travels
 * in a shared object that is read only once the write has been awaited. The closures hold plain
 * pointers to the calendar store and preferences, which must outlive a running write. The
 * repetition readers look the event up directly, on the caller's thread.
 */
#include <QCoroFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

#include "data/current_occurrence.h"
#include "data/quest_store.h"
#include "data/rpg_reminder_store.h"
#include "platform/threads/worker_pool.h"

namespace {

RecurrenceFrequency toStore(ParsedRecurrence::Frequency frequency) {
  switch (frequency) {
    case ParsedRecurrence::Frequency::daily:
      return RecurrenceFrequency::daily;
    case ParsedRecurrence::Frequency::weekly:
      return RecurrenceFrequency::weekly;
    case ParsedRecurrence::Frequency::monthly:
      return RecurrenceFrequency::monthly;
    case ParsedRecurrence::Frequency::yearly:
      return RecurrenceFrequency::yearly;
  }
  // Reached only by a value outside the enumerators; it then counts as weekly.
  return RecurrenceFrequency::weekly;
}

// Mirror of toStore, with the same weekly fallback; a frequency added to one switch needs its pair
// in the other.
ParsedRecurrence::Frequency fromStore(RecurrenceFrequency frequency) {
  switch (frequency) {
    case RecurrenceFrequency::daily:
      return ParsedRecurrence::Frequency::daily;
    case RecurrenceFrequency::weekly:
      return ParsedRecurrence::Frequency::weekly;
    case RecurrenceFrequency::monthly:
      return ParsedRecurrence::Frequency::monthly;
    case RecurrenceFrequency::yearly:
      return ParsedRecurrence::Frequency::yearly;
  }
  return ParsedRecurrence::Frequency::weekly;
}

}  // namespace

// The place in the chain is taken before the first suspension. QCoro tasks start at once, so
// writes and loads run in the order they were asked for, not the order in which they are awaited.
QCoro::Task<std::optional<EventStoreError>> QuestStore::performWriteOffMain(std::function<void()> write) {
  LoadChain::Turn turn = loadChain_.join();
  co_await turn.previous();
  QFuture<std::optional<EventStoreError>> outcome =
      WorkerPool::run([write = std::move(write)]() -> std::optional<EventStoreError> {
        // Errors are caught on the worker and become the future's value, so the await below does
        // not throw for them and the turn is released. An EventStoreError keeps its kind and
        // message; another standard exception becomes an io error carrying its what() text.
        try {
          write();
          return std::nullopt;
        } catch (const EventStoreError& error) {
          return error;
        } catch (const std::exception& error) {
          return EventStoreError(EventStoreError::Kind::io, QString::fromUtf8(error.what()));
        }
      });
  worker_ = QFuture<void>(outcome);
  const std::optional<EventStoreError> failure = co_await outcome;
  // The next load or write goes ahead whatever happened to this one.
  turn.release();
  co_return failure;
}

// The write's task is named before it is awaited: GCC 12 miscompiles a
// capturing lambda passed inside the awaited expression itself.
QCoro::Task<QuestStore::SaveOutcome> QuestStore::saveOffMain(StoreEvent event, EventSpan span) {
  EventStore* store = &calendarStore_;
  // Shared with the closure, so the worker has a valid place to write even if this coroutine's
  // frame is gone. The identifier is copied out only when no error came back.
  auto written = std::make_shared<QString>();
  QCoro::Task<std::optional<EventStoreError>> write =
      performWriteOffMain([store, event, span, written] { *written = store->save(event, span); });
  SaveOutcome outcome;
  outcome.error = co_await write;
  if (!outcome.error) outcome.identifier = *written;
  co_return outcome;
}

QCoro::Task<> QuestStore::keepReminderOffsets(QList<qint64> offsets, QString eventID) {
  Preferences* preferences = &preferences_;
  EventStore* store = &calendarStore_;
  // The time is read when the call is made, not when the write's turn comes, so a wait behind a
  // long load does not shift it. A failure of the write is dropped: the caller gets no error.
  const QDateTime now = clock_.now();
  QCoro::Task<std::optional<EventStoreError>> write =
      performWriteOffMain([preferences, store, offsets, eventID, now] {
        RPGReminderStore::setPruning(*preferences, *store, offsets, eventID, now);
      });
  co_await write;
}

// Applies a change to the occurrence as it stands when the write's turn comes, not to the copy the
// caller knew, so edits made by earlier writes in the chain are kept. The change function itself
// runs on the worker thread.
QCoro::Task<QuestStore::ChangeOutcome> QuestStore::changeOffMain(StoreEvent known, EventSpan span,
                                                                 OccurrenceChange change,
                                                                 std::shared_ptr<MoveReceipt> receipt) {
  EventStore* store = &calendarStore_;
  auto outcome = std::make_shared<ChangeOutcome>();
  QCoro::Task<std::optional<EventStoreError>> write =
      performWriteOffMain([store, known, span, change = std::move(change), outcome, receipt] {
        const std::optional<StoreEvent> now = currentOccurrence(*store, known);
        // A vanished occurrence is not an error: gone is set, error stays empty and nothing is
        // saved. Callers have to look at both.
        if (!now) {
          outcome->gone = true;
          return;
        }
        // Filled before the save, so a save that throws leaves written set with an error and no
        // identifier. The receipt gets the earlier state only after a successful save.
        outcome->written = change(*now);
        outcome->identifier = store->save(*outcome->written, span);
        if (receipt) receipt->before = *now;
      });
  const std::optional<EventStoreError> error = co_await write;
  ChangeOutcome result = *outcome;
  result.error = error;
  co_return result;
}

QCoro::Task<> QuestStore::reloadReporting(QString line) {
  // The store may be destroyed while the reload is awaited, hence the guarded pointer. The line is
  // set again afterwards so that it stands whatever status the reload wrote.
  QPointer<QuestStore> self(this);
  setStatusLine(line);
  co_await reloadCurrentWindow();
  if (self) setStatusLine(line);
}

QCoro::Task<std::optional<EventStoreError>> QuestStore::removeOffMain(StoreEvent event, EventSpan span) {
  EventStore* store = &calendarStore_;
  QCoro::Task<std::optional<EventStoreError>> write =
      performWriteOffMain([store, event, span] { store->remove(event, span); });
  std::optional<EventStoreError> failure = co_await write;
  co_return failure;
}

// Gives nothing both for an event that is not found and for one without a rule. An interval below
// 1 reads as 1.
std::optional<ParsedRecurrence> QuestStore::readRecurrence(const Quest& quest, bool withEnd) const {
  const auto event = calendarStore_.event(eventIdentifier(quest));
  if (!event || !event->recurrence) return std::nullopt;
  const EventRecurrence& rule = *event->recurrence;
  ParsedRecurrence out;
  out.frequency = fromStore(rule.frequency);
  out.interval = std::max(rule.interval, 1);
  out.weekdays = rule.weekdays;
  // A rule that ends on a date reads as a count of 0: the end date itself is
  // not handed back.
  if (withEnd) {
    // The end date wins if a rule carries both: until with a count of 4 reads as 0, not 4.
    if (rule.until)
      out.count = 0;
    else if (rule.count)
      out.count = *rule.count;
  }
  return out;
}

bool QuestStore::recurs(const Quest& quest) const {
  const auto event = calendarStore_.event(eventIdentifier(quest));
  // Relies on the event's own flag, so an event marked as recurring without a rule shape is true
  // here while recurrence() gives nothing.
  return event && event->recurs;
}

std::optional<ParsedRecurrence> QuestStore::recurrence(const Quest& quest) const {
  return readRecurrence(quest, true);
}

// Same reading without the end: a weekly rule of 10 occurrences comes back as weekly with no
// count.
std::optional<ParsedRecurrence> QuestStore::existingRecurrence(const Quest& quest) const {
  return readRecurrence(quest, false);
}

std::optional<RecurrenceRule> QuestStore::seriesRule(const Quest& quest) const {
  const auto event = calendarStore_.event(eventIdentifier(quest));
  if (!event) return std::nullopt;
  // Rule text that does not parse falls through to the shape below instead of giving up.
  if (!event->ruleText.isEmpty())
    if (auto rule = RecurrenceRule::parse(event->ruleText, clock_.timeZone())) return rule;
  // A calendar that hands over only the shape of its rule.
  if (!event->recurrence) return std::nullopt;
  const EventRecurrence& shape = *event->recurrence;
  // Unlike readRecurrence, this keeps the end date itself and passes the interval on as stored.
  ParsedRecurrence parsed{fromStore(shape.frequency), shape.interval, shape.weekdays, std::nullopt,
                          shape.until};
  if (shape.count) parsed.count = *shape.count;
  return RecurrenceRule::from(parsed);
}

EventRecurrence QuestStore::recurrenceRule(const ParsedRecurrence& recurrence) {
  EventRecurrence rule;
  rule.frequency = toStore(recurrence.frequency);
  // Clamped as 64 bits before narrowing: 0 and -2 become 1, and 5,000,000,000 becomes the largest
  // int instead of wrapping.
  rule.interval = int(std::clamp<qint64>(recurrence.interval, 1, std::numeric_limits<int>::max()));
  // Weekdays given with another frequency are dropped: monthly with {2, 4} is written without
  // days.
  if (recurrence.frequency == ParsedRecurrence::Frequency::weekly) rule.weekdays = recurrence.weekdays;
  // Only one end is written. With both a date and a count of 5, the date is kept and the count
  // left out.
  if (recurrence.until)
    rule.until = recurrence.until;
  else if (recurrence.count)
    rule.count = int(std::clamp<qint64>(*recurrence.count, 0, std::numeric_limits<int>::max()));
  return rule;
}
