#pragma once
// The one road of the backend clients that carry a key of their own (the
// guild, the world boss, the vigil) rather than the installation's account
// key: the root comes from the backend settings, the URL from the endpoint
// rule, the key travels as a bearer bound to the root's origin, the sign-up
// value as "x-signup-secret" bound the same way, and the whole exchange ends
// after 15 seconds. What a status means is each client's own: the answer
// comes back whatever it is, and the client maps it.
//
// Nothing is sent without a usable root, and a sign-up call is never sent
// without a sign-up value: both fail before the transport is reached, and the
// client turns that into its own "not configured".

#include <QByteArray>
#include <QCoroTask>
#include <QJsonValue>
#include <QUrl>
#include <QUrlQuery>
#include <chrono>
#include <optional>

#include "platform/preferences/preferences.h"
#include "services/backend/backend_endpoint.h"
#include "services/backend/backend_settings.h"
#include "services/http/http_answer.h"
#include "services/http/http_request.h"
#include "services/http/http_transport.h"

namespace KeyedBackendCall {

inline constexpr std::chrono::seconds timeout{15};

struct Call {
  QByteArray method = "GET";
  BackendPath path;
  QUrlQuery query;                 // "today", "slot"
  std::optional<QJsonValue> json;  // sent with "content-type: application/json"
  QString bearer;                  // the client's key; empty: none sent
  QString signupSecret;            // "x-signup-secret"; empty: none sent
};

// The root the settings name now, or absent when none is usable.
std::optional<QUrl> root(const BackendSettings& settings, const Preferences& preferences);

// The request for `call` under `root`.
HttpRequest request(const Call& call, const QUrl& root);

// Sends through the transport and hands back any status; transport failures
// throw HttpTransportError unchanged.
QCoro::Task<HttpAnswer> send(HttpTransport& transport, Call call, QUrl root);

}  // namespace KeyedBackendCall
