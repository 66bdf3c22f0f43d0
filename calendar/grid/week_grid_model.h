#pragma once
// The numbers of the week calendar's pages: which days a page shows, how the
// anchor moves from page to page, where every quest block and all-day chip
// goes, where the now line sits, and which slot a click falls in. The widget
// only paints what this model computes.
//
// Weeks start on Monday whatever the locale. All day and hour arithmetic is
// done in the screen's time zone, which comes in as an argument.

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QStringList>
#include <QTimeZone>
#include <functional>
#include <optional>

#include "app/menu_command.h"
#include "rules/calendar/display_preferences.h"
#include "rules/calendar/time_travel.h"
#include "rules/calendar/tt_zone_list.h"
#include "rules/quest/day_event.h"
#include "rules/quest/event_table.h"
#include "rules/quest/quest.h"

// One time-grid page: its first day and its days in display order.
struct WeekCtx {
  QDate weekStart;
  QList<QDate> days;
  bool operator==(const WeekCtx&) const = default;
};

// A timed quest placed on a page: its day and its lane in that day's overlap
// cluster.
struct Placed {
  Quest quest;
  qsizetype dayIdx = 0;
  qint64 column = 0;
  qint64 columns = 1;

  // The block's identity: the quest's id, "#", and its start in whole
  // seconds since the reference date (fractions dropped), so two occurrences
  // of one repeating event differ.
  QString key() const;
};

// A secondary time zone the grid draws, with its short label.
struct SecondaryZone {
  QTimeZone zone;
  QString label;
  bool operator==(const SecondaryZone&) const = default;
};

namespace WeekGrid {

inline constexpr double hourHeight = 56;
inline constexpr double gutter = 46;
inline constexpr double headerHeight = 52;
inline constexpr double secColWidth = 40;
inline constexpr double totalHeight = 24 * hourHeight;
inline constexpr double bottomInset = 16;
inline constexpr double allDayGutter = gutter + 4;
inline constexpr double minBlockHeight = 20;
inline constexpr double compactBelow = 42;

// Monday of the week that holds the date.
QDate mondayOf(const QDate& date);

// The page of a mode around the anchor's local date: one day for `day`,
// Monday to Sunday otherwise.
WeekCtx pageFor(CalViewMode mode, const QDate& anchorDay);

// The anchor moved by `step` pages: months for `month` (the day clamps to
// the month's end), one day for `day`, seven days for `week` and `agenda`.
// The wall-clock time is kept.
QDateTime shifted(const QDateTime& anchor, CalViewMode mode, int step, const QTimeZone& zone);

// The first instant of the anchor's month.
QDateTime monthKey(const QDateTime& anchor, const QTimeZone& zone);

// The width of one day column of a page.
double columnWidth(double pageWidth, qsizetype dayCount, qsizetype secondaryZones);

// The timed quests of the page, each on the day it starts (quests of other
// days are left out), laid into lanes day by day; days in page order, quests
// in store order within a day.
QList<Placed> placedQuests(const WeekCtx& ctx, const QList<Quest>& quests, const QTimeZone& zone);

// The hour a page opens at: one before the earliest start among the page's
// timed quests, never below 0; 7 for a page without any.
int initialHour(const WeekCtx& ctx, const QList<Quest>& quests, const QTimeZone& zone);
// The same from the page's placed quests (placedQuests of the page).
int initialHour(const WeekCtx& ctx, const QList<Placed>& placed, const QTimeZone& zone);

// Per day of the page, the all-day quests that cover it, in store order. A
// quest whose raw event is known spans the event's days (its end is
// exclusive); any other shows on its start day only.
QList<QList<Quest>> allDayLists(const WeekCtx& ctx, const QList<Quest>& allDayQuests,
                                const EventTable& rawEvents, const QTimeZone& zone);
bool hasAllDay(const QList<QList<Quest>>& lists);
// The raw event a quest was forged from. The store keeps one per occurrence
// (a repeating event's occurrences share an identifier), so the quest's own
// start picks the occurrence.
std::optional<DayEvent> rawEventOf(const Quest& quest, const EventTable& rawEvents);
// The same without a copy: null when unknown; valid while the table is.
const DayEvent* rawEventPointer(const Quest& quest, const EventTable& rawEvents);
// The same with the key written over `key`, whose room is kept from one
// look-up to the next.
const DayEvent* rawEventPointer(const Quest& quest, const EventTable& rawEvents, QString& key);
// "" for none, else "<n> événement(s)" in the number's form (localised).
QString allDayCountLabel(qsizetype count);

// The largest lane count among the day's placed quests, at least 1.
qint64 laneCount(const QList<Placed>& placed, qsizetype dayIdx);
// The scale that fits a text `advance` wide into `room`, no smaller than
// `least` (then the text is cut); 1 when it fits.
double shrinkToFit(double advance, double room, double least);
// The one size, from `largest` down to `least`, at which every text fits
// `room` as `width` measures it at a size; `least` when none does (the
// texts are then cut). Captions set side by side read as one set so.
int sharedFitSize(const QStringList& texts, int largest, int least, double room,
                  const std::function<double(const QString&, int)>& width);
// One lane's width: lanes are 1 point apart with 1 point free each side;
// at least 24 points unless that would run past the column, in which case
// the lanes share the column exactly.
double laneWidth(double colW, qint64 lanes);
// A placed quest's block in its day column's coordinates, never past the
// column's right edge.
QRectF blockRect(const Placed& placed, double colW, qint64 lanes, const QTimeZone& zone);
inline bool isCompact(const QRectF& block) { return block.height() < compactBelow; }
// The placed quest whose block holds the point (column coordinates) of day
// dayIdx; the one drawn last wins.
std::optional<Placed> blockAt(const QList<Placed>& placed, qsizetype dayIdx, const QPointF& point,
                              double colW, const QTimeZone& zone);

// The narrowest lane whose block still reads: its insets of 5 points leave
// 22 points, three or four letters of a short block's title.
inline constexpr double legibleLane = 32;
// How many lanes at least that wide a day column holds side by side, at
// least 1 (a column too narrow for one still shows its blocks).
qint64 lanesThatFit(double colW);

// The "+N" block standing for quests a day column has no lane for: drawn
// in the column's last lane from the earliest start to the latest end
// among them.
struct OverflowBlock {
  qsizetype dayIdx = 0;
  qint64 lane = 0;   // the column's last lane
  qint64 lanes = 1;  // how many the column holds
  Instant start;
  double minutes = 0;
  QList<Placed> quests;  // the quests it stands for, in time order
};

// What a page draws at a column width: the placed quests that have a lane,
// in the order of `placed` (lane counts capped to what the column holds, so
// the day's lanes share its width), and one block per run of the quests
// that do not (see CalendarLayout::fold), day by day.
struct FittedLanes {
  QList<Placed> shown;
  QList<OverflowBlock> overflow;
};
FittedLanes fitLanes(const QList<Placed>& placed, double colW);
// An overflow block in its day column's coordinates, as a block of its lane.
QRectF overflowRect(const OverflowBlock& block, double colW, const QTimeZone& zone);
// The overflow block of day dayIdx under the point (column coordinates).
std::optional<OverflowBlock> overflowAt(const QList<OverflowBlock>& blocks, qsizetype dayIdx,
                                        const QPointF& point, double colW, const QTimeZone& zone);

// The slot a click at y of a day column stands for: the hour under it
// (at most 23) and the half hour it snaps down to.
QDateTime slotAt(const QDate& day, double y, const QTimeZone& zone);

// The now line's offset from the top of the grid, when the page holds today.
std::optional<double> nowOffset(const WeekCtx& ctx, const QDateTime& now, const QTimeZone& zone);

// The secondary zones to draw, in the stored order: none while the feature
// is off; otherwise the first three stored zones, less those whose
// identifier names no zone (a fourth zone never moves up in their place).
QList<SecondaryZone> resolvedZones(bool enabled, const TTZoneList& list);

// Where the columns of a page sit from its left edge, with `zones`
// secondary zone columns: the zone columns, then the gutter of hour labels,
// then the day columns. The all-day banner's day cells start 4 points
// further right than the header's and the grid's.
struct Columns {
  qsizetype zones = 0;
  double colW = 0;  // one day column
  qsizetype days = 0;

  double zoneLeft(qsizetype index) const { return secColWidth * double(index); }
  double gutterLeft() const { return secColWidth * double(zones); }
  double daysLeft() const { return gutterLeft() + gutter; }
  double dayLeft(qsizetype index) const { return daysLeft() + colW * double(index); }
  double bannerDaysLeft() const { return gutterLeft() + allDayGutter; }
  // The day whose column (starting at `left`) holds x.
  std::optional<qsizetype> dayAt(double x, double left) const;
};
Columns columns(double pageWidth, qsizetype dayCount, qsizetype zones);

// The day the secondary clocks are read for: the Monday of the week that
// holds the anchor, so a page across a clock change shows that day's
// offsets throughout.
QDate zoneReferenceDay(const QDateTime& anchor, const QTimeZone& zone);

// The labels of one secondary column: that zone's clock ("H:MM") at each
// local hour 0 to 24 of the reference day, each drawn across its hour rule.
QStringList secondaryLabels(const QTimeZone& secondary, const QDate& refDay, const QTimeZone& zone);

// A shaded band of a day column: its top and height in grid points.
struct Band {
  double top = 0;
  double height = 0;
  bool operator==(const Band&) const = default;
};
// The hours of the day in which the local zone and every secondary zone are
// all within working hours, as bands of the day column (clipped to the
// grid's 24 hours); none without secondary zones.
QList<Band> overlapShade(const QDate& day, const QList<SecondaryZone>& zones, TimeTravel::WorkHours work,
                         const QTimeZone& zone);

// The pointed minute of the scrubber for a pointer y points below the
// grid's top: whole minutes rounded down to a multiple of 5, within the
// grid's 24 hours; none while the scrubber is off or no zone resolves.
std::optional<int> hoverMinute(double y, bool scrubber, qsizetype zoneCount);
// The offset from the grid's top of a minute of the day.
inline double minuteOffset(int minute) { return minute / 60.0 * hourHeight; }

// What the scrubber's pills read at a pointed minute: the local clock
// (minute 1440 reads "0:00") and each zone's clock on the reference day.
struct ScrubberReading {
  QString local;
  QStringList zones;
  bool operator==(const ScrubberReading&) const = default;
};
ScrubberReading scrubberReading(int minute, const QDate& refDay, const QList<SecondaryZone>& zones,
                                const QTimeZone& zone);

// The first line of a block or chip: the quest name, or in the modes that
// show the event's own title, that title when it is not empty.
QString primaryTitle(const Quest& quest, CalendarTitleMode mode);

}  // namespace WeekGrid
