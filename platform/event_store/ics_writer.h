#pragma once
// Changes to the text of an .ics file, made on its own lines (IcsText): a
// change rewrites, adds or removes only the properties and components it
// touches, keeps the parameters it does not know on the lines it rewrites,
// and leaves every other line as it was. A value is written only when it
// differs from what the line already says.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QTimeZone>
#include <optional>

#include "platform/event_store/ics_model.h"
#include "platform/event_store/ics_text.h"
#include "platform/event_store/store_event.h"

namespace IcsWriter {

using Component = IcsText::Component;

// --- values ---
// A DATE or DATE-TIME value with the line's TZID and VALUE parameters.
std::optional<IcsTime> timeOf(const IcsProperty& property, const QByteArray& value);
// The first value of the line.
std::optional<IcsTime> timeOf(const IcsProperty& property);
QByteArray timeText(const IcsTime& time);
// A duration's text ("-PT15M", "P1D") from seconds.
QByteArray durationText(qint64 seconds);
// Seconds of a duration's text; none when it is not one.
std::optional<qint64> durationSeconds(const QByteArray& text);

// --- finding components ---
Component* master(const IcsText& doc, const QString& uid);
QList<Component*> overrides(const IcsText& doc, const QString& uid);
Component* overrideAt(const IcsText& doc, const QString& uid, const QDateTime& occurrenceDate,
                      const IcsZones& zones);
// The occurrence a component's RECURRENCE-ID names.
std::optional<QDateTime> recurrenceInstant(const Component* c, const IcsZones& zones);

// --- times ---
// The way a time is written: all-day as a date, otherwise in the event's zone
// (UTC, a TZID, or floating when the zone is invalid). A TZID the file
// already uses for the same zone is kept as written, and read by its own
// definition.
IcsTime timeFor(const QDateTime& instant, bool allDay, const QTimeZone& eventZone,
                const std::optional<IcsTime>& existing, const IcsZones& zones);
// Writes the time into the line of that name (its other parameters kept), and
// a VTIMEZONE for a TZID the file does not define yet.
void setTime(IcsText& doc, Component* c, const QByteArray& name, const IcsTime& time, const IcsZones& zones);

// --- events ---
// Writes into the component the fields of `wanted` that differ from
// `current` (what was read for the same occurrence). Recurrence is not
// touched here. True when the start, end or place changed (a change
// invitees must hear of).
bool applyChanges(IcsText& doc, Component* c, const StoreEvent& wanted, const StoreEvent& current,
                  const IcsZones& zones);
// Whether an occurrence's own component says nothing its series' master
// does not, once the lines that place either in time, repeat the series or
// stamp a write are set aside: what moving an occurrence alone makes.
bool differsOnlyInTime(const Component& own, const Component& master);
// Stamps a written component: DTSTAMP and LAST-MODIFIED now; for a
// significant change of an event with attendees, SEQUENCE + 1 (RFC 5546).
void stamp(Component* c, const QDateTime& now, bool significant);
void setUid(Component* c, const QString& uid);
// Gives the alarms of the components of a new series, copied from another,
// identifiers of their own (UID, and the X-WR-ALARMUID some clients add):
// one alarm copied into several components keeps one identifier, and the
// links between alarms (RELATED-TO) follow.
void renewAlarmIds(const QList<Component*>& series);

// --- recurrence ---
// Replaces the first RRULE by the editor's rule, or removes every rule.
void setRecurrence(Component* c, const std::optional<EventRecurrence>& recurrence, bool allDay,
                   const QTimeZone& storeZone);
// Ends the first rule just before `limit` (UNTIL), dropping COUNT; the rule's
// other parts stay as written.
void endRuleBefore(Component* master, const IcsTime& masterStart, const QDateTime& limit,
                   const IcsZones& zones);
// Moves the first rule's UNTIL with the series' start, so that it ends on
// the occurrence it ended on: a time by `shift` seconds (a local one read in
// the start's zone, as the series reads it), a day by the days the start's
// own day moved. The rule's other parts stay as written.
void shiftRuleUntil(Component* master, const IcsTime& masterStart, qint64 shift, qint64 dayShift,
                    const IcsZones& zones);
// Replaces COUNT of the first rule.
void setRuleCount(Component* master, qint64 count);
// Moves the days the first rule repeats on with a series' start moved from
// one day to another (both on the series' own calendar): its weekdays
// (BYDAY, numbered ones too), days of the month and of the year, and months,
// where they name the day the start was on, so that each later occurrence
// moves by as many days as the start did. A part that does not name that
// day, or that could not say the moved days, stays as written.
void moveRuleDays(Component* master, const QDate& from, const QDate& to);

// --- extra and excluded dates (RDATE, EXDATE), each value kept in its form ---
// Removes the values at or after `limit` from the lines of that name; the
// removed values are added to `into` (when given) moved by `shift` seconds,
// on lines with the same parameters.
void moveDatesFrom(Component* from, const QByteArray& name, const QDateTime& limit, const IcsZones& zones,
                   Component* into, qint64 shift);
// Moves every value of the lines of that name by `shift` seconds.
void shiftDates(Component* c, const QByteArray& name, qint64 shift, const IcsZones& zones);
// Removes the values that name this instant.
void removeDate(Component* c, const QByteArray& name, const QDateTime& instant, const IcsZones& zones);
void addDate(IcsText& doc, Component* c, const QByteArray& name, const IcsTime& time, const IcsZones& zones);

}  // namespace IcsWriter
