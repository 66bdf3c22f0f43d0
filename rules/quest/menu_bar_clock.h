#pragma once
// What the menu-bar clock works out at each tick, as pure functions of the
// loaded timed quests and the moment: the next quest and its countdown, the
// tray's title, the evening herald and the hand-off window it opens, the
// quests finished today, and the quest the griffon announces.
//
// A quest ends `durationMin` minutes after its start. Days are the calendar
// days of the zone given.

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QTimeZone>
#include <functional>
#include <optional>

#include "rules/calendar/display_preferences.h"
#include "rules/core/instant.h"
#include "rules/quest/quest.h"

namespace MenuBarClock {

// A flyby may come this long before its offset's minute.
inline constexpr qint64 kFlybyMarginSeconds = 90;
// A herald after the day's last quest lies between these (seconds after the
// start of the day, so a day when the clock changes keeps them in seconds).
inline constexpr qint64 kHeraldEarliestSeconds = 64'800;
inline constexpr qint64 kHeraldLatestSeconds = 79'200;
inline constexpr qint64 kDefaultHeraldFallbackMinutes = 1230;

Instant endOf(const Quest& quest);

// The quest not yet ended (its end strictly after now) that starts first; of
// two with the same start, the one met first. None when every quest ended.
std::optional<qsizetype> nextIndex(const QList<Quest>& quests, Instant now);

// "en cours" once started; otherwise the minutes left, rounded up and at
// least 1: "dans 59 min", "dans 1 h", "dans 1 h 1". Localised.
QString countdown(Instant start, Instant now);

// "Kelvara" without a next quest; otherwise its emoji ("◆" when empty), a
// space, its trimmed name in the title mode (from 23 characters on: the
// first 21 and "…"), " · " and the countdown given.
QString barTitle(const Quest* next, const QString& countdown,
                 CalendarTitleMode mode = CalendarTitleMode::epic);

// Why there would be no herald, tested in this order.
struct HeraldConditions {
  bool enabled = true;         // the herald's switch
  bool agenda = true;          // the quests are the user's own, not demo ones
  bool snapshot = false;       // the phone published a day snapshot
  bool replayedToday = false;  // the day was already replayed
  qint64 fallbackMinutes = kDefaultHeraldFallbackMinutes;
};

// The evening herald: the latest end of today's quests (by start) held
// between 18:00 and 22:00, else the fallback minutes after midnight, not
// held. May lie in the past.
std::optional<QDateTime> heraldDate(const QList<Quest>& quests, const QDateTime& now, const QTimeZone& zone,
                                    const HeraldConditions& conditions);

// The hand-off window: open from the herald until the start of today plus a
// day, closed without a herald.
bool handoffOpen(const std::optional<QDateTime>& herald, const QDateTime& now, const QTimeZone& zone);

// Whether the day's replay date ("yyyy-MM-dd") is today's.
bool replayDone(const std::optional<QString>& lastReplayDateISO, const QDateTime& now, const QTimeZone& zone);

// Today's quests (by start) that have ended, at now included.
qsizetype questsDoneToday(const QList<Quest>& quests, const QDateTime& now, const QTimeZone& zone);

struct Flyby {
  qsizetype quest = 0;  // index in the list
  qint64 offsetMinutes = 0;
  QString key;  // QuestFlyby::key
  friend bool operator==(const Flyby&, const Flyby&) = default;
};

// A quest's reminders, in minutes before its start, as they ring: the
// offsets a flyby may stand in for.
using RemindersOf = std::function<QList<qint64>(const Quest&)>;

// The one flyby to ask for now: the soonest quest still to start that is
// within an offset's minute plus the margin, with the first such offset of
// its reminders whose key has not flown; a tie between quests goes to the
// one met first. An empty list asks for none, and a reminder after the start
// (a negative offset) is no flyby's. No quest further ahead than
// `largestOffset` minutes and the margin is looked up.
std::optional<Flyby> flyby(const QList<Quest>& quests, Instant now, const RemindersOf& remindersOf,
                           qint64 largestOffset, const QSet<QString>& flown);

// The griffon's banner: emoji ("⚔️" when empty), the name, " — " and the
// countdown.
QString flybyMessage(const Quest& quest, Instant now);

}  // namespace MenuBarClock
