#pragma once
// A connected calendar's meeting as the pipeline sends it: open, on the
// calendar grid, titled "Point hebdo", its provider item id its own id.

#include <optional>

#include "rules/calendar/integration_pipeline_item.h"

inline IntegrationPipelineItem gridMeeting(const QString& id, std::optional<QDateTime> start,
                                           std::optional<QDateTime> end,
                                           const QString& provider = QStringLiteral("google-calendar")) {
  IntegrationPipelineItem item;
  item.id = id;
  item.provider = provider;
  item.providerItemId = id;
  item.kind = QStringLiteral("calendar");
  item.status = QStringLiteral("open");
  item.title = QStringLiteral("Point hebdo");
  item.startsAt = std::move(start);
  item.endsAt = std::move(end);
  item.placements = {QStringLiteral("calendar.grid")};
  return item;
}
