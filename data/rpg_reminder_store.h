#pragma once
// The reminders the user gave each calendar event, in whole minutes before
// its start (0 = at the start), kept in the preferences under
// "rpgReminderOffsets.v1" as a JSON object from event identifier to a list.
// Nothing is held in memory: every call reads the preference again.
//
// The table is read and written whole: the quest store writes it on a
// worker and drops the lists the calendar no longer needs each time
// (setPruning), so that it holds the events of the days shown and those to
// come, not one list per event ever made (past some 15,000 the value would
// no longer fit in the preferences).

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "platform/event_store/event_store.h"
#include "platform/preferences/preferences.h"

namespace RPGReminderStore {

inline constexpr const char* kKey = "rpgReminderOffsets.v1";

// The whole table; empty when absent or unreadable.
QHash<QString, QList<qint64>> all(const Preferences& preferences);
// The days before today a calendar window shows: an event that ended
// before them is not shown again where its reminders count.
inline constexpr qint64 kKeptDays = 120;

// Replaces the event's list; an empty list stays an empty list.
void set(Preferences& preferences, const QList<qint64>& offsets, const QString& eventID);
// The same, and in the same write the lists of events the calendar no
// longer holds, or of single events that ended more than kKeptDays before
// `now`, are dropped; a series stays while the calendar holds it. Nothing is
// dropped without access, nor for an event whose calendar is not there now
// (a folder may be away for a while). Reads the calendar: on a worker.
void setPruning(Preferences& preferences, EventStore& calendar, const QList<qint64>& offsets,
                const QString& eventID, const QDateTime& now);
std::optional<QList<qint64>> offsets(const Preferences& preferences, const QString& eventID);
// The reminders an event stands with: the list the user gave it in the app
// when there is one, else the calendar's own alarms of the event (seconds
// from its start, negative before it; see fromAlarms); none when it has
// neither, or only alarms after its start.
std::optional<QList<qint64>> ofEvent(const Preferences& preferences, const QString& eventID,
                                     const QList<qint64>& alarmSeconds);
// The same over the table read once (all()), for many events at a time.
std::optional<QList<qint64>> ofEvent(const QHash<QString, QList<qint64>>& table, const QString& eventID,
                                     const QList<qint64>& alarmSeconds);
// Alarms at or before the start, in whole minutes rounded up (none rings
// later than its alarm); normalised.
QList<qint64> fromAlarms(const QList<qint64>& alarmSeconds);

// Distinct, non-negative, ascending.
QList<qint64> normalized(const QList<qint64>& offsets);
// The list when given (even empty), else the fallback alone, else nothing; normalised.
QList<qint64> normalizedReminderOffsets(const std::optional<QList<qint64>>& offsets,
                                        const std::optional<qint64>& fallback);

}  // namespace RPGReminderStore
