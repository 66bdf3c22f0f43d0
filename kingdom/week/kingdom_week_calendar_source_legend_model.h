#pragma once
// How the source legend lays out the source calendars: the first four as
// name chips, the next eight as pips, the rest left out of the row; a line
// that counts the visible calendars of each kind; and each button's look and
// help text.

#include <QList>
#include <QString>

#include "kingdom/week/kingdom_week_calendar_map_model.h"

namespace KingdomWeekCalendarSourceLegendModel {

inline constexpr int kChips = 4;
inline constexpr int kPips = 8;

QList<KingdomWeekCalendarSourceSummary> chips(const QList<KingdomWeekCalendarSourceSummary>& sources);
QList<KingdomWeekCalendarSourceSummary> pips(const QList<KingdomWeekCalendarSourceSummary>& sources);

struct KindCount {
  KingdomWeekCalendarSourceKind kind;
  qint64 count = 0;
  bool operator==(const KindCount&) const = default;
};
// Personal, professional, family, shared: the visible sources of each, all
// of them counted; a kind without one is left out.
QList<KindCount> placeholder(const QList<KingdomWeekCalendarSourceSummary>& sources);

// "Afficher Perso" for a hidden source, "Masquer Perso" otherwise.
QString helpText(const KingdomWeekCalendarSourceSummary& source);
// The plate under a chip or pip: 0.74 hovered, 0.36 hidden, else 0.58.
double plateOpacity(const KingdomWeekCalendarSourceSummary& source, bool hovered);

}  // namespace KingdomWeekCalendarSourceLegendModel
