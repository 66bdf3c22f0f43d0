#pragma once
// The sidebar's calendars section without widget code: one row per event
// calendar with its visibility, the faction menu (the calendar sets) with its
// label and items, and the fold of the section, which is a preference.
//
// Nothing is kept between two reads: every value is computed again from what
// the quest store publishes.

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

#include "platform/event_store/store_calendar.h"
#include "rules/calendar/calendar_set.h"
#include "rules/calendar/integration_calendar_source.h"

namespace CalendarsSection {

// "calendarsCollapsed": whether the section shows only its header.
QString collapsedKey();
// Absent (or not a Boolean) reads as unfolded.
bool isCollapsed(const std::optional<bool>& stored);
// The header's chevron and tooltip for the fold state.
QString headerChevron(bool collapsed);
QString headerTooltip(bool collapsed);

struct CalendarRow {
  QString id;
  QString title;
  std::optional<QString> colorHex;  // as the store gives it; the painter falls back to the primary colour
  bool hidden = false;

  QString tooltip() const;  // what a click will do
  bool operator==(const CalendarRow&) const = default;
};

// One row per calendar, in the order given (the store's title order).
QList<CalendarRow> rows(const QList<StoreCalendar>& calendars, const QSet<QString>& hiddenIDs);
// A calendar of a connected service, hidden or shown like an event calendar
// through the same set. Hidden, it keeps its filled dot and its regular
// title: only its state mark and its tooltip change.
struct IntegrationRow {
  QString id;
  QString title;
  // The source's colour when it is six hexadecimal digits after an optional
  // "#"; absent otherwise (drawn in the primary colour).
  std::optional<QString> colorHex;
  bool hidden = false;

  QString tooltip() const;
  bool operator==(const IntegrationRow&) const = default;
};

// One row per source, in the order given (the pipeline's title order).
QList<IntegrationRow> integrationRows(const QList<IntegrationCalendarSource>& sources,
                                      const QSet<QString>& hiddenIDs);
// `text` when it is exactly six hexadecimal digits after an optional "#".
std::optional<QString> strictColorHex(const QString& text);

// The calendars not hidden: what a new faction would hold.
int visibleCount(const QList<StoreCalendar>& calendars, const QSet<QString>& hiddenIDs);

// The first set whose identifier is the active one; none when nothing is
// active or the identifier names no set.
std::optional<CalendarSet> activeSet(const QList<CalendarSet>& sets,
                                     const std::optional<QString>& activeSetID);

// The menu's label: the active set's emblem and name as the user wrote them,
// or the globe and "Toutes" (in the interface language).
struct MenuLabel {
  QString emoji;
  QString name;
  bool operator==(const MenuLabel&) const = default;
};
MenuLabel menuLabel(const QList<CalendarSet>& sets, const std::optional<QString>& activeSetID);

struct MenuItem {
  enum class Kind { all, separator, set, newFaction, deleteSet };
  Kind kind = Kind::separator;
  QString title;                 // in the interface language
  QString symbol;                // the icon catalogue's name
  std::optional<QString> setID;  // the set chosen, or deleted
  bool operator==(const MenuItem&) const = default;
};
// Top to bottom: every calendar, a separator when there are sets, one item
// per set in the store's order, a separator, the new faction, and the
// deletion of the active set while one is active.
QList<MenuItem> menuItems(const QList<CalendarSet>& sets, const std::optional<QString>& activeSetID);

}  // namespace CalendarsSection
