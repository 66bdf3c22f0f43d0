/*
 * Keeps which calendars are hidden and the named sets that choose them, and picks the calendar a
 * new event goes to. A set lists the calendars it shows, while the store works from hidden IDs, so
 * activating a set turns its list into the complement. Changes go through the setters, are written
 * to the preferences, and end in a reload of the current window where the hidden calendars may
 * have changed. The picking half reads only writable calendars in title order, which makes "the
 * first one" predictable.
 */
#include <QCollator>
#include <QUuid>
#include <algorithm>

#include "data/quest_store.h"
#include "rules/calendar/calendar_pick.h"
#include "rules/core/json.h"
#include "rules/core/text.h"

namespace {

const QString kHiddenKey = QStringLiteral("hiddenCalendarIDs");
const QString kSetsKey = QStringLiteral("calendarSets");
const QString kDefaultSetEmoji = QStringLiteral("⚔️");

}  // namespace

// Stable, so titles that compare equal without regard to case keep the order they came in.
QList<StoreCalendar> QuestStore::inTitleOrder(QList<StoreCalendar> calendars) {
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(calendars.begin(), calendars.end(), [&](const StoreCalendar& a, const StoreCalendar& b) {
    return collator.compare(a.title, b.title) < 0;
  });
  return calendars;
}

QStringList QuestStore::eventCalendarIDsInTitleOrder() const {
  QStringList ids;
  for (const StoreCalendar& calendar : inTitleOrder(calendarStore_.calendars(CalendarEntityType::event)))
    ids.append(calendar.id);
  return ids;
}

void QuestStore::persistHidden() {
  QStringList ids(hiddenCalendarIDs_.cbegin(), hiddenCalendarIDs_.cend());
  // A QSet has no fixed order; sorted, the same hidden calendars always give the same stored list.
  ids.sort();
  preferences_.set(kHiddenKey, ids);
}

void QuestStore::persistSets() {
  QJsonArray array;
  for (const CalendarSet& set : calendarSets_) array.append(toJson(set));
  preferences_.set(kSetsKey, Json::serialize(array));
}

QCoro::Task<> QuestStore::toggleCalendar(QString calendarID) {
  QSet<QString> hidden = hiddenCalendarIDs_;
  // remove() returns false when the ID was not hidden, and that is the case where it has to be
  // added.
  if (!hidden.remove(calendarID)) hidden.insert(calendarID);
  setHiddenCalendarIDs(hidden);
  persistHidden();
  // Choosing calendars by hand leaves any set, even when the choice happens
  // to match one.
  setActiveSetID(std::nullopt);
  co_await reloadCurrentWindow();
}

QCoro::Task<> QuestStore::createSet(QString name, QString emoji) {
  QStringList shown;
  for (const QString& id : eventCalendarIDsInTitleOrder())
    if (!hiddenCalendarIDs_.contains(id)) shown.append(id);
  // Only an empty emoji gets the default; unlike the name, the emoji is not trimmed.
  CalendarSet set{QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
                  Text::trimWhitespaceAndNewlines(name), emoji.isEmpty() ? kDefaultSetEmoji : emoji, shown};
  // The set must be in the list before activateSet runs, since that looks it up by ID.
  setCalendarSets(calendarSets_ + QList<CalendarSet>{set});
  persistSets();
  co_await activateSet(set.id);
}

// No ID and an ID that no set carries both end at cend(): every calendar is shown and no set is
// active.
QCoro::Task<> QuestStore::activateSet(std::optional<QString> setID) {
  const auto found = setID ? std::find_if(calendarSets_.cbegin(), calendarSets_.cend(),
                                          [&](const CalendarSet& s) { return s.id == *setID; })
                           : calendarSets_.cend();
  if (found == calendarSets_.cend()) {
    setHiddenCalendarIDs({});
    persistHidden();
    setActiveSetID(std::nullopt);
  } else {
    // A copy, so the steps below do not depend on an iterator into calendarSets_.
    const CalendarSet set = *found;
    setHiddenCalendarIDs(CalendarSets::hidden(set, eventCalendarIDsInTitleOrder()));
    persistHidden();
    setActiveSetID(set.id);
  }
  co_await reloadCurrentWindow();
}

QCoro::Task<> QuestStore::deleteSet(QString setID) {
  QList<CalendarSet> sets = calendarSets_;
  sets.removeIf([&](const CalendarSet& s) { return s.id == setID; });
  setCalendarSets(sets);
  persistSets();
  // With no active set the comparison is false, so only deleting the active set changes what is
  // hidden and reloads.
  if (activeSetID_ == setID) co_await activateSet(std::nullopt);
}

QList<StoreCalendar> QuestStore::writableCalendars(const EventStore& calendars) {
  QList<StoreCalendar> out;
  for (const StoreCalendar& calendar : inTitleOrder(calendars.calendars(CalendarEntityType::event)))
    if (calendar.writable) out.append(calendar);
  return out;
}

// A hint matches anywhere in a title, ignoring case, and the first match in title order wins;
// without one, the preferred calendar decides.
std::optional<StoreCalendar> QuestStore::calendar(const std::optional<QString>& hint) const {
  const QList<StoreCalendar> writable = writableCalendars();
  if (hint) {
    const QString wanted = Text::lowercased(*hint);
    // Every title contains the empty string, so an empty hint would otherwise pick the first
    // calendar and bypass the preference.
    if (!wanted.isEmpty()) {
      for (const StoreCalendar& c : writable)
        if (Text::lowercased(c.title).contains(wanted)) return c;
    }
  }
  return defaultAmong(preferences_.stringValue(defaultCalendarKey), writable);
}

std::optional<StoreCalendar> QuestStore::defaultCalendar() const {
  return defaultAmong(preferences_.stringValue(defaultCalendarKey), writableCalendars());
}

std::optional<StoreCalendar> QuestStore::defaultAmong(const std::optional<QString>& preferredID,
                                                      const QList<StoreCalendar>& writable) {
  QStringList ids;
  for (const StoreCalendar& c : writable) ids.append(c.id);
  // A chosen calendar that was removed or turned read-only since gives way
  // to the first writable one; the preference stays for when it comes back.
  const std::optional<QString> picked = CalendarPick::prefill(preferredID, std::nullopt, ids);
  if (!picked) return std::nullopt;
  // ids was filled in the order of writable, so a position in one is valid in the other.
  return writable.at(ids.indexOf(*picked));
}
