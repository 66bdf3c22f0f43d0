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
//
// A client's key goes only to the origin (scheme, host, port) of the root
// that issued it (HeldKey): once the settings name another origin, the client
// sends nothing with it and answers as it does without a key.

#include <QByteArray>
#include <QCoroTask>
#include <QJsonValue>
#include <QUrl>
#include <QUrlQuery>
#include <chrono>
#include <optional>

#include "platform/preferences/preferences.h"
#include "services/backend/backend_endpoint.h"
#include "services/backend/backend_key.h"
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

// A client's key as its secret-store item holds it: a BackendKey record, the
// key with the origin of the root that issued it. A key kept before keys were
// bound is plain text there and has no origin yet: the client binds it to the
// first root it is used with (boundTo) and writes it back bound.
struct HeldKey {
  QString apiKey;              // never empty
  std::optional<QUrl> origin;  // absent: not bound yet; an empty URL: bound to no root

  // What the item holds; absent for no item or an empty key.
  static std::optional<HeldKey> fromItem(const std::optional<QString>& item);
  static HeldKey issuedBy(const QString& apiKey, const QUrl& root);
  // The item's text: the record of a bound key, the plain key otherwise.
  QString item() const;

  bool isBound() const { return origin.has_value(); }
  // Bound to `root`'s origin when not bound yet; unchanged otherwise.
  HeldKey boundTo(const QUrl& root) const;
  // The key goes to `root`: bound to its origin, or not bound yet.
  bool mayGoTo(const QUrl& root) const;
  // The key held after reading `stored` while holding `current`: what was
  // read, except that a binding made this run whose write was refused still
  // holds over the same key read back unbound.
  static HeldKey afterReading(const std::optional<HeldKey>& current, const HeldKey& stored);

  bool operator==(const HeldKey&) const = default;
};

// The root the settings name now, or absent when none is usable.
std::optional<QUrl> root(const BackendSettings& settings, const Preferences& preferences);

// The request for `call` under `root`.
HttpRequest request(const Call& call, const QUrl& root);

// Sends through the transport and hands back any status; transport failures
// throw HttpTransportError unchanged.
QCoro::Task<HttpAnswer> send(HttpTransport& transport, Call call, QUrl root);

}  // namespace KeyedBackendCall
