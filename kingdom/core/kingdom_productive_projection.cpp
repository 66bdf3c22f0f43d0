/*
 * Filters pipeline items down to household tasks, turns one item into a row of the task map, and
 * lists the services that feed it. The filter and the service list both consult the same set of
 * providers with a store of their own, so adding one there removes its items and its source
 * together.
 */
#include "kingdom/core/kingdom_productive_projection.h"

#include <QCollator>
#include <algorithm>

namespace KingdomProductiveProjection {

const QSet<QString>& dedicatedStoreProviders() {
  // Built at the first call and kept until the program ends, so the reference returned stays
  // valid.
  static const QSet<QString> providers{QStringLiteral("todoist")};
  return providers;
}

QList<IntegrationPipelineItem> taskZoneItems(const QList<IntegrationPipelineItem>& items) {
  QList<IntegrationPipelineItem> kept;
  for (const IntegrationPipelineItem& item : items) {
    if (dedicatedStoreProviders().contains(item.provider)) continue;
    if (item.kind != QLatin1String("task")) continue;
    // Exact text: "Open" is not "open", and an unknown status drops the item.
    if (item.status != QLatin1String("open") && item.status != QLatin1String("scheduled")) continue;
    if (!item.placements.contains(QStringLiteral("rpg.taskZone"))) continue;
    kept.append(item);
  }
  return kept;
}

QList<KingdomTaskIntegrationSource> taskProviderSources(const QList<IntegrationProviderStatus>& providers,
                                                        const QLocale& locale) {
  QList<KingdomTaskIntegrationSource> sources;
  for (const IntegrationProviderStatus& provider : providers) {
    if (provider.kind != QLatin1String("task") || !provider.connected) continue;
    if (dedicatedStoreProviders().contains(provider.id)) continue;
    sources.append({provider.id, provider.label});
  }
  QCollator collator(locale);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  // The collator finds "Tâches" and "tâches" equal; a plain sort could then swap them, a stable
  // one keeps the providers' order.
  std::stable_sort(sources.begin(), sources.end(),
                   [&collator](const KingdomTaskIntegrationSource& a, const KingdomTaskIntegrationSource& b) {
                     return collator.compare(a.title, b.title) < 0;
                   });
  return sources;
}

KingdomProductiveItem asKingdomProductiveItem(const IntegrationPipelineItem& item) {
  KingdomProductiveItem row;
  row.id = QStringLiteral("pipeline:") + item.id;
  row.kind = item.kind;
  row.placements = item.placements;
  row.title = item.title;
  row.due = item.start();
  row.xp = item.rpg.xp;
  row.gold = item.rpg.gold;
  row.providerID = item.provider;
  row.providerName = item.providerName();
  row.sourceLabel = item.sourceLabel;
  row.url = item.url;
  // One "complete" action among others is enough; an item without actions gives false.
  row.canComplete =
      std::any_of(item.actions.cbegin(), item.actions.cend(),
                  [](const IntegrationPipelineAction& a) { return a.kind == QLatin1String("complete"); });
  // Follows the presence of a URL, not an "open" action.
  row.canOpen = item.url.has_value();
  return row;
}

}  // namespace KingdomProductiveProjection
