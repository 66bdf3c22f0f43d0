/*
 * Turns quests into what a day or week grid draws: the page's days, a lane for each timed quest,
 * rectangles, all-day lists and hour labels. pageFor yields the days, placedQuests sorts quests
 * into them and assigns lanes, and fitLanes folds lanes too narrow to read into overflow blocks.
 * Drawing and hit testing then share the same rectangle functions, so a click lands on what was
 * drawn. The functions keep no state between calls; a day index refers to a position in the page's
 * day list, and every wall-clock reading is made in the zone passed in.
 */
#include "calendar/grid/week_grid_model.h"

#include <algorithm>
#include <cmath>

#include "data/quest_store.h"
#include "rules/calendar/calendar_layout.h"
#include "rules/calendar/time_travel_data.h"
#include "rules/core/calendar_time.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "rules/core/numeric.h"
#include "rules/quest/quest_display_title.h"
#include "rules/quest/quest_engine.h"

namespace {

QDateTime local(Instant instant, const QTimeZone& zone) { return instant.toDateTime().toTimeZone(zone); }
QDate dayOf(Instant instant, const QTimeZone& zone) { return local(instant, zone).date(); }

// Minutes since midnight of the instant's wall clock.
int minuteOfDay(Instant instant, const QTimeZone& zone) {
  const QTime t = local(instant, zone).time();
  return t.hour() * 60 + t.minute();
}

// Instants well around the page's days: a quest starting outside them is on
// none of its days, whatever the zone's clock changes do, so the costly
// conversion to the local day is done only for the few inside. Two days of
// margin each side hold any offset change.
struct PageReach {
  Instant from;
  Instant to;
  // Half open: an instant equal to `to` is already outside.
  bool holds(Instant instant) const { return from <= instant && instant < to; }
};

PageReach reachOf(const WeekCtx& ctx, const QTimeZone& zone) {
  // Without days both ends get the same default value, so the half-open test holds no instant.
  if (ctx.days.isEmpty()) return {};
  // The days are not assumed to be in order, so both ends are searched for.
  const auto [first, last] = std::minmax_element(ctx.days.cbegin(), ctx.days.cend());
  const qint64 margin = 2 * 86'400;
  return {Instant::fromDateTime(CalendarTime::startOfDay(*first, zone)).addingSeconds(-margin),
          Instant::fromDateTime(CalendarTime::startOfDay(last->addDays(1), zone)).addingSeconds(margin)};
}

// The page's days as the milliseconds they span, so that the day of an
// instant (and its minute, on a day whose clock runs evenly) is found by
// comparing numbers: a crowded page meets thousands of quests, and a
// conversion to the zone for each costs more than all the rest. An instant
// counts in whole milliseconds as its conversion rounds it.
class PageDays {
 public:
  PageDays(const WeekCtx& ctx, const QTimeZone& zone) : zone_(zone) {
    for (const QDate& day : ctx.days) {
      const QDateTime start = CalendarTime::startOfDay(day, zone);
      const QDateTime end = CalendarTime::startOfDay(day.addDays(1), zone);
      // A clock change within the day (or at its start) moves its minutes
      // off the time elapsed since midnight: those are read in the zone.
      const bool even = start.isValid() && end.isValid() &&
                        zone.offsetFromUtc(start) == zone.offsetFromUtc(end.addMSecs(-1)) &&
                        zone.transitions(start, end).isEmpty();
      // Appended in the page's own order, so an index found here also indexes ctx.days and the
      // buckets built from it.
      days_.append({start.toMSecsSinceEpoch(), end.toMSecsSinceEpoch(), even});
    }
  }

  // The index of the page's day the instant falls on (the last one of that
  // date), none for an instant of another day.
  std::optional<qsizetype> dayOf(Instant instant) const {
    const auto ms = msOf(instant);
    if (!ms) return std::nullopt;
    // Both bounds are real midnights in the zone, so a 23 or 25 hour day needs no special handling
    // here.
    for (qsizetype i = days_.size() - 1; i >= 0; --i)
      if (days_.at(i).start <= *ms && *ms < days_.at(i).end) return i;
    return std::nullopt;
  }

  // Minutes since midnight of the instant's wall clock, on day `index`.
  int minuteOfDay(Instant instant, qsizetype index) const {
    // The index must be the one dayOf gave for this same instant: that guarantees a valid
    // conversion and a result inside the day.
    const Day& day = days_.at(index);
    if (!day.even) return ::minuteOfDay(instant, zone_);
    // On an even day elapsed time equals clock time: 34,200,000 ms after midnight is minute 570,
    // or 09:30.
    return int(Numeric::floorDiv(*msOf(instant) - day.start, 60'000));
  }

 private:
  struct Day {
    qint64 start;
    qint64 end;
    // True when the offset from UTC stays the same from start to end, which lets minuteOfDay skip
    // the zone conversion.
    bool even;
  };
  // An instant that has no valid date gives none, and so dayOf puts it on no day.
  static std::optional<qint64> msOf(Instant instant) {
    const QDateTime at = instant.toDateTime();
    if (!at.isValid()) return std::nullopt;
    return at.toMSecsSinceEpoch();
  }

  QTimeZone zone_;
  QList<Day> days_;
};

}  // namespace

// The start is part of the key because occurrences of one quest may share its id. Fractions of a
// second are dropped, so two starts within the same whole second give the same key.
QString Placed::key() const {
  return quest.id + QLatin1Char('#') +
         QString::number(qint64(std::trunc(quest.startDate.secondsSinceReference)));
}

namespace WeekGrid {

// Qt numbers Monday 1 to Sunday 7, so a Wednesday goes back 2 days and a Sunday 6, to the Monday
// before it.
QDate mondayOf(const QDate& date) { return date.addDays(1 - date.dayOfWeek()); }

WeekCtx pageFor(CalViewMode mode, const QDate& anchorDay) {
  // A day page starts on the anchor itself; the other modes all get the seven days from its
  // Monday.
  if (mode == CalViewMode::day) return {anchorDay, {anchorDay}};
  const QDate monday = mondayOf(anchorDay);
  WeekCtx ctx{monday, {}};
  for (int i = 0; i < 7; ++i) ctx.days.append(monday.addDays(i));
  return ctx;
}

QDateTime shifted(const QDateTime& anchor, CalViewMode mode, int step, const QTimeZone& zone) {
  const QDateTime here = anchor.toTimeZone(zone);
  switch (mode) {
    case CalViewMode::month:
      // addMonths falls back to the last day of a shorter month: 31 January plus one is 28 or 29
      // February, and stepping back then gives the 28th or 29th, not the 31st. The wall time is
      // resolved again because the target date may have another offset.
      return CalendarTime::resolveWallClock(here.date().addMonths(step), here.time(), zone);
    case CalViewMode::day:
      return CalendarTime::addingDays(here, step, zone);
    case CalViewMode::week:
    case CalViewMode::agenda:
      break;
  }
  // Week and agenda both move by seven days. The step is widened before the multiplication so that
  // a large one cannot overflow an int.
  return CalendarTime::addingDays(here, qint64(step) * 7, zone);
}

// Every anchor within one month of the zone gives the same value, so results can be compared or
// stored by month.
QDateTime monthKey(const QDateTime& anchor, const QTimeZone& zone) {
  const QDate d = anchor.toTimeZone(zone).date();
  return CalendarTime::startOfDay(QDate(d.year(), d.month(), 1), zone);
}

// The result is zero or negative when the page is no wider than the gutter and zone columns
// together; Columns::dayAt checks for that before it divides.
double columnWidth(double pageWidth, qsizetype dayCount, qsizetype secondaryZones) {
  const double free = pageWidth - gutter - secColWidth * double(secondaryZones);
  return free / double(std::max<qsizetype>(dayCount, 1));
}

// The result holds the days one after the other, in page order, and fitLanes depends on that
// grouping. A quest is placed only on the day it starts, even if it runs past midnight.
QList<Placed> placedQuests(const WeekCtx& ctx, const QList<Quest>& quests, const QTimeZone& zone) {
  // Each day's quests by their place in the list: a quest is copied once,
  // into its placement.
  QList<QList<qsizetype>> buckets(ctx.days.size());
  const PageReach reach = reachOf(ctx, zone);
  const PageDays days(ctx, zone);
  qsizetype count = 0;
  for (qsizetype i = 0; i < quests.size(); ++i) {
    const Instant start = quests.at(i).startDate;
    if (!reach.holds(start)) continue;
    if (const auto d = days.dayOf(start)) {
      buckets[*d].append(i);
      ++count;
    }
  }
  QList<Placed> out;
  out.reserve(count);
  const auto startOf = [&quests](qsizetype i) { return quests.at(i).startDate; };
  const auto durationOf = [&quests](qsizetype i) { return quests.at(i).durationMin; };
  // Lanes are worked out day by day, so quests on different days never compete for a column. The
  // items are positions in `quests`, not in the bucket.
  for (qsizetype d = 0; d < buckets.size(); ++d)
    for (const auto& lane : CalendarLayout::place(buckets.at(d), startOf, durationOf))
      out.append({quests.at(lane.item), d, lane.column, lane.columns});
  return out;
}

int initialHour(const WeekCtx& ctx, const QList<Quest>& quests, const QTimeZone& zone) {
  int earliest = 8;
  bool any = false;
  const PageReach reach = reachOf(ctx, zone);
  const PageDays days(ctx, zone);
  for (const Quest& q : quests) {
    if (!reach.holds(q.startDate)) continue;
    const auto d = days.dayOf(q.startDate);
    if (!d) continue;
    const int hour = days.minuteOfDay(q.startDate, *d) / 60;
    // The first quest found replaces the default 8 instead of being compared with it: a page whose
    // earliest quest is at 14:00 opens at 13, while an empty page opens at 7.
    earliest = any ? std::min(earliest, hour) : hour;
    any = true;
  }
  return std::max(earliest - 1, 0);
}

int initialHour(const WeekCtx& ctx, const QList<Placed>& placed, const QTimeZone& zone) {
  if (placed.isEmpty()) return 7;
  const PageDays days(ctx, zone);
  // 24 lies above any real hour, so the first quest always replaces it. The empty list has already
  // returned 7, the same answer as the other overload.
  int earliest = 24;
  for (const Placed& p : placed)
    earliest = std::min(earliest, days.minuteOfDay(p.quest.startDate, p.dayIdx) / 60);
  return std::max(earliest - 1, 0);
}

std::optional<DayEvent> rawEventOf(const Quest& quest, const EventTable& rawEvents) {
  if (const DayEvent* raw = rawEventPointer(quest, rawEvents)) return *raw;
  return std::nullopt;
}

// The pointer leads into rawEvents and lasts only as long as that entry does; rawEventOf gives a
// copy for callers that must outlive it.
const DayEvent* rawEventPointer(const Quest& quest, const EventTable& rawEvents) {
  QString key;
  return rawEventPointer(quest, rawEvents, key);
}

// `key` is scratch space: a loop can pass the same string for each quest rather than build a new
// one every time.
const DayEvent* rawEventPointer(const Quest& quest, const EventTable& rawEvents, QString& key) {
  QuestStore::writeOccurrenceKey(quest, key);
  const auto it = rawEvents.constFind(key);
  return it == rawEvents.cend() ? nullptr : &*it;
}

QList<QList<Quest>> allDayLists(const WeekCtx& ctx, const QList<Quest>& allDayQuests,
                                const EventTable& rawEvents, const QTimeZone& zone) {
  QList<QList<Quest>> lists(ctx.days.size());
  const PageReach reach = reachOf(ctx, zone);
  // Each day's start and each event's days are worked out once: a page of a
  // crowded window meets hundreds of all-day events.
  QList<QDateTime> dayStarts;
  for (const QDate& day : ctx.days) dayStarts.append(CalendarTime::startOfDay(day, zone));
  QString key;
  for (const Quest& q : allDayQuests) {
    // The raw event starts at the quest's start (that is its key): one that
    // starts after the page covers none of its days.
    if (q.startDate >= reach.to) continue;
    const DayEvent* raw = rawEventPointer(q, rawEvents, key);
    // Without a raw event the quest's start day is all there is to go by, so it must fall near the
    // page.
    if (!raw && !reach.holds(q.startDate)) continue;
    // The end is exclusive: an event ending at midnight does not reach that day, hence the second
    // taken off. The maximum keeps an event of zero length at its start instead of a second before
    // it.
    if (raw && std::max(raw->endDate.addingSeconds(-1), raw->startDate) < reach.from) continue;
    const auto span = raw ? std::optional(QuestEngine::allDaySpan(raw->startDate, raw->endDate, zone))
                          : std::nullopt;
    const QDate startDay = raw ? QDate() : dayOf(q.startDate, zone);
    for (qsizetype d = 0; d < ctx.days.size(); ++d) {
      // An event of several days is added to each page day it covers, so the same quest may appear
      // in several lists.
      const bool shown = span ? span->covers(dayStarts.at(d)) : startDay == ctx.days.at(d);
      if (shown) lists[d].append(q);
    }
  }
  return lists;
}

bool hasAllDay(const QList<QList<Quest>>& lists) {
  return std::any_of(lists.begin(), lists.end(), [](const QList<Quest>& l) { return !l.isEmpty(); });
}

QString allDayCountLabel(qsizetype count) {
  if (count == 0) return {};
  return Format::format(
      Loc::plural("weekGrid.allDayCount", qint64(count), "%lld événement", "%lld événements"),
      {qint64(count)});
}

double shrinkToFit(double advance, double room, double least) {
  // The second test also keeps a zero advance out of the division when the room is negative.
  if (advance <= room || advance <= 0) return 1;
  // An advance of 120 in a room of 90 gives 0.75; with `least` at 0.8 it gives 0.8, and the text
  // still overruns its room.
  return std::max(least, room / advance);
}

// Finds one size for all texts, so the widest decides. `least` is returned without being measured,
// so the caller must be ready for text that does not fit at that size.
int sharedFitSize(const QStringList& texts, int largest, int least, double room,
                  const std::function<double(const QString&, int)>& width) {
  for (int size = largest; size > least; --size) {
    const bool fits = std::all_of(texts.cbegin(), texts.cend(),
                                  [&](const QString& text) { return width(text, size) <= room; });
    if (fits) return size;
  }
  return least;
}

// The most crowded moment sets the lane count for the whole day, which keeps its blocks equally
// wide. A day without quests counts one lane.
qint64 laneCount(const QList<Placed>& placed, qsizetype dayIdx) {
  qint64 n = 1;
  for (const Placed& p : placed)
    if (p.dayIdx == dayIdx) n = std::max(n, p.columns);
  return n;
}

double laneWidth(double colW, qint64 lanes) {
  const double n = double(std::max<qint64>(lanes, 1));
  // Each lane has 2 points of margin and there is 1 between neighbours: 3 lanes in 110 points
  // leave 102, or 34 each.
  const double shared = (colW - (n - 1) - 2 * n) / n;
  const double floored = std::max(shared, 24.0);
  // The 24-point floor holds only while the lanes still fit their column.
  if (floored * n + 2 * n + (n - 1) <= colW) return floored;
  return std::max(shared, 0.0);
}

namespace {

// A block of lane `column` of `lanes` from `start`, `minutes` long.
QRectF laneRect(qint64 column, qint64 lanes, Instant start, double minutes, double colW,
                const QTimeZone& zone) {
  const double laneW = laneWidth(colW, lanes);
  // The step of 3 matches the margins and gap in laneWidth: lanes of 34 start at 1, 38 and 75, and
  // the last ends at 109 in a column of 110.
  const double x = (laneW + 3) * double(column) + 1;
  const double y = hourHeight * minuteOfDay(start, zone) / 60.0;
  // The 2 points taken off leave a gap before a block that follows directly; very short quests are
  // raised to the minimum height.
  const double h = std::max(minBlockHeight, minutes / 60.0 * hourHeight - 2);
  // Cuts the block at the column's right edge. laneWidth never returns a negative width, which
  // std::clamp needs for its bounds to be in order.
  const double w = std::clamp(colW - x, 0.0, laneW);
  return {x, y, w, h};
}

}  // namespace

// `lanes` is the count for the whole day, as laneCount gives it, not placed.columns, which may be
// smaller.
QRectF blockRect(const Placed& placed, double colW, qint64 lanes, const QTimeZone& zone) {
  return laneRect(placed.column, lanes, placed.quest.startDate, double(placed.quest.durationMin), colW, zone);
}

std::optional<Placed> blockAt(const QList<Placed>& placed, qsizetype dayIdx, const QPointF& point,
                              double colW, const QTimeZone& zone) {
  const qint64 lanes = laneCount(placed, dayIdx);
  // Searched from the back, so where rectangles overlap the quest placed later wins.
  for (auto it = placed.crbegin(); it != placed.crend(); ++it)
    if (it->dayIdx == dayIdx && blockRect(*it, colW, lanes, zone).contains(point)) return *it;
  return std::nullopt;
}

qint64 lanesThatFit(double colW) {
  // n lanes of width w take n·w, 2 points of margin each and 1 between.
  const double n = std::floor((colW + 1) / (legibleLane + 3));
  return n >= 1 ? qint64(n) : 1;
}

// `placed` must keep each day's quests together, as placedQuests does: a day split in two would be
// folded as two separate days.
FittedLanes fitLanes(const QList<Placed>& placed, double colW) {
  const qint64 room = lanesThatFit(colW);
  const bool fits =
      std::all_of(placed.cbegin(), placed.cend(), [room](const Placed& p) { return p.columns <= room; });
  if (fits) return {placed, {}};
  FittedLanes out;
  out.shown.reserve(placed.size());
  // The placed list holds the days one after the other.
  for (qsizetype first = 0; first < placed.size();) {
    const qsizetype day = placed.at(first).dayIdx;
    qsizetype end = first;
    QList<CalendarLayout::Span> spans;
    QList<qint64> column;
    for (; end < placed.size() && placed.at(end).dayIdx == day; ++end) {
      const Placed& p = placed.at(end);
      // Spans are numbered from 0 within the day, so folded.hidden and run.members need `first`
      // added to reach the placed list.
      spans.append(CalendarLayout::spanOf(end - first, p.quest.startDate, p.quest.durationMin));
      column.append(p.column);
    }
    const CalendarLayout::Folded folded = CalendarLayout::fold(spans, column, room);
    for (qsizetype i = first; i < end; ++i) {
      if (folded.hidden.at(i - first)) continue;
      Placed p = placed.at(i);
      // Capped so that laneCount on the shown quests does not exceed the room: 5 columns with room
      // for 3 become 3.
      p.columns = std::min(p.columns, room);
      out.shown.append(std::move(p));
    }
    for (const CalendarLayout::Overflow& run : folded.runs) {
      // The overflow block takes the last lane that fits. The run is in seconds and the block in
      // minutes: a run of 5,400 becomes 90.
      OverflowBlock block{day, room - 1, room, Instant{run.begin}, (run.end - run.begin) / 60.0, {}};
      // Members come from the original list, not from the capped copies.
      for (const qsizetype m : run.members) block.quests.append(placed.at(first + m));
      out.overflow.append(std::move(block));
    }
    first = end;
  }
  return out;
}

QRectF overflowRect(const OverflowBlock& block, double colW, const QTimeZone& zone) {
  return laneRect(block.lane, block.lanes, block.start, block.minutes, colW, zone);
}

std::optional<OverflowBlock> overflowAt(const QList<OverflowBlock>& blocks, qsizetype dayIdx,
                                        const QPointF& point, double colW, const QTimeZone& zone) {
  for (const OverflowBlock& block : blocks)
    if (block.dayIdx == dayIdx && overflowRect(block, colW, zone).contains(point)) return block;
  return std::nullopt;
}

QDateTime slotAt(const QDate& day, double y, const QTimeZone& zone) {
  const qint64 m = std::max<qint64>(qint64(std::trunc(y / hourHeight * 60)), 0);
  // QTime accepts no hour 24, so a point below the grid stays in the last hour.
  const int hour = int(std::min<qint64>(m / 60, 23));
  // Rounds down to the half hour: a point at 09:48 gives 09:30.
  const int minute = m % 60 >= 30 ? 30 : 0;
  return CalendarTime::resolveWallClock(day, QTime(hour, minute), zone);
}

// None when the current day in this zone is not on the page. Seconds are ignored, so the offset
// changes once a minute.
std::optional<double> nowOffset(const WeekCtx& ctx, const QDateTime& now, const QTimeZone& zone) {
  const QDateTime here = now.toTimeZone(zone);
  if (!ctx.days.contains(here.date())) return std::nullopt;
  return (here.time().hour() * 60 + here.time().minute()) / 60.0 * hourHeight;
}

QString primaryTitle(const Quest& quest, CalendarTitleMode mode) {
  return QuestDisplayTitles::leading(quest, mode);
}

}  // namespace WeekGrid

QList<SecondaryZone> WeekGrid::resolvedZones(bool enabled, const TTZoneList& list) {
  QList<SecondaryZone> out;
  if (!enabled) return out;
  // The limit counts entries before their zones are resolved: one that has no zone is left out,
  // and a fourth does not take its place.
  for (const TTZone& entry : list.zones.mid(0, 3))
    if (const auto zone = entry.zone())
      out.append({*zone, TimeTravelData::shortLabel(entry.label, entry.id)});
  return out;
}

namespace WeekGrid {

std::optional<qsizetype> Columns::dayAt(double x, double left) const {
  // Checked before the conversion, which truncates toward zero and would otherwise put a point
  // just left of the grid in day 0.
  if (x < left || colW <= 0) return std::nullopt;
  const auto index = qsizetype((x - left) / colW);
  if (index >= days) return std::nullopt;
  return index;
}

Columns columns(double pageWidth, qsizetype dayCount, qsizetype zones) {
  return {zones, columnWidth(pageWidth, dayCount, zones), dayCount};
}

QDate zoneReferenceDay(const QDateTime& anchor, const QTimeZone& zone) {
  return mondayOf(anchor.toTimeZone(zone).date());
}

QStringList secondaryLabels(const QTimeZone& secondary, const QDate& refDay, const QTimeZone& zone) {
  const QDateTime day = CalendarTime::startOfDay(refDay, zone);
  QStringList labels;
  // Gives 25 labels, because the line closing the day at hour 24 has one too.
  for (int h = 0; h <= 24; ++h) labels.append(TimeTravel::secondaryHourLabel(h, day, zone, secondary));
  return labels;
}

QList<Band> overlapShade(const QDate& day, const QList<SecondaryZone>& zones, TimeTravel::WorkHours work,
                         const QTimeZone& zone) {
  if (zones.isEmpty()) return {};
  QList<QTimeZone> secondaries;
  for (const SecondaryZone& z : zones) secondaries.append(z.zone);
  QList<Band> bands;
  for (const TimeTravel::HourRange& range :
       TimeTravel::workHoursOverlapLocalMulti(CalendarTime::startOfDay(day, zone), zone, secondaries, work)) {
    const double a = std::max(range.lower, 0.0);
    const double b = std::min(range.upper, 24.0);
    // A range of 22 to 26 is cut to 22 to 24; one wholly outside the day ends up with a >= b and
    // is dropped.
    if (a < b) bands.append({a * hourHeight, (b - a) * hourHeight});
  }
  return bands;
}

std::optional<int> hoverMinute(double y, bool scrubber, qsizetype zoneCount) {
  if (!scrubber || zoneCount == 0) return std::nullopt;
  const qint64 minute = qint64(std::trunc(y / hourHeight * 60));
  // Snaps down to 5 minutes: 553 becomes 550. The upper limit is 1440, the end of the day, and
  // points above the grid give 0.
  return int(std::clamp<qint64>(Numeric::floorDiv(minute, 5) * 5, 0, 24 * 60));
}

// The minute belongs to refDay, since a secondary zone's difference from the main one can change
// with the date. Readings follow the order of `zones`.
ScrubberReading scrubberReading(int minute, const QDate& refDay, const QList<SecondaryZone>& zones,
                                const QTimeZone& zone) {
  const QDateTime day = CalendarTime::startOfDay(refDay, zone);
  ScrubberReading reading{TimeTravel::clockLabel(minute), {}};
  for (const SecondaryZone& z : zones)
    reading.zones.append(TimeTravel::secondaryClockLabel(minute, day, zone, z.zone));
  return reading;
}

}  // namespace WeekGrid
