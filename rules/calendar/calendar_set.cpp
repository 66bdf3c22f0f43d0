/*
 * Converts a calendar set to and from JSON and tells which calendars it hides or shows.
 */
#include "rules/calendar/calendar_set.h"

#include <QJsonArray>

QJsonValue toJson(const CalendarSet& set) {
  return Json::Writer()
      .set(QStringLiteral("id"), set.id)
      .set(QStringLiteral("name"), set.name)
      .set(QStringLiteral("emoji"), set.emoji)
      .set(QStringLiteral("calendarIDs"), QJsonArray::fromStringList(set.calendarIDs))
      .object();
}

template <>
CalendarSet fromJson<CalendarSet>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  // Designated initialisers must follow the order of the struct's fields.
  return CalendarSet{
      .id = r.string(QStringLiteral("id")),
      .name = r.string(QStringLiteral("name")),
      .emoji = r.string(QStringLiteral("emoji")),
      .calendarIDs = r.list(QStringLiteral("calendarIDs"), Json::toString),
  };
}

namespace CalendarSets {

QSet<QString> hidden(const CalendarSet& set, const QStringList& allIDs) {
  // Building a set collapses repeated identifiers; removing one that allIDs lacks, or removing it
  // twice, does nothing.
  QSet<QString> out(allIDs.cbegin(), allIDs.cend());
  for (const QString& id : set.calendarIDs) out.remove(id);
  return out;
}

bool isVisible(const QString& calendarID, const CalendarSet& set) {
  return set.calendarIDs.contains(calendarID);
}

}  // namespace CalendarSets
