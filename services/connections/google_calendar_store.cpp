/*
 * Keeps Google Calendar's link, configuration and last synced data in step with the backend.
 * refresh() reads the status and syncNow() fetches calendars and events; they share the loading
 * flag, so a call to either is dropped while one waits. An accepted OAuth callback leads to a sync
 * and then a forced pipeline refresh, and disconnect() ends with the same refresh so that the
 * pipeline follows the link. After a wait, the store's members are touched only if a QPointer
 * shows it still exists.
 */
#include "services/connections/google_calendar_store.h"

#include <QPointer>

#include "rules/core/format.h"
#include "rules/core/loc.h"
#include "services/connections/oauth_callback.h"

GoogleCalendarStore::GoogleCalendarStore(GoogleCalendarBackend& backend, Services services,
                                         IntegrationSources& pipeline, QObject* parent)
    : BackendConnectionStore(services, QStringLiteral("google-calendar"), QStringLiteral("Google Calendar"),
                             parent),
      backend_(backend),
      pipeline_(pipeline) {}

// A configuration not yet read does not block the flow; only one that says it is not configured
// does.
bool GoogleCalendarStore::canStartOAuth() const { return !config_ || config_->configured; }

// False only when no account is linked and validation is still awaited.
bool GoogleCalendarStore::canCreateGoogleMeet() const { return isConnected() || !awaitsValidation(); }

QCoro::Task<> GoogleCalendarStore::refresh() {
  if (isLoading()) co_return;
  QPointer<GoogleCalendarStore> self(this);
  GoogleCalendarBackend& backend = backend_;
  setLoading(true);
  // Declared before the task that writes into it, so it is destroyed after that task.
  QString failure;
  QCoro::Task<std::optional<GoogleCalendarConnectionStatus>> reading =
      answerOf(backend.connectionStatus(false), failure);
  const std::optional<GoogleCalendarConnectionStatus> status = co_await reading;
  if (!self) co_return;
  if (!status) {
    // The stored flag is left alone here: a failed read says nothing about the link, and the next
    // launch still starts from the last known answer. The configuration and the synced events stay
    // too.
    setConnection(std::nullopt);
    setConnected(false);
    setStatusLine(failureText(failure));
    setLoading(false);
    co_return;
  }
  setConnection(status->connection);
  // Compared by hand so that configChanged is emitted only for a real change.
  if (config_ != status->config) {
    config_ = status->config;
    emit configChanged();
  }
  const bool linked = connection_.has_value();
  setConnected(linked);
  storeFlag(linked);
  // The order decides which text wins. With a linked account and configured false, the store is
  // connected, yet the line says the backend is not configured.
  if (config_ && !config_->configured) {
    setStatusLine(notConfiguredText());
  } else if (awaitsValidation() && !linked) {
    setStatusLine(Loc::text("Google Calendar prêt, en attente de validation OAuth Google."));
  } else if (linked) {
    // Without a label the service's own name stands in: "Google Calendar connecté : Google
    // Calendar".
    setStatusLine(connectedToText(connection_->accountLabel.value_or(name())));
  } else {
    setStatusLine(notConnectedText());
  }
  // Cleared last, so whoever reacts to the end of loading finds the connection, the flag and the
  // status line already settled.
  setLoading(false);
}

QCoro::Task<> GoogleCalendarStore::syncNow() {
  if (isLoading()) co_return;
  QPointer<GoogleCalendarStore> self(this);
  GoogleCalendarBackend& backend = backend_;
  setLoading(true);
  QString failure;
  QCoro::Task<std::optional<GoogleCalendarCache>> syncing = answerOf(backend.sync(), failure);
  const std::optional<GoogleCalendarCache> cache = co_await syncing;
  if (!self) co_return;
  // Unlike a failed refresh(), a failed sync keeps the connection and the earlier events and
  // changes only the status line.
  if (!cache) {
    setStatusLine(failureText(failure));
    setLoading(false);
    co_return;
  }
  setConnection(cache->connection);
  setSynced(cache->calendars, cache->events, cache->syncedAt);
  // A sync that succeeded counts as linked in itself, whatever connection came with it.
  setConnected(true);
  storeFlag(true);
  // eventCount_ was set by setSynced above; it picks the singular or plural text and also fills in
  // the number.
  setStatusLine(Format::format(
      Loc::plural("googleCalendar.synced", eventCount_, "Google Calendar synchronisé : %lld événement.",
                  "Google Calendar synchronisé : %lld événements."),
      {eventCount_}));
  setLoading(false);
}

QCoro::Task<> GoogleCalendarStore::beginOAuth() {
  if (!canStartOAuth()) {
    setStatusLine(notConfiguredText());
    co_return;
  }
  QPointer<GoogleCalendarStore> self(this);
  QCoro::Task<std::optional<QString>> opening = openAuthorization(backend_.beginOAuth());
  const std::optional<QString> failure = co_await opening;
  if (!self) co_return;
  if (failure) {
    setStatusLine(Format::format(Loc::text("Google Calendar impossible : %@"), {*failure}));
  } else {
    setStatusLine(awaitsValidation() ? Loc::text("OAuth Google Calendar ouvert (accès test).")
                                     : openedText());
  }
}

QCoro::Task<> GoogleCalendarStore::handleOAuthCallback(QUrl url) {
  // A refusal already has its status line from takeCallback, and a foreign URL must change
  // nothing, so both stop here.
  if (takeCallback(url, OAuthCallback::isGoogleCalendarCallback(url)) != Callback::connected) co_return;
  QPointer<GoogleCalendarStore> self(this);
  IntegrationSources& pipeline = pipeline_;
  // Returns at once if a read is already running, and reports a failure in the status line; the
  // pipeline is refreshed in either case.
  co_await syncNow();
  if (!self) co_return;
  co_await pipeline.refresh(true);
}

QCoro::Task<> GoogleCalendarStore::disconnect() {
  QPointer<GoogleCalendarStore> self(this);
  GoogleCalendarBackend& backend = backend_;
  IntegrationSources& pipeline = pipeline_;
  try {
    co_await backend.disconnect();
  } catch (const std::exception&) {
    // Unlinked here all the same: the user asked to be rid of the account.
  }
  if (!self) co_return;
  // The key is removed, whereas a refresh() that finds no account stores false.
  removeFlag();
  setConnection(std::nullopt);
  setSynced({}, {}, std::nullopt);
  setConnected(false);
  setStatusLine(disconnectedText());
  // Nothing touches the store after this wait, so no further check is needed.
  co_await pipeline.refresh(true);
}

void GoogleCalendarStore::setConnection(std::optional<GoogleCalendarConnection> connection) {
  if (connection_ == connection) return;
  connection_ = std::move(connection);
  emit connectionChanged();
}

// Emits on each call, even when the data is the same as before.
void GoogleCalendarStore::setSynced(QList<GoogleCalendarRemoteCalendar> calendars,
                                    QList<GoogleCalendarRemoteEvent> events,
                                    std::optional<QDateTime> syncedAt) {
  calendars_ = std::move(calendars);
  events_ = std::move(events);
  // Counted from the member, because the parameter has been moved from by now.
  eventCount_ = events_.size();
  lastSyncAt_ = std::move(syncedAt);
  emit syncedChanged();
}
