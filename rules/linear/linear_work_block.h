#pragma once
// Where a block of work on a Linear ticket is proposed: the first free
// quarter-hour slot between 09:00 and 18:00 (wall clock, every day, ten days
// from the day of `from`) clear of the calendar's timed quests, and the
// small clock helpers around it.

#include <QDateTime>
#include <QList>
#include <QTimeZone>
#include <optional>

namespace LinearWorkBlock {

// A timed quest as the finder sees it: busy from its start for its length,
// at least one minute.
struct Busy {
  QDateTime start;
  qint64 durationMin = 0;
};

// `date` moved up to the next whole multiple of `minutes` on the clock,
// seconds cleared; a time already on the grid stays (step at least 1).
QDateTime roundUpToStep(const QDateTime& date, int minutes, const QTimeZone& zone);

// The first start of a `durationMin` block from `from` rounded up to the
// quarter hour; none when ten days hold no room.
std::optional<QDateTime> nextAvailableStart(const QList<Busy>& quests, const QDateTime& from,
                                            qint64 durationMin, const QTimeZone& zone);

// The next half hour after `now`, seconds cleared: before :30 to :30 of this
// hour, else to :00 of the next, on the zone's wall clock.
QDateTime nextHalfHour(const QDateTime& now, const QTimeZone& zone);

// The finder's start, or the next half hour when ten days are full.
QDateTime proposedStart(const QList<Busy>& quests, const QDateTime& now, qint64 durationMin,
                        const QTimeZone& zone);

// The day of `day` at the hour and minute of `time`, seconds 0, in the zone
// (a time missing that day moves to the next existing one); `time` when that
// cannot be formed.
QDateTime combine(const QDateTime& day, const QDateTime& time, const QTimeZone& zone);

}  // namespace LinearWorkBlock
