#pragma once
// The five counters of the live map's summary dock, in the dock's order.

#include <QString>

struct KingdomLiveMapSummary {
  qint64 todayEvents = 0;  // the quests starting on the day of building
  qint64 tasks = 0;        // open household vault tasks
  qint64 reminders = 0;    // open reminders
  qint64 tickets = 0;      // the user's own open Linear tickets
  qint64 guildSignals = 1;
  bool demoEvents = false;  // today's events are the invented demo day
  // What the calendars could not give (a folder gone, files left out), said
  // beside today's events; empty when all was read.
  QString calendarNotice;

  bool operator==(const KingdomLiveMapSummary&) const = default;
};
