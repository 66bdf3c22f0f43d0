#include "rules/kingdom/rest_sanctuary.h"

#include <functional>

#include "rules/core/calendar_time.h"
#include "rules/core/canonical_order.h"
#include "rules/core/numeric.h"

namespace RestSanctuary {

namespace {

QDateTime dayStart(const QString& key, const QTimeZone& zone) {
  if (const auto date = CalendarTime::dateFromDayKey(key)) {
    const QDateTime start = CalendarTime::startOfDay(*date, zone);
    if (start.isValid()) return start;
  }
  return QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
}

// Walks the gap days in order and stops as soon as `visit` returns false, so a
// far-off unreadable key costs one step, not fifty years of days.
// Returns false when the walk was stopped.
bool eachGapDay(const QString& from, const QString& to, const QTimeZone& zone,
                const std::function<bool(const QString&)>& visit) {
  const qint64 days = daysBetween(from, to, zone);
  if (days < 2) return true;
  const QDateTime start = dayStart(from, zone);
  for (qint64 i = 1; i < days; ++i) {
    const QDateTime day = CalendarTime::addingDays(start, i, zone);
    if (!day.isValid()) continue;
    if (!visit(CalendarTime::dayKey(day, zone))) return false;
  }
  return true;
}

bool chosenRest(const QString& gap, const Declarations& declarations) {
  const auto declared = declarations.constFind(gap);
  return declared != declarations.cend() && isChosenRest(gap, *declared);
}

}  // namespace

bool isChosenRest(const QString& day, const QString& declaredOn) {
  return Text::compareCanonically(declaredOn, day) <= 0;
}

qint64 daysBetween(const QString& a, const QString& b, const QTimeZone& zone) {
  const double seconds = double(dayStart(a, zone).msecsTo(dayStart(b, zone))) / 1000.0;
  return Numeric::roundedInt(seconds / 86400.0);
}

QStringList gapDays(const QString& from, const QString& to, const QTimeZone& zone) {
  QStringList gaps;
  eachGapDay(from, to, zone, [&](const QString& day) {
    gaps.append(day);
    return true;
  });
  return gaps;
}

bool bridgesStreak(const QString& lastActiveISO, const QString& todayISO, const Declarations& declarations,
                   const QTimeZone& zone) {
  return eachGapDay(lastActiveISO, todayISO, zone,
                    [&](const QString& gap) { return chosenRest(gap, declarations); });
}

bool repriseEligible(const QString& todayISO, const std::optional<QString>& lastActiveISO,
                     const std::optional<QString>& lastRepriseISO, const Declarations& declarations,
                     const QTimeZone& zone) {
  if (!lastActiveISO) return false;
  bool away = false;
  const bool allChosen = eachGapDay(*lastActiveISO, todayISO, zone, [&](const QString& gap) {
    away = true;
    return chosenRest(gap, declarations);
  });
  if (!away || !allChosen) return false;
  return !lastRepriseISO || daysBetween(*lastRepriseISO, todayISO, zone) >= repriseCooldownDays;
}

QString repriseReceiptID(const QString& dayKey) { return QStringLiteral("reprise:") + dayKey; }

}  // namespace RestSanctuary
