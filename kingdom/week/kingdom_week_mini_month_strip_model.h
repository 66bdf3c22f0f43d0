#pragma once
// The bricks of the month strip at the foot of the living week: one per day
// of the month, tall and gold for today, blue for a sealed day, low for the
// past, lowest for the days to come; the displayed week's bricks outlined.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include "kingdom/week/kingdom_week_live_model.h"

namespace KingdomWeekMiniMonthStripModel {

enum class BrickFill { today, sealed, past, future };

struct Brick {
  QString id;
  QDateTime date;
  BrickFill fill = BrickFill::future;
  double height = 8;
  bool inWeek = false;  // outlined in amber and glowing
};

// Today wins over sealed, sealed over past. A day is in the week when
// weekStart ≤ its date < weekStart + 7 days.
QList<Brick> bricks(const QList<KingdomWeekLiveDay>& monthDays, const QDateTime& weekStart, const QTimeZone& zone);
// The month of the week's start, "Mars 2025", capitalised word by word.
QString monthLabel(const QDateTime& weekStart, const QTimeZone& zone, const QString& localeName);
// A brick's tooltip: "lun. 3 mars".
QString brickHelp(const QDateTime& date, const QTimeZone& zone, const QString& localeName);

}  // namespace KingdomWeekMiniMonthStripModel
