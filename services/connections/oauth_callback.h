#pragma once
// Reading the "kelvara:" URL the browser comes back on at the end of a
// backend OAuth flow. Qt hands the URL over with its scheme and host already
// in lower case, so those two parts compare as Qt gives them; the path and
// the query items (UrlQuery) compare exactly, percent-decoded.

#include <QString>
#include <QUrl>
#include <optional>

namespace OAuthCallback {

// "kelvara://<host>/backend/callback", no other path (not even a final "/").
bool isBackendCallback(const QUrl& url, const QString& host);
// Google Calendar's looser form: the scheme "kelvara"; the host
// "google-calendar", or failing that a first "provider" item
// "google-calendar" (any host, or none); and a path "/backend/callback" or
// one that, with its leading and trailing "/" removed, ends with
// "backend/callback" (a plain suffix, so any leading segments pass).
bool isGoogleCalendarCallback(const QUrl& url);

// None when the first "connected" item says "1": the link was made. Else
// the refusal: the first "error" item's value, or "OAuth refusé" when it has
// none.
std::optional<QString> refusal(const QUrl& url);

}  // namespace OAuthCallback
