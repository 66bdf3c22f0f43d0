#pragma once
// Where the transport may send a request: https anywhere, plain http only to
// this machine (127.0.0.0/8, ::1, "localhost"), for tests and the stand-in.

#include <QUrl>

namespace HttpAddress {

bool isLoopbackHost(const QString& host);
// A valid absolute URL with a host, https, or http to a loopback host.
bool isAllowed(const QUrl& url);
// Same scheme, host (case-insensitive) and port (the scheme's default when none).
bool sameOrigin(const QUrl& a, const QUrl& b);

}  // namespace HttpAddress
