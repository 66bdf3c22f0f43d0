#pragma once
// What the backend says about the Google Calendar link: the family's
// connection record, and a configuration that also names the backend's
// scopes and whether its Google application is open to the public.

#include "services/clients/provider_connection_status.h"

using GoogleCalendarConnection = ProviderConnection;

struct GoogleCalendarConfigStatus {
  bool configured = false;
  QStringList missing;
  QStringList scopes;  // required: an answer without it fails, unlike the other services'
  // Absent is not false: only false means the application still awaits
  // Google's validation.
  std::optional<bool> publicEnabled;

  bool operator==(const GoogleCalendarConfigStatus&) const = default;
  static GoogleCalendarConfigStatus decode(const QJsonValue& value, const QString& path,
                                           const BackendDateReader& dates);
};

using GoogleCalendarConnectionStatus =
    ProviderConnectionStatus<GoogleCalendarConnection, GoogleCalendarConfigStatus>;
