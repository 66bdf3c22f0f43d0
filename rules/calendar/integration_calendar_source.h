#pragma once
// A pseudo-calendar made of the pipeline's calendar items of one provider
// and source label, listed beside the user's own calendars so that it can be
// hidden like one. Its id is what the hidden-calendar set holds for it.

#include <QList>
#include <QLocale>
#include <QString>

#include "rules/calendar/integration_pipeline_item.h"

struct IntegrationCalendarSource {
  QString id;     // the items' integrationCalendarID
  QString title;  // the first item's source label, else its provider's name
  QString provider;
  QString colorHex;

  bool operator==(const IntegrationCalendarSource&) const = default;

  // One source per integrationCalendarID among the grid calendar items of
  // `items`, made from the first item of each group, sorted by title with
  // the locale's case-insensitive collation; equal titles keep the items'
  // order.
  static QList<IntegrationCalendarSource> of(const QList<IntegrationPipelineItem>& items,
                                             const QLocale& locale);
};
