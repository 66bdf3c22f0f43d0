#pragma once
// Which pipeline items are household tasks of the kingdom, and which linked
// task services feed them. Todoist has a store of its own and is left out of
// both, so that nothing is listed twice.

#include <QList>
#include <QLocale>
#include <QSet>
#include <QString>

#include "kingdom/core/kingdom_productive_item.h"
#include "kingdom/core/kingdom_task_integration_source.h"
#include "rules/calendar/integration_pipeline_item.h"
#include "rules/calendar/integration_provider_status.h"

namespace KingdomProductiveProjection {

// The providers with a store of their own: "todoist".
const QSet<QString>& dedicatedStoreProviders();

// Open or scheduled tasks placed in "rpg.taskZone", from the providers
// without a store of their own, in input order. Texts compare exactly.
QList<IntegrationPipelineItem> taskZoneItems(const QList<IntegrationPipelineItem>& items);

// The connected task services without a store of their own, sorted by
// title in the locale's order, letter case ignored; equal titles keep the
// providers' order.
QList<KingdomTaskIntegrationSource> taskProviderSources(const QList<IntegrationProviderStatus>& providers,
                                                        const QLocale& locale);

KingdomProductiveItem asKingdomProductiveItem(const IntegrationPipelineItem& item);

}  // namespace KingdomProductiveProjection
