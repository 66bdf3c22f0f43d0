#pragma once
// A named group of calendars (shown as a faction). Activating a set hides
// every calendar outside it.

#include <QJsonValue>
#include <QSet>
#include <QString>
#include <QStringList>

#include "rules/core/json.h"

struct CalendarSet {
  QString id;
  QString name;
  QString emoji;
  QStringList calendarIDs;  // the user's order; duplicates are harmless

  bool operator==(const CalendarSet&) const = default;
};

QJsonValue toJson(const CalendarSet& set);
// Every key is required.
template <>
CalendarSet fromJson<CalendarSet>(const QJsonValue& value, const QString& path);

namespace CalendarSets {

// The distinct identifiers of allIDs that are not in the set.
QSet<QString> hidden(const CalendarSet& set, const QStringList& allIDs);
// Exact, case-sensitive membership.
bool isVisible(const QString& calendarID, const CalendarSet& set);

}  // namespace CalendarSets
