#pragma once
// The one place that fetches and keeps the backend's integration pipeline:
// the normalised items of every linked service, its providers and counts.
// It hands the calendar items of a window to the quest store, lists them as
// pseudo-calendars the user can hide, finds the item behind a calendar
// quest, and completes or deletes an item through the action the backend
// describes. It also passes the Google Calendar link through, so that the
// rest of the app reaches both through IntegrationSources.
//
// Everything runs on the main thread; operations never throw and end in
// the French status line. An item deleted or completed here is hidden from
// every derived list until the first answer that no longer holds it.

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

#include "data/google_calendar_link.h"
#include "data/integration_sources.h"
#include "platform/clock/clock.h"
#include "platform/preferences/preferences.h"
#include "rules/calendar/integration_calendar_source.h"
#include "rules/calendar/integration_pipeline_response.h"
#include "rules/integrations/source_read_state.h"
#include "services/pipeline/integration_pipeline_client.h"

class IntegrationPipelineStore final : public IntegrationSources {
  Q_OBJECT
  Q_PROPERTY(std::optional<IntegrationPipelineResponse> response READ response NOTIFY responseChanged)
  Q_PROPERTY(QString statusLine READ statusLine NOTIFY statusLineChanged)
  Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)

 public:
  // The Linear workspace to read in, asked at every fetch.
  using WorkspaceSelection = std::function<std::optional<QString>()>;

  // The client, the clock, the preferences and the Google link must outlive
  // the store; none selects no workspace.
  IntegrationPipelineStore(IntegrationPipelineClient& client, const Clock& clock,
                           const Preferences& preferences, WorkspaceSelection selectedWorkspaceID = {},
                           QObject* parent = nullptr);

  // The Google Calendar store, once the application made it.
  void useGoogleCalendar(GoogleCalendarLink& link) { google_ = &link; }

  // The last successful answer: replaced by each one, never cleared.
  const std::optional<IntegrationPipelineResponse>& response() const { return response_; }
  // "Pipeline non chargé" until the first fetch ends.
  const QString& statusLine() const { return statusLine_; }
  // From the start to the end of a refresh that fetches.
  bool isLoading() const { return isLoading_; }
  // Read once an answer came since the start (a later failure keeps it),
  // and while no backend is configured (no pipeline is set up); until then
  // loading, or unreadable once a fetch from a configured backend failed.
  SourceReadState readState() const;

  QList<IntegrationPipelineItem> items() const override;
  QList<IntegrationProviderStatus> providers() const;
  std::optional<IntegrationPipelineSummary> summary() const;
  // The pseudo-calendars of the grid calendar items, by title in the user's locale.
  QList<IntegrationCalendarSource> calendarSources() const;
  QList<IntegrationPipelineItem> calendarItems(const DateInterval& interval,
                                               const QSet<QString>& hiddenCalendarIDs) const override;
  std::optional<IntegrationPipelineItem> item(const QString& calendarQuestID) const override;
  std::optional<IntegrationPipelineItem> googleCalendarItem(const Quest& quest) const override;

  QCoro::Task<> refresh(bool force) override;
  // Performs the item's first "complete" action; true when the backend
  // confirmed. A refused Notion completion (400, 422) explains what the
  // database lacks. False at once, with nothing sent, for an item whose
  // completion is under way or that was completed or deleted here.
  QCoro::Task<bool> complete(IntegrationPipelineItem item);
  QCoro::Task<bool> deleteItem(IntegrationPipelineItem item) override;

  // The mode stored under "rpg_mode", read afresh.
  RPGMode currentRPGMode() const;
  // The item's quest name and title; what is not given comes from the item,
  // the clock and currentRPGMode().
  QuestDisplayTitle questDisplayTitle(const IntegrationPipelineItem& item,
                                      const std::optional<QDateTime>& start = std::nullopt,
                                      const std::optional<qint64>& durationMin = std::nullopt,
                                      const std::optional<RPGMode>& mode = std::nullopt) const;

  bool isGoogleCalendarConnected() const override { return google_->isConnected(); }
  QList<GoogleCalendarRemoteEvent> googleCalendarEvents() const override { return google_->events(); }
  bool canCreateGoogleMeet() const override { return google_->canCreateGoogleMeet(); }
  QCoro::Task<> syncNow() override { return google_->syncNow(); }

 signals:
  void responseChanged();
  void statusLineChanged();
  void isLoadingChanged();

 private:
  // A grid calendar item of the answer with a day event: where it is in the
  // answer, its pseudo-calendar and when its event runs.
  struct CalendarEntry {
    qsizetype index;
    QString calendarID;
    DateInterval span;
  };
  // Built once per answer and zone: every load of the quest window asks.
  const QList<CalendarEntry>& calendarIndex() const;

  QCoro::Task<> performRefresh(bool force);
  void publish(IntegrationPipelineResponse answer);
  void setStatusLine(const QString& line);
  void setLoading(bool loading);
  void suppress(const QString& itemID, bool hidden);
  static QString completionErrorMessage(const IntegrationPipelineItem& item, int status,
                                        const QString& backendMessage);

  IntegrationPipelineClient& client_;
  const Clock& clock_;
  const Preferences& preferences_;
  WorkspaceSelection selectedWorkspaceID_;
  NoGoogleCalendarLink noGoogle_;
  GoogleCalendarLink* google_ = &noGoogle_;

  std::optional<IntegrationPipelineResponse> response_;
  QString statusLine_;
  bool isLoading_ = false;
  bool pendingRefreshForce_ = false;
  bool fetchFailed_ = false;
  QSet<QString> suppressedItemIDs_;
  QSet<QString> completing_;  // items whose completion is under way
  mutable QList<CalendarEntry> calendarIndex_;
  mutable std::optional<QTimeZone> indexedZone_;  // none: to build
};
