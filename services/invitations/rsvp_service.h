#pragma once
// Reads the answers to one invitation back from the relay: a GET of the
// answers endpoint with exactly the query items "token" and "uid", no header,
// no redirect followed. Any failure (no endpoint, no answer in time, a status
// outside 2xx, a reply that does not read as answers) gives none, silently.

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <chrono>
#include <optional>

#include "rules/calendar/rsvp_record.h"
#include "services/http/http_transport.h"

namespace RSVPService {

constexpr qint64 kMaxReplyBytes = 1024 * 1024;

QCoro::Task<std::optional<RSVPRecord>> fetch(HttpTransport& transport, std::optional<QUrl> readEndpoint,
                                             QString uid, QString token,
                                             std::chrono::milliseconds timeout = std::chrono::seconds(15));

}  // namespace RSVPService
