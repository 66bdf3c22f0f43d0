/*
 * Converts between JSON strings and QUrl, with errors reported at the caller's path; fromUrl
 * writes the encoded form, not the original text.
 */
#include "rules/core/json_url.h"

#include "rules/core/json.h"

namespace Json {

QUrl toUrl(const QJsonValue& value, const QString& path) {
  const QString text = toString(value, path);
  const QUrl url(text, QUrl::StrictMode);
  if (text.isEmpty() || !url.isValid()) throw DecodingError(path, QStringLiteral("Invalid URL string."));
  return url;
}

QJsonValue fromUrl(const QUrl& url) { return QJsonValue(url.toString(QUrl::FullyEncoded)); }

}  // namespace Json
