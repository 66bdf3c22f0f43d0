#include "kingdom/week/kingdom_week_calendar_source_legend_model.h"

#include "app/ui/localized.h"
#include "rules/core/format.h"

namespace KingdomWeekCalendarSourceLegendModel {

QList<KingdomWeekCalendarSourceSummary> chips(const QList<KingdomWeekCalendarSourceSummary>& sources) {
  return sources.mid(0, kChips);
}

QList<KingdomWeekCalendarSourceSummary> pips(const QList<KingdomWeekCalendarSourceSummary>& sources) {
  return sources.mid(kChips, kPips);
}

QList<KindCount> placeholder(const QList<KingdomWeekCalendarSourceSummary>& sources) {
  QList<KindCount> counts;
  for (const KingdomWeekCalendarSourceKind kind :
       {KingdomWeekCalendarSourceKind::personal, KingdomWeekCalendarSourceKind::professional,
        KingdomWeekCalendarSourceKind::family, KingdomWeekCalendarSourceKind::shared}) {
    qint64 count = 0;
    for (const KingdomWeekCalendarSourceSummary& source : sources) count += !source.hidden && source.kind == kind;
    if (count > 0) counts.append({kind, count});
  }
  return counts;
}

QString helpText(const KingdomWeekCalendarSourceSummary& source) {
  return Format::format(localized(source.hidden ? "Afficher %@" : "Masquer %@"), {source.title});
}

double plateOpacity(const KingdomWeekCalendarSourceSummary& source, bool hovered) {
  if (hovered) return 0.74;
  return source.hidden ? 0.36 : 0.58;
}

}  // namespace KingdomWeekCalendarSourceLegendModel
