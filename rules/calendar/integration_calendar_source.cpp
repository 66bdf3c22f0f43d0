/*
 * Reduces the pipeline's items to one hideable calendar per id, in a single pass over the grid
 * calendar items followed by a sort.
 */
#include "rules/calendar/integration_calendar_source.h"

#include <QCollator>
#include <QSet>
#include <algorithm>

QList<IntegrationCalendarSource> IntegrationCalendarSource::of(const QList<IntegrationPipelineItem>& items,
                                                               const QLocale& locale) {
  QList<IntegrationCalendarSource> sources;
  QSet<QString> seen;
  for (const IntegrationPipelineItem& item : items) {
    if (!item.isGridCalendarItem()) continue;
    const QString id = item.integrationCalendarID();
    if (seen.contains(id)) continue;
    seen.insert(id);
    // An empty label and a label equal to the provider give the same id, so whichever item comes
    // first decides the title: "Asana" for an empty label, "asana" for that label.
    sources.append({id, item.sourceLabel.isEmpty() ? item.providerName() : item.sourceLabel, item.provider,
                    IntegrationPipelineItem::providerColorHex(item.provider)});
  }
  QCollator collator(locale);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(sources.begin(), sources.end(),
                   [&](const IntegrationCalendarSource& a, const IntegrationCalendarSource& b) {
                     return collator.compare(a.title, b.title) < 0;
                   });
  return sources;
}
