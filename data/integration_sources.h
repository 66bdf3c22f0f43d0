#pragma once
// What the quest store reads of the connected services: the calendar items
// the integration pipeline last fetched, and whether Google Calendar is
// connected. The pipeline and Google Calendar stores implement it; until they
// exist, NoIntegrationSources stands in and the window holds only the user's
// calendar files.

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

#include "rules/calendar/integration_pipeline_item.h"
#include "rules/core/date_interval.h"

class IntegrationSources {
 public:
  virtual ~IntegrationSources() = default;

  // In the store's order, the items last fetched (no network) that are open
  // or scheduled calendar items on the calendar grid, overlap the interval
  // and whose pseudo-calendar ("integration:...") is not hidden; items done
  // or deleted locally are already left out.
  virtual QList<IntegrationPipelineItem> calendarItems(const DateInterval& interval,
                                                       const QSet<QString>& hiddenCalendarIDs) const = 0;
  // The open or scheduled grid calendar item whose quest identifier is this one.
  virtual std::optional<IntegrationPipelineItem> item(const QString& calendarQuestID) const = 0;
  // Google Calendar is connected through the backend: the calendar files are
  // then not asked for when access was never decided.
  virtual bool isGoogleCalendarConnected() const = 0;
};

class NoIntegrationSources final : public IntegrationSources {
 public:
  QList<IntegrationPipelineItem> calendarItems(const DateInterval&, const QSet<QString>&) const override {
    return {};
  }
  std::optional<IntegrationPipelineItem> item(const QString&) const override { return std::nullopt; }
  bool isGoogleCalendarConnected() const override { return false; }
};
