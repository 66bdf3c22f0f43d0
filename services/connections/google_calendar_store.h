#pragma once
// The user's Google Calendar, linked through the maker's backend, which holds
// the Google account and its tokens: whether the backend has Google Calendar
// configured and open to the public, the linked account, the calendars and
// events of its last sync, the status line and the two flags. It starts the
// link in the browser, ends it from the callback, reads the status, syncs
// and unlinks. Google's events reach the quests through the integration
// pipeline, which the store refreshes after a link and an unlink; the events
// kept here serve the invitation answers.
//
// It is the GoogleCalendarLink the rest of the app reads (through the
// pipeline store's IntegrationSources).
//
// refresh() and syncNow() share isLoading: while either runs, a call of
// either is dropped. The synced lists stay through later status reads,
// failed ones included; only disconnect() empties them.

#include <QDateTime>
#include <QList>
#include <optional>

#include "data/google_calendar_link.h"
#include "data/integration_sources.h"
#include "services/connections/backend_connection_store.h"
#include "services/connections/google_calendar_backend.h"

class GoogleCalendarStore final : public BackendConnectionStore, public GoogleCalendarLink {
  Q_OBJECT
  Q_PROPERTY(std::optional<GoogleCalendarConnection> connection READ connection NOTIFY connectionChanged)
  Q_PROPERTY(std::optional<GoogleCalendarConfigStatus> config READ config NOTIFY configChanged)
  Q_PROPERTY(QList<GoogleCalendarRemoteCalendar> calendars READ calendars NOTIFY syncedChanged)
  Q_PROPERTY(QList<GoogleCalendarRemoteEvent> events READ events NOTIFY syncedChanged)
  Q_PROPERTY(qint64 eventCount READ eventCount NOTIFY syncedChanged)
  Q_PROPERTY(std::optional<QDateTime> lastSyncAt READ lastSyncAt NOTIFY syncedChanged)

 public:
  // The backend and the pipeline must outlive the store.
  GoogleCalendarStore(GoogleCalendarBackend& backend, Services services, IntegrationSources& pipeline,
                      QObject* parent = nullptr);

  const std::optional<GoogleCalendarConnection>& connection() const { return connection_; }
  // Absent until a status was read.
  const std::optional<GoogleCalendarConfigStatus>& config() const { return config_; }
  const QList<GoogleCalendarRemoteCalendar>& calendars() const { return calendars_; }
  QList<GoogleCalendarRemoteEvent> events() const override { return events_; }
  qint64 eventCount() const { return eventCount_; }
  // The backend's time of the last sync.
  const std::optional<QDateTime>& lastSyncAt() const { return lastSyncAt_; }

  bool isConnected() const override { return BackendConnectionStore::isConnected(); }
  // False only once a status said the backend lacks Google Calendar.
  bool canStartOAuth() const;
  // False exactly when no account is believed linked, a status was read, and
  // the backend's Google application is not yet public.
  bool canCreateGoogleMeet() const override;

  // The status and the configuration: "Backend Google Calendar non
  // configuré.", "Google Calendar prêt, en attente de validation OAuth
  // Google." (not public, no account), "Google Calendar connecté : <account>"
  // or "Google Calendar non connecté"; "Google Calendar : <failure>".
  QCoro::Task<> refresh();
  // "Google Calendar synchronisé : <n> événements."; a failure changes only
  // the status line.
  QCoro::Task<> syncNow() override;
  // "OAuth Google Calendar ouvert (accès test)." while the application is
  // not public, else "OAuth Google Calendar ouvert via Backend Kelvara.";
  // "Google Calendar impossible : <failure>".
  QCoro::Task<> beginOAuth() override;
  // On success, a sync, then a forced pipeline refresh.
  QCoro::Task<> handleOAuthCallback(QUrl url) override;
  // Unlinks on the backend and forgets everything here whatever it
  // answered, then refreshes the pipeline (forced).
  QCoro::Task<> disconnect() override;

 signals:
  void connectionChanged();
  void configChanged();
  void syncedChanged();

 private:
  bool awaitsValidation() const { return config_ && config_->publicEnabled == false; }
  void setConnection(std::optional<GoogleCalendarConnection> connection);
  void setSynced(QList<GoogleCalendarRemoteCalendar> calendars, QList<GoogleCalendarRemoteEvent> events,
                 std::optional<QDateTime> syncedAt);

  GoogleCalendarBackend& backend_;
  IntegrationSources& pipeline_;
  std::optional<GoogleCalendarConnection> connection_;
  std::optional<GoogleCalendarConfigStatus> config_;
  QList<GoogleCalendarRemoteCalendar> calendars_;
  QList<GoogleCalendarRemoteEvent> events_;
  qint64 eventCount_ = 0;
  std::optional<QDateTime> lastSyncAt_;
};
