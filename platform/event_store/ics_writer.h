#pragma once
// Changes to the text of an .ics file, made on libical's own tree so that
// every property and parameter the app does not know is written back as it
// was. The caller holds the libical lock (IcsLibrary::mutex) throughout.

#include <libical/ical.h>
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QTimeZone>
#include <optional>

#include "platform/event_store/ics_model.h"
#include "platform/event_store/store_event.h"

class IcsDocument {
 public:
  IcsDocument() = default;
  explicit IcsDocument(icalcomponent* root) : root_(root) {}
  IcsDocument(IcsDocument&& other) noexcept : root_(other.root_) { other.root_ = nullptr; }
  IcsDocument& operator=(IcsDocument&& other) noexcept;
  IcsDocument(const IcsDocument&) = delete;
  IcsDocument& operator=(const IcsDocument&) = delete;
  ~IcsDocument();

  // A VCALENDAR from file text; an empty document when the text holds none.
  static IcsDocument parse(const QByteArray& text);
  static IcsDocument newCalendar();

  bool isNull() const { return root_ == nullptr; }
  icalcomponent* root() const { return root_; }
  QByteArray serialize() const;

  // The VEVENTs of one UID: the master (no RECURRENCE-ID) and the overrides.
  icalcomponent* master(const QString& uid) const;
  QList<icalcomponent*> overrides(const QString& uid) const;
  icalcomponent* overrideAt(const QString& uid, const QDateTime& occurrenceDate, const QTimeZone& zone) const;
  QList<icalcomponent*> components(icalcomponent_kind kind, const QString& uid) const;
  int countOfItems() const;  // VEVENT and VTODO components left

  // Adds a VTIMEZONE for a TZID the file does not define yet.
  void ensureZone(const IcsTime& time, const QTimeZone& storeZone);

 private:
  icalcomponent* root_ = nullptr;
};

namespace IcsWriter {

// The way a time is written: all-day as a date, otherwise in the event's zone
// (UTC, a TZID, or floating when the zone is invalid). A TZID the file
// already names for the same zone is kept as written.
IcsTime timeFor(const QDateTime& instant, bool allDay, const QTimeZone& eventZone,
                const std::optional<IcsTime>& existing, const QTimeZone& storeZone);

void setTime(IcsDocument& doc, icalcomponent* c, icalproperty_kind kind, const IcsTime& time,
             const QTimeZone& storeZone);
void removeAll(icalcomponent* c, icalproperty_kind kind);

// Writes into the component the fields of `wanted` that differ from
// `current` (what the store read for the same occurrence). Times are written
// when they differ; recurrence is not touched here.
void applyChanges(IcsDocument& doc, icalcomponent* c, const StoreEvent& wanted, const StoreEvent& current,
                  const QTimeZone& storeZone, const QDateTime& now);

// Replaces the first RRULE by the editor's rule, or removes every rule.
void setRecurrence(icalcomponent* c, const std::optional<EventRecurrence>& recurrence, bool allDay,
                   const QTimeZone& storeZone);

// Ends the master's first rule just before `limit` (UNTIL), dropping COUNT.
void endRuleBefore(icalcomponent* master, const IcsTime& masterStart, const QDateTime& limit,
                   const QTimeZone& storeZone);
// Replaces COUNT of the first rule (0 removes the rule part).
void setRuleCount(icalcomponent* master, qint64 count);
// Moves a single BYDAY of the first rule from one weekday to another (1 = Sunday).
void moveRuleWeekday(icalcomponent* master, int fromWeekday, int toWeekday);

// EXDATE and RDATE of the master at or after `limit` removed; with `shift`,
// returns them moved by that many seconds (for a new series).
QList<IcsTime> takeDatesFrom(icalcomponent* master, icalproperty_kind kind, const QDateTime& limit,
                             const QTimeZone& storeZone);
void addDate(IcsDocument& doc, icalcomponent* master, icalproperty_kind kind, const IcsTime& time,
             const QTimeZone& storeZone);

void stamp(icalcomponent* c, const QDateTime& now, bool significant);
void setUid(icalcomponent* c, const QString& uid);

}  // namespace IcsWriter
