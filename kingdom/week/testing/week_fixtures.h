#pragma once
// Quests and instants of the kingdom week's tests, on Paris wall clocks.

#include <QDateTime>
#include <QTimeZone>

#include "rules/quest/quest.h"

namespace WeekFixtures {

inline const QTimeZone& paris() {
  static const QTimeZone zone("Europe/Paris");
  return zone;
}

inline QDateTime parisAt(int y, int m, int d, int h = 0, int min = 0) {
  return QDateTime(QDate(y, m, d), QTime(h, min), paris());
}

// A quest whose name and raw title are the title.
inline Quest quest(const QString& id, const QString& title, const QDateTime& start, qint64 minutes = 30) {
  Quest quest;
  quest.id = id;
  quest.name = title;
  quest.rawTitle = title;
  quest.startDate = Instant::fromDateTime(start);
  quest.durationMin = minutes;
  return quest;
}

}  // namespace WeekFixtures
