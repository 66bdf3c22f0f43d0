#pragma once
// An in-memory calendar store for tests of what is built over the store. It
// holds occurrences as given (no rule is expanded), records every write and
// can be told to refuse the next one. A save replaces the occurrence it names
// (a new event gets "fake/N"); a removal drops it, or with future events it
// and every later occurrence of its series.

#include <QList>
#include <QMutex>
#include <QWaitCondition>
#include <optional>

#include "platform/event_store/event_store.h"

class FakeEventStore : public EventStore {
  Q_OBJECT
 public:
  struct Write {
    enum class Kind { save, remove, completeReminder, rejoinSeries } kind;
    StoreEvent event;
    EventSpan span = EventSpan::thisEvent;
    QString reminder;
  };

  using EventStore::EventStore;

  void setAccess(CalendarAccess access);
  void setAccessAnswer(bool grantsWhenAsked);  // what requestFullAccess() turns notDetermined into
  void setCalendars(const QList<StoreCalendar>& calendars);
  void setEvents(const QList<StoreEvent>& occurrences);
  void setReminders(const QList<StoreReminder>& reminders);
  // The next write throws this error instead of changing anything.
  void failNextWrite(EventStoreError error);
  // As if a sync tool had changed the files.
  void emitOutsideChange() { emit changed(); }
  // Whether it vouches that every outside change is announced (by
  // emitOutsideChange); by default it does not, as a folder on a network
  // share whose changes no watch sees.
  void setAnnouncesOutsideChanges(bool announces) { announces_ = announces; }
  bool announcesOutsideChanges() const override { return announces_; }
  // What it says of a folder that cannot be read and of files left out
  // (none and 0 by default; a folder told here goes with denied access).
  void setUnreadableFolder(const std::optional<UnreadableFolder>& folder) { unreadableFolder_ = folder; }
  std::optional<UnreadableFolder> unreadableFolder() const override { return unreadableFolder_; }
  void setUnreadFileCount(qsizetype count) { unreadFiles_ = count; }
  qsizetype unreadFileCount() const override { return unreadFiles_; }
  bool holdsEvents(const QSet<QString>& hidden) const override {
    const QList<StoreEvent> events = allEvents();
    return std::any_of(events.cbegin(), events.cend(),
                       [&](const StoreEvent& e) { return !hidden.contains(e.calendarId); });
  }
  // While held, event reads wait (on their worker) until released: a test can
  // keep a load in flight for as long as it needs, however fast the machine.
  void holdReads();
  void releaseReads();
  // The same for the reads of to-dos alone: a list of reminders can be kept
  // loading while the events answer.
  void holdReminderReads();
  void releaseReminderReads();

  QList<Write> writes() const;
  int resetCount() const;
  int accessRequests() const;
  QList<StoreEvent> allEvents() const;

  CalendarAccess access() const override;
  bool requestFullAccess() override;
  QList<StoreCalendar> calendars(CalendarEntityType type) const override;
  QList<StoreEvent> events(const QDateTime& start, const QDateTime& end,
                           const std::optional<QStringList>& calendarIds = std::nullopt,
                           const std::atomic<bool>* cancelled = nullptr) override;
  std::optional<StoreEvent> event(const QString& identifier) override;
  std::optional<StoreEvent> occurrence(const QString& identifier, const QDateTime& occurrenceDate) override;
  QString save(const StoreEvent& event, EventSpan span) override;
  void remove(const StoreEvent& event, EventSpan span) override;
  // The occurrence starts at its original start again, its length kept.
  void rejoinSeries(const StoreEvent& occurrence) override;
  QList<StoreReminder> reminders(bool includeCompleted = false, qsizetype* unreadFiles = nullptr) override;
  void completeReminder(const QString& identifier, const QDateTime& completedAt) override;
  void reset() override;

 private:
  void throwIfFailing();

  mutable QMutex mutex_;
  QWaitCondition readsReleased_;
  bool readsHeld_ = false;
  bool reminderReadsHeld_ = false;
  CalendarAccess access_ = CalendarAccess::granted;
  bool announces_ = false;
  std::optional<UnreadableFolder> unreadableFolder_;
  qsizetype unreadFiles_ = 0;
  bool grantsWhenAsked_ = true;
  QList<StoreCalendar> calendars_;
  QList<StoreEvent> events_;
  QList<StoreReminder> reminders_;
  std::optional<EventStoreError> failure_;
  QList<Write> writes_;
  int resets_ = 0;
  int accessRequests_ = 0;
  int created_ = 0;
};
