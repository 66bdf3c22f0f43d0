#pragma once
// One backend operation's request, before the account and the transport
// fill in the root and the key.

#include <QByteArray>
#include <QJsonValue>
#include <QUrlQuery>
#include <chrono>
#include <optional>

#include "services/backend/backend_endpoint.h"

// The time-out of each kind of backend operation.
namespace BackendTimeout {
inline constexpr std::chrono::seconds account{15};   // registration, booking links
inline constexpr std::chrono::seconds standard{20};  // every service-client operation not named below
inline constexpr std::chrono::seconds pipeline{25};  // the pipeline, its actions, Microsoft event moves
inline constexpr std::chrono::seconds sync{30};      // syncs, event writes, image data
}  // namespace BackendTimeout

// The largest answer body of each kind of backend operation.
namespace BackendBodyLimit {
inline constexpr qint64 standard = 8 * 1024 * 1024;
inline constexpr qint64 pipeline = 64 * 1024 * 1024;  // the whole open work of every service at once
}  // namespace BackendBodyLimit

struct BackendRequest {
  QByteArray method = "GET";
  BackendPath path;
  QUrlQuery query;                 // set on the endpoint's URL when not empty
  std::optional<QJsonValue> json;  // the body, sent with "content-type: application/json"
  std::chrono::milliseconds timeout = BackendTimeout::standard;  // the whole exchange
  qint64 maxBodyBytes = BackendBodyLimit::standard;
};
