#pragma once
// The calendar event each quest of a window was forged from. It reads the
// quest store's own table of the window's events, which it shares rather
// than copy event by event, through each quest's event identifier and start:
// the occurrences of a repeating event share an id, their starts tell them
// apart.

#include <QHash>
#include <QString>

#include "rules/quest/day_event.h"
#include "rules/quest/event_table.h"
#include "rules/quest/quest.h"

class KingdomQuestEvents {
 public:
  KingdomQuestEvents() = default;
  // The window's events under the quest store's occurrence keys
  // (QuestStore::occurrenceKey).
  explicit KingdomQuestEvents(EventTable byStoreKey) : byStoreKey_(std::move(byStoreKey)) {}

  // The event of the quest's occurrence; null when the window holds none.
  // Valid as long as this table (or a copy of it) lives.
  const DayEvent* find(const Quest& quest) const;
  // Files the event as the quest's occurrence's, in place of any other
  // (snapshots put together by hand).
  void insert(const Quest& quest, const DayEvent& event);

 private:
  EventTable byStoreKey_;
};

// The title of each quest's calendar: the calendar of the quest's event,
// titled as the user's calendars are. A snapshot built from the stores holds
// the window's events (shared) and the titles of the few calendars rather
// than a title per quest; one put together by hand may file a title for one
// occurrence.
class KingdomQuestCalendarTitles {
 public:
  KingdomQuestCalendarTitles() = default;
  KingdomQuestCalendarTitles(KingdomQuestEvents events, QHash<QString, QString> titlesByCalendarID)
      : events_(std::move(events)), byCalendarID_(std::move(titlesByCalendarID)) {}

  // The title filed for the quest's occurrence, else that of its event's
  // calendar; null when there is neither. Valid as long as this lives.
  const QString* find(const Quest& quest) const;
  // Files a title for the quest's occurrence, whatever its calendar.
  void insert(const Quest& quest, const QString& title);

 private:
  KingdomQuestEvents events_;
  QHash<QString, QString> byCalendarID_;
  QHash<QString, QString> byOccurrence_;  // by KingdomOccurrenceKey
};
