#pragma once
// The reminders the user gave each calendar event, in whole minutes before
// its start (0 = at the start), kept in the preferences under
// "rpgReminderOffsets.v1" as a JSON object from event identifier to a list.
// Nothing is held in memory: every call reads the preference again.

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "platform/preferences/preferences.h"

namespace RPGReminderStore {

inline constexpr const char* kKey = "rpgReminderOffsets.v1";

// The whole table; empty when absent or unreadable.
QHash<QString, QList<qint64>> all(const Preferences& preferences);
// Entries are replaced, never removed: an empty list stays an empty list.
void set(Preferences& preferences, const QList<qint64>& offsets, const QString& eventID);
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
