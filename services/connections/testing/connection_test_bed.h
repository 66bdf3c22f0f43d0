#pragma once
// What a connection store's test hands to the store: preferences in memory,
// a clock that moves only when told, an opener that records, and a pipeline
// store over a fake client, whose fetches tell when a store refreshed it.

#include <QCoroTask>
#include <QUrl>

#include "platform/clock/manual_clock.h"
#include "platform/preferences/memory_preferences.h"
#include "platform/url_opener/recording_url_opener.h"
#include "services/backend/backend_http_error.h"
#include "services/connections/backend_connection_store.h"
#include "services/pipeline/integration_pipeline_store.h"
#include "services/pipeline/testing/fake_integration_pipeline_client.h"

struct ConnectionTestBed {
  MemoryPreferences preferences;
  ManualClock clock{QDateTime(QDate(2025, 3, 4), QTime(9, 0), QTimeZone::utc()), QTimeZone("Europe/Paris")};
  RecordingUrlOpener opener;
  FakeIntegrationPipelineClient pipelineClient;
  IntegrationPipelineStore pipeline{pipelineClient, clock, preferences};

  BackendConnectionStore::Services services() { return {preferences, clock, opener}; }

  // The forced pipeline fetches so far (a store never asks for another kind).
  qsizetype pipelineRefreshes() const {
    qsizetype forced = 0;
    for (const auto& fetch : pipelineClient.fetches) forced += fetch.force ? 1 : 0;
    return forced;
  }
};

inline QUrl url(const char* text) { return QUrl(QString::fromUtf8(text)); }

// An HTTP failure of the backend: "<message> (<status>)".
inline std::exception_ptr httpFailure(int status, const char* message) {
  return std::make_exception_ptr(BackendHttpError(status, QString::fromUtf8(message)));
}

// Runs a store operation to its end (store operations never throw).
inline void run(QCoro::Task<> task) { QCoro::waitFor(std::move(task)); }
