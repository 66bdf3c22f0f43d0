#pragma once
// The backend's whole answer to a pipeline read: the providers it knows, the
// normalised items of every linked service, the providers it failed to read,
// its counts and when it built the list. Kept in memory only and fetched
// again on every refresh; encoding exists for tools and tests.

#include <QByteArray>
#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QTimeZone>

#include "rules/calendar/integration_pipeline_error.h"
#include "rules/calendar/integration_pipeline_item.h"
#include "rules/calendar/integration_pipeline_summary.h"
#include "rules/calendar/integration_provider_status.h"

struct IntegrationPipelineResponse {
  QList<IntegrationProviderStatus> providers;
  QList<IntegrationPipelineItem> items;
  QList<IntegrationPipelineError> errors;
  IntegrationPipelineSummary summary;
  QDateTime syncedAt;

  bool operator==(const IntegrationPipelineResponse&) const = default;

  // Decodes strictly: any missing or null required key, wrong type or
  // unreadable date anywhere fails the whole answer with DecodingError at its
  // key path ("items[3].dueAt"). A bare day is local midnight in `zone`.
  static IntegrationPipelineResponse decode(const QJsonValue& value, const QString& path,
                                            const QTimeZone& zone);
  // The answer's bytes, parsed then decoded as above.
  static IntegrationPipelineResponse decode(const QByteArray& json, const QTimeZone& zone);
};

QJsonValue toJson(const IntegrationPipelineResponse& response);
