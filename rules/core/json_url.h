#pragma once
// URLs in JSON: a non-empty string that parses as a URL reference in strict
// mode (relative references included), written back fully encoded.

#include <QJsonValue>
#include <QString>
#include <QUrl>

namespace Json {

// Throws DecodingError at path for a non-string, an empty string or a text
// the strict parser refuses.
QUrl toUrl(const QJsonValue& value, const QString& path);
QJsonValue fromUrl(const QUrl& url);

}  // namespace Json
