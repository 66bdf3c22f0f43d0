/*
 * Builds the list by appending in a fixed order, each of the first two sources under its own
 * condition. The order among the pipeline's providers comes from the projection, and with nothing
 * connected the list is empty.
 */
#include "kingdom/shell/kingdom_connected_task_sources.h"

#include "kingdom/core/kingdom_productive_projection.h"

QList<KingdomTaskIntegrationSource> connectedTaskSources(bool vaultHasFolder, bool todoistConnected,
                                                         const QList<IntegrationProviderStatus>& providers,
                                                         const QLocale& locale) {
  QList<KingdomTaskIntegrationSource> sources;
  if (vaultHasFolder) sources.append({QStringLiteral("nestrova"), QStringLiteral("Nestrova")});
  if (todoistConnected) sources.append({QStringLiteral("todoist"), QStringLiteral("Todoist")});
  sources.append(KingdomProductiveProjection::taskProviderSources(providers, locale));
  return sources;
}
