#pragma once
// The user's open to-dos (the VTODO entries of every calendar) read as side
// quests, and the completion of one. The calendar store's file work runs on a
// worker; the answers come back to the caller's thread.
//
// Without access nothing is read: the list is empty. Access is asked for only
// when the caller says so (an explicit user action), and then whatever the
// earlier answer was.

#include <QCoroTask>
#include <QList>
#include <QString>

#include "platform/event_store/event_store.h"
#include "rules/integrations/side_quest.h"
#include "rules/integrations/side_quest_tick.h"

class RemindersService {
 public:
  explicit RemindersService(EventStore& store) : store_(store) {}

  bool authorized() const { return store_.access() == CalendarAccess::granted; }
  // Without a folder of calendars there is no to-do to read at all.
  bool hasCalendarFolder() const { return store_.hasCalendarFolder(); }
  bool requestAccess() { return store_.requestFullAccess(); }

  // The open to-dos in display order (empty without access), and how many
  // of the calendars' files the read went without: a to-do missing from the
  // list may be in one of them rather than done or deleted.
  struct OpenSideQuests {
    QList<SideQuest> quests;
    qsizetype unreadFiles = 0;
  };
  QCoro::Task<OpenSideQuests> openSideQuests(bool requestIfNeeded);
  // Marks the to-do completed at `at`, the time its file then holds. False
  // when it is gone, already completed (a second tick, from this screen or
  // another, must not pay again) or the store refuses the write.
  QCoro::Task<bool> complete(QString id, QDateTime at);
  // What the to-dos show of each tick, read fresh from the files, in the
  // ticks' order; none without access, when they cannot be read, and while
  // files are left out (a to-do of one of them is not gone).
  QCoro::Task<std::optional<QList<SideQuestTick::Trace>>> traces(QList<SideQuestTick> ticks);

  static SideQuest toSideQuest(const StoreReminder& reminder);
  // Completed at the tick's second: this app's completion. Completed at
  // another time (by another program), or no longer there: gone.
  static SideQuestTick::Trace traceOf(const SideQuestTick& tick, const QList<StoreReminder>& all);

 private:
  EventStore& store_;
};
