#pragma once
// What the Google Calendar store asks of the backend: the family's link
// operations (its status has no diagnostics) and the sync of the account's
// calendars and events.

#include "services/clients/google_calendar_cache.h"
#include "services/clients/kelvara_google_calendar_backend_client.h"
#include "services/connections/provider_connection_backend.h"

class GoogleCalendarBackend : public ProviderConnectionBackend<GoogleCalendarConnectionStatus> {
 public:
  virtual QCoro::Task<GoogleCalendarCache> sync() = 0;
};

class GoogleCalendarClientBackend final
    : public ProviderConnectionClientBackend<KelvaraGoogleCalendarBackendClient, GoogleCalendarBackend> {
 public:
  using ProviderConnectionClientBackend::ProviderConnectionClientBackend;

  QCoro::Task<GoogleCalendarCache> sync() override { return client().sync(); }
};
