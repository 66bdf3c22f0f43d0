#pragma once
// The calendar database the app reads and writes: calendars, the events of a
// time window, reminders, and saves and removals with a span.
//
// Every operation is synchronous and may be called from any thread; file
// work belongs on a worker (QtConcurrent::run), never on the main thread.
// `changed` is emitted on the store's own thread when the calendars were
// changed from outside (a sync tool, another client); the store's own writes
// do not raise it.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <optional>
#include <stdexcept>

#include "platform/event_store/event_listing.h"
#include "platform/event_store/store_calendar.h"
#include "platform/event_store/store_event.h"
#include "platform/event_store/store_reminder.h"
#include "rules/calendar/event_span.h"

enum class CalendarAccess {
  notDetermined,  // no calendar folder is configured
  granted,        // the folder is configured and readable
  denied,         // switched off, or the folder cannot be read
};

enum class CalendarEntityType { event, reminder };

// A calendar folder that is set up but cannot be read.
struct UnreadableFolder {
  QString path;
  // Not there at all (a disk not mounted, a folder moved away), rather than
  // there but locked.
  bool missing = false;

  bool operator==(const UnreadableFolder&) const = default;
};

// A refused or failed save or removal. `message` is shown to the user after
// the operation's own prefix.
struct EventStoreError : std::runtime_error {
  // conflict: the file kept changing under the write (a sync running); nothing was written.
  enum class Kind { readOnly, notFound, noCalendar, io, invalid, conflict };
  EventStoreError(Kind kind, const QString& message);
  Kind kind;
  QString message;
};

class EventStore : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  ~EventStore() override = default;

  virtual CalendarAccess access() const = 0;
  // Asks for access; the answer of access() afterwards. Never throws.
  virtual bool requestFullAccess() = 0;
  // Whether there is a calendar folder at all: without one, no access is
  // "refused", there is just nothing to read yet.
  virtual bool hasCalendarFolder() const { return access() != CalendarAccess::notDetermined; }
  // The calendar folder when one is set up but cannot be read (a disk not
  // mounted, a folder moved away or locked): none while it reads, and when
  // none is set up. Its return is announced by `changed`.
  virtual std::optional<UnreadableFolder> unreadableFolder() const { return std::nullopt; }
  // How many of the calendars' files the last look could not read, or read
  // only in part; each was named in the log when it was found so.
  virtual qsizetype unreadFileCount() const { return 0; }
  // Whether a calendar other than the `hidden` ones holds an event, anywhere
  // in time, as the last look found them: a week with nothing in it is then
  // an empty week of the user's, not an empty agenda to preview with the
  // demo day.
  virtual bool holdsEvents(const QSet<QString>& hidden) const {
    Q_UNUSED(hidden);
    return false;
  }

  // Calendars that hold the entity type, ordered by title then id.
  virtual QList<StoreCalendar> calendars(CalendarEntityType type) const = 0;

  // Every occurrence that overlaps [start, end) (an event without duration
  // counts when it starts inside), ordered by start. No calendar list means
  // every calendar; a given list restricts the query to those ids. Once
  // `cancelled` is set (from any thread) the read gives up and answers
  // nothing: its caller no longer wants it.
  virtual QList<StoreEvent> events(const QDateTime& start, const QDateTime& end,
                                   const std::optional<QStringList>& calendarIds = std::nullopt,
                                   const std::atomic<bool>* cancelled = nullptr) = 0;
  // The occurrences events() lists, in its order, as the events they
  // belong to and their times. A store that reads each event once for all
  // its occurrences gives each event once; by default each occurrence is
  // an event of its own. With `withContentKey` it also tells what it was
  // read from (EventListing::contentKey), which may cost a look over every
  // file the store knows.
  virtual EventListing listing(const QDateTime& start, const QDateTime& end,
                               const std::optional<QStringList>& calendarIds = std::nullopt,
                               const std::atomic<bool>* cancelled = nullptr, bool withContentKey = false);
  // A series (or single event) by identifier: its first occurrence.
  virtual std::optional<StoreEvent> event(const QString& identifier) = 0;
  using QObject::event;  // the event handler of QObject, not hidden by the above
  // The occurrence of a series whose occurrence date is exactly this one.
  virtual std::optional<StoreEvent> occurrence(const QString& identifier,
                                               const QDateTime& occurrenceDate) = 0;

  // Creates (empty identifier) or changes an event. With `thisEvent` a
  // repeating event changes in this occurrence only; with `futureEvents` in
  // this and every later occurrence (a new series when the occurrence is not
  // the first). Returns the identifier of the event written. Throws
  // EventStoreError; nothing is changed then.
  virtual QString save(const StoreEvent& event, EventSpan span) = 0;
  // Removes the occurrence, or it and every later one, and nothing else of
  // its file. Throws EventStoreError; `notFound` when there is nothing of
  // the event to remove (never a silent success).
  virtual void remove(const StoreEvent& event, EventSpan span) = 0;
  // Gives an occurrence of a series that was changed on its own back to its
  // series: what it holds of its own goes when that differs from the series
  // only by its time (what a move leaves); otherwise only its time goes back
  // to the series' own. An occurrence with nothing of its own stays as it
  // is. Throws EventStoreError.
  virtual void rejoinSeries(const StoreEvent& occurrence) = 0;

  // To-dos of every calendar: the open ones (not completed), or all of them.
  // With `unreadFiles`, also how many of the calendars' files the list was
  // read without, or with only part of: a to-do missing from it may be in
  // one of them rather than gone.
  virtual QList<StoreReminder> reminders(bool includeCompleted = false, qsizetype* unreadFiles = nullptr) = 0;
  // Marks the to-do completed at that moment. Throws EventStoreError.
  virtual void completeReminder(const QString& identifier, const QDateTime& completedAt) = 0;

  // Forgets what was read, so that the next read comes fresh from disk.
  virtual void reset() = 0;

  // A digest of everything the reads answer from, looked at as a read
  // looks (the calendars, their names and colours, each file as its stamp
  // tells it): two equal digests, and every read answers the same. Empty
  // when the store cannot tell (by default, while a series is listed once
  // for a rule too costly to follow, whose listing depends on the reads
  // before, and while files are left out or read in part: a read without
  // them is no read of the calendars to know again). On the interface
  // thread it looks at no file.
  virtual QByteArray contentKey() { return {}; }

  // Every change made from outside is announced by `changed` (the folders
  // are watched, none was left out): a caller need not read again in case.
  virtual bool announcesOutsideChanges() const { return false; }

  // How many looks at the calendars have found them changed from outside so
  // far (none: the store keeps no count). Read before a read, the same count
  // when `changed` comes means that read saw the calendars as they are: the
  // store's first look, say, which announces what readers on the interface
  // thread could not see before it, though nothing differs from the index
  // the read went through.
  virtual std::optional<quint64> changesFound() const { return std::nullopt; }

 signals:
  void changed();
};
