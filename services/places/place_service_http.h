#pragma once
// What the three place services (the geocoder, the routes and the map tiles)
// share: each is named by a preference with a public default, is off when
// that preference holds anything the transport may not reach, and is asked
// with the app's name, a 10-second time-out and a 1 MiB limit on answers.

#include <QByteArray>
#include <QList>
#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <optional>
#include <stop_token>
#include <utility>

#include "platform/preferences/preferences.h"
#include "services/http/http_transport.h"

namespace PlaceServiceHttp {

inline constexpr qint64 kMaxBodyBytes = 1024 * 1024;

// "Kelvara/<version>".
QByteArray userAgent();

// The preference's text, or `fallback` when it is not set.
QString configured(const Preferences& preferences, const QString& key, const QString& fallback);
// `text` as a URL the transport may reach (https, or http to this machine),
// without a trailing "/"; absent otherwise: the service is off.
std::optional<QUrl> reachable(const QString& text);

// "k=v&k=v", every value percent-encoded but for the unreserved characters,
// so that "+", "&" and "#" in a text stay what they are.
QString query(const QList<std::pair<QString, QString>>& items);

// A coordinate's degrees in plain decimals, at most 7 places ("2.3735", "-0.5").
QString degrees(double value);

// The body of a 200 answer, or absent: refused, unreachable, timed out,
// stopped, over the limit, or another status.
QCoro::Task<std::optional<HttpAnswer>> get(HttpTransport& transport, QUrl url, std::stop_token stop = {});

}  // namespace PlaceServiceHttp
