#pragma once
// The one seam through which the stores and the screens reach the connected
// services: the items the integration pipeline last fetched (its calendar
// items become quests beside the user's own events), its refresh and its
// deletions, and the Google Calendar link. The pipeline store implements it;
// NoIntegrationSources stands in where no backend is wired (no items, a
// refresh that returns at once, every deletion refused, Google not linked).
//
// Everything lives on the main thread. Readers never touch the network.

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <optional>

#include "rules/calendar/google_calendar_remote_event.h"
#include "rules/calendar/integration_pipeline_item.h"
#include "rules/core/date_interval.h"
#include "rules/quest/quest.h"

class IntegrationSources : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // The last answer's items, in its order, less those done or deleted here
  // that the backend still returns; hidden calendars are not filtered.
  virtual QList<IntegrationPipelineItem> items() const = 0;
  // In the same order, the open or scheduled calendar items on the calendar
  // grid whose day event overlaps the interval (touching an end is not
  // overlapping) and whose pseudo-calendar ("integration:...") is not hidden.
  virtual QList<IntegrationPipelineItem> calendarItems(const DateInterval& interval,
                                                       const QSet<QString>& hiddenCalendarIDs) const = 0;
  // The grid calendar item behind a quest or day event identifier:
  // "quest_integration:<id>", "quest_integration:<provider>:<providerItemId>",
  // or the same without "quest_".
  virtual std::optional<IntegrationPipelineItem> item(const QString& calendarQuestID) const = 0;
  // The first Google Calendar item with the quest's title and times (within
  // a minute), for a quest that has no direct link to it.
  virtual std::optional<IntegrationPipelineItem> googleCalendarItem(const Quest& quest) const = 0;

  // Asks for a fresh answer. One fetch at a time: during a fetch an unforced
  // request returns at once and is dropped, and any number of forced ones
  // cost one more forced fetch. Never throws (failures go to the status).
  virtual QCoro::Task<> refresh(bool force) = 0;
  // Deletes the item through the action the backend describes: it leaves
  // items() at once and comes back if the backend refuses. True when the
  // backend confirmed. Never throws.
  virtual QCoro::Task<bool> deleteItem(IntegrationPipelineItem item) = 0;

  // Google Calendar connected through the backend: the calendar files are
  // then not asked for when access was never decided.
  virtual bool isGoogleCalendarConnected() const = 0;
  // The events of Google Calendar's last sync.
  virtual QList<GoogleCalendarRemoteEvent> googleCalendarEvents() const = 0;
  virtual bool canCreateGoogleMeet() const = 0;
  // Synchronises Google Calendar now; never throws.
  virtual QCoro::Task<> syncNow() = 0;

 signals:
  // After every successful fetch, once.
  void didRefresh();
  // Whenever items() may have changed: a fetched answer, an item hidden or
  // shown again by a local action.
  void itemsChanged();
};

class NoIntegrationSources final : public IntegrationSources {
  Q_OBJECT

 public:
  using IntegrationSources::IntegrationSources;

  QList<IntegrationPipelineItem> items() const override { return {}; }
  QList<IntegrationPipelineItem> calendarItems(const DateInterval&, const QSet<QString>&) const override {
    return {};
  }
  std::optional<IntegrationPipelineItem> item(const QString&) const override { return std::nullopt; }
  std::optional<IntegrationPipelineItem> googleCalendarItem(const Quest&) const override {
    return std::nullopt;
  }
  QCoro::Task<> refresh(bool) override { co_return; }
  QCoro::Task<bool> deleteItem(IntegrationPipelineItem) override { co_return false; }
  bool isGoogleCalendarConnected() const override { return false; }
  QList<GoogleCalendarRemoteEvent> googleCalendarEvents() const override { return {}; }
  bool canCreateGoogleMeet() const override { return false; }
  QCoro::Task<> syncNow() override { co_return; }
};
