#pragma once
// The task services the household task map offers as tabs, in order: the
// household vault when a folder is chosen, Todoist when connected, then the
// pipeline's task providers.

#include <QList>
#include <QLocale>

#include "kingdom/core/kingdom_task_integration_source.h"
#include "rules/calendar/integration_provider_status.h"

QList<KingdomTaskIntegrationSource> connectedTaskSources(bool vaultHasFolder, bool todoistConnected,
                                                         const QList<IntegrationProviderStatus>& providers,
                                                         const QLocale& locale);
