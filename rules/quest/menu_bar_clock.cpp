/*
 * Works out what the menu bar shows and when, from a list of quests, the current time and a time
 * zone passed in by the caller. nextIndex picks a quest, countdown words the time left and
 * barTitle joins the two into one line. heraldDate derives a moment from the day's quests, and
 * handoffOpen tells whether now has reached it. flyby chooses the quest to announce, and
 * flybyMessage writes its text. No state is kept here: flown reminders and the last replay date
 * come in as arguments, and the caller has to keep them up to date.
 */
#include "rules/quest/menu_bar_clock.h"

#include <algorithm>
#include <cmath>

#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/core/text.h"
#include "rules/quest/quest_display_title.h"
#include "rules/quest/quest_flyby.h"

namespace MenuBarClock {

namespace {

QString localized(const char* french) { return Loc::string(french, french); }

// From the start of now's day to the start of the next, as instants.
struct Day {
  // The zoned form of the same moment as `from`, kept for callers that need a QDateTime to add to.
  QDateTime start;
  Instant from;
  Instant to;
};

// The end is the start of the next calendar date, not the start plus 24 hours, so a day on which
// the clocks change comes out as 23 or 25 hours where the zone shifts by one.
Day dayOf(const QDateTime& now, const QTimeZone& zone) {
  const QDate date = now.toTimeZone(zone).date();
  const QDateTime start = date.startOfDay(zone);
  return {start, Instant::fromDateTime(start), Instant::fromDateTime(date.addDays(1).startOfDay(zone))};
}

// Half-open: a quest starting exactly at midnight belongs to the day that begins, so no quest
// counts in two days.
bool within(Instant at, const Day& day) { return day.from <= at && at < day.to; }

}  // namespace

// The duration becomes a double before it is multiplied, so large minute counts cannot overflow an
// integer; 90 minutes add 5400 seconds.
Instant endOf(const Quest& quest) { return quest.startDate.addingSeconds(double(quest.durationMin) * 60); }

// Returns the earliest-starting quest that has not ended, which may be one already under way. The
// list needs no sorting, and of two quests with the same start the first in the list wins. The
// result is a position, valid only for this list as it stands, and nullopt when all quests are
// over or the list is empty.
std::optional<qsizetype> nextIndex(const QList<Quest>& quests, Instant now) {
  std::optional<qsizetype> next;
  for (qsizetype i = 0; i < quests.size(); ++i) {
    const Quest& quest = quests.at(i);
    // A quest ending exactly now is over, which agrees with questsDoneToday counting it as done.
    if (!(endOf(quest) > now)) continue;
    if (!next || quest.startDate < quests.at(*next).startDate) next = i;
  }
  return next;
}

QString countdown(Instant start, Instant now) {
  if (start <= now) return localized("en cours");
  // Minutes are rounded up before the split into hours: 61 seconds read as 2 minutes, and 59
  // minutes 30 seconds become 60, shown as "dans 1 h" rather than "dans 60 min".
  const qint64 minutes = std::max<qint64>(1, qint64(std::ceil(start.secondsSince(now) / 60.0)));
  if (minutes < 60) return Format::format(localized("dans %lld min"), {minutes});
  const qint64 hours = minutes / 60;
  const qint64 rest = minutes % 60;
  if (rest == 0) return Format::format(localized("dans %lld h"), {hours});
  // With 125 minutes this gives "dans 2 h 5"; the minutes are not padded with a zero.
  return Format::format(localized("dans %lld h %lld"), {hours, rest});
}

// `next` may be null, which gives the fixed title. The `countdown` parameter hides the function of
// the same name, so the caller passes text that is already worded.
QString barTitle(const Quest* next, const QString& countdown, CalendarTitleMode mode) {
  if (!next) return QStringLiteral("Kelvara");
  QString name = Text::trimWhitespaceAndNewlines(QuestDisplayTitles::leading(*next, mode));
  // A name of 22 graphemes stays whole; one of 23 is cut to 21 plus the ellipsis, so the name
  // never takes more than 22. Cutting by grapheme avoids splitting an accented letter or an emoji.
  if (Text::graphemeCount(name) >= 23) name = Text::prefixGraphemes(name, 21) + u'…';
  const QString emoji = next->emoji.isEmpty() ? QStringLiteral("◆") : next->emoji;
  return emoji + u' ' + name + QStringLiteral(" · ") + countdown;
}

// Gives the moment the day's last quest ends, held between an earliest and a latest time of day,
// or nullopt when a condition is not met or today's replay has already taken place. Quests belong
// to the day by their start alone.
std::optional<QDateTime> heraldDate(const QList<Quest>& quests, const QDateTime& now, const QTimeZone& zone,
                                    const HeraldConditions& conditions) {
  if (!conditions.enabled || !conditions.agenda || !conditions.snapshot || conditions.replayedToday)
    return std::nullopt;
  const Day day = dayOf(now, zone);
  std::optional<Instant> lastEnd;
  for (const Quest& quest : quests) {
    if (!within(quest.startDate, day)) continue;
    const Instant end = endOf(quest);
    // The latest end is kept, not the end of the last quest to start: one from 9:00 to 18:00
    // outweighs one from 10:00 to 11:00.
    if (!lastEnd || end > *lastEnd) lastEnd = end;
  }
  // A day without quests uses the fallback minutes as given; the earliest and latest limits are
  // not applied to it.
  if (!lastEnd) return day.start.addSecs(conditions.fallbackMinutes * 60).toUTC();
  const Instant earliest = day.from.addingSeconds(kHeraldEarliestSeconds);
  const Instant latest = day.from.addingSeconds(kHeraldLatestSeconds);
  // A quest begun at 23:00 and lasting two hours ends on the next day, and the upper limit then
  // decides. Should the two limits ever cross, the latest one wins, as it is applied last.
  return std::min(std::max(*lastEnd, earliest), latest).toDateTime();
}

bool handoffOpen(const std::optional<QDateTime>& herald, const QDateTime& now, const QTimeZone& zone) {
  if (!herald) return false;
  const QDateTime end = dayOf(now, zone).start.addSecs(86'400);
  return *herald <= now && now < end;
}

// The stored date must have the form 2025-03-03, as the comparison is on text. Without a stored
// date no replay has been done.
bool replayDone(const std::optional<QString>& lastReplayDateISO, const QDateTime& now,
                const QTimeZone& zone) {
  if (!lastReplayDateISO) return false;
  // The Gregorian day in the zone, written with ASCII digits whatever the locale.
  return now.toTimeZone(zone).date().toString(Qt::ISODate) == *lastReplayDateISO;
}

// Counts quests that both started today and have ended. One begun yesterday evening and finished
// this morning is left out.
qsizetype questsDoneToday(const QList<Quest>& quests, const QDateTime& now, const QTimeZone& zone) {
  const Day day = dayOf(now, zone);
  const Instant at = Instant::fromDateTime(now);
  return std::count_if(quests.cbegin(), quests.cend(), [&](const Quest& quest) {
    return within(quest.startDate, day) && endOf(quest) <= at;
  });
}

// Picks the nearest upcoming quest that has a reminder due and not yet flown, or nothing.
// `largestOffset` must be at least as large as any offset that remindersOf can return, or quests
// with a longer reminder are skipped. The flown set is only read: the caller has to add the
// returned key, or the same flyby comes back on the next call.
std::optional<Flyby> flyby(const QList<Quest>& quests, Instant now, const RemindersOf& remindersOf,
                           qint64 largestOffset, const QSet<QString>& flown) {
  // No quest further ahead than the largest offset can qualify: most of a
  // long window is passed over without looking its reminders up.
  const double reach = double(largestOffset) * 60 + kFlybyMarginSeconds;

  std::optional<Flyby> held;
  double heldLead = 0;
  for (qsizetype i = 0; i < quests.size(); ++i) {
    const Quest& quest = quests.at(i);
    const double lead = quest.startDate.secondsSince(now);
    // These cheap tests come before remindersOf is called. A quest already started is out, and one
    // no nearer than the quest held cannot replace it, so on equal starts the first in the list
    // stays.
    if (!(lead > 0) || lead > reach || (held && heldLead <= lead)) continue;
    for (const qint64 offset : remindersOf(quest)) {
      // An offset is due from its own distance plus the margin down to the start of the quest, so
      // a check that comes late still finds it. A negative offset is ignored, while zero qualifies
      // within the margin alone.
      if (offset < 0 || !(lead <= double(offset) * 60 + kFlybyMarginSeconds)) continue;
      QString key = QuestFlyby::key(quest.id, quest.startDate, offset);
      // Moves on to the next offset rather than giving up on the quest. With reminders at 30 and
      // 10 minutes and 8 minutes left, both are due; if the 30 has flown, the 10 can still be
      // chosen.
      if (flown.contains(key)) continue;
      // Once this quest is held its own lead equals heldLead, so its remaining offsets stop here
      // and the first due one, in the order of remindersOf, is kept.
      if (held && heldLead <= lead) continue;
      held = Flyby{i, offset, std::move(key)};
      heldLead = lead;
    }
  }
  return held;
}

// Uses the full quest name, without the shortening done in barTitle. If the quest has started by
// the time the message is built, the countdown part reads "en cours".
QString flybyMessage(const Quest& quest, Instant now) {
  const QString emoji = quest.emoji.isEmpty() ? QStringLiteral("⚔️") : quest.emoji;
  return emoji + u' ' + quest.name + QStringLiteral(" — ") + countdown(quest.startDate, now);
}

}  // namespace MenuBarClock
