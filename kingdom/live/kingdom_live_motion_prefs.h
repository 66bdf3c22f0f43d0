#pragma once
// Two small policies of the live map: whether its decorative motion is on,
// and the order in which waiting map signals are played. From Monday to
// Friday a task signal (a household member's or a Todoist assignee's, or
// any walk from the family realm to the factions realm) gains 20 points, so
// that the day's chores are not overtaken by tickets and meetings.

#include <QList>
#include <QTimeZone>

#include "kingdom/actors/kingdom_map_signal.h"

class Preferences;

namespace KingdomLiveMotionPrefs {

inline constexpr qint64 kWeekdayTaskBonus = 20;

// "kingdom.live.ambientMotion": true when never written, else as the
// general settings read it.
bool ambientMotionOn(const Preferences& preferences);

// An actor key starting with "family:" or "todoist:" (exactly, case
// included), or a walk from family to factions.
bool isTaskSignal(const KingdomMapSignal& signal);

// Whether `a` plays before `b`: the higher priority, with the bonus of a
// task signal made on a weekday in `zone`; then the older.
bool compare(const KingdomMapSignal& a, const KingdomMapSignal& b, const QTimeZone& zone);

// In play order; signals that compare equal keep their order.
QList<KingdomMapSignal> sortedSignals(QList<KingdomMapSignal> waiting, const QTimeZone& zone);

}  // namespace KingdomLiveMotionPrefs
