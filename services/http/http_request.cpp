/*
 * Encodes the key as UTF-8 and keeps its root for the origin check.
 */
#include "services/http/http_request.h"

SecretHeader SecretHeader::bearer(const QString& key, const QUrl& root) {
  return {QByteArrayLiteral("authorization"), QByteArrayLiteral("Bearer ") + key.toUtf8(), root};
}
