#pragma once
// Microsoft (To Do and the Outlook calendar) on the maker's backend: the
// provider-connection family with the family's own records, and the move of
// one Outlook event. The tasks and events themselves come through the
// integration pipeline.

#include "data/microsoft_calendar_time_updating.h"
#include "services/clients/provider_connection_client.h"
#include "services/clients/provider_connection_status.h"

using MicrosoftConnection = ProviderConnection;
using MicrosoftConfigStatus = ProviderConfigStatus;
using MicrosoftConnectionStatus = ProviderConnectionStatus<MicrosoftConnection, MicrosoftConfigStatus>;

class KelvaraMicrosoftBackendClient : public MicrosoftCalendarTimeUpdating {
 public:
  explicit KelvaraMicrosoftBackendClient(BackendChannel& channel)
      : family_(channel, QStringLiteral("microsoft")) {}

  QCoro::Task<QUrl> beginOAuth() const { return family_.beginOAuth(); }
  QCoro::Task<MicrosoftConnectionStatus> connectionStatus() const {
    return family_.connectionStatus<MicrosoftConnectionStatus>();
  }
  QCoro::Task<> disconnect() const { return family_.disconnect(); }

  // PATCH api/microsoft/calendar/events/<eventId> with {"startsAt", "endsAt"}
  // in UTC, whole seconds (a fraction is dropped); 25 s. The identifier is
  // one path segment; an empty one fails before anything is sent.
  QCoro::Task<> updateEventTime(QString eventId, QDateTime start, QDateTime end) override;

 private:
  ProviderConnectionClient family_;
};
