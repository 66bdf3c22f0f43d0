/*
 * Hands a 2xx body back untouched and turns other statuses into an exception, worded by the
 * backend's own JSON error when it gives one.
 */
#include "services/backend/backend_status.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace BackendStatus {

QByteArray check(const HttpAnswer& answer) {
  if (answer.status >= 200 && answer.status <= 299) return answer.body;
  throw BackendHttpError(answer.status, errorMessage(answer.status, answer.body));
}

QString errorMessage(int status, const QByteArray& body) {
  // A body that is no JSON object, such as an HTML page, yields an empty object here, so the
  // lookup finds nothing and the fallback applies.
  const QJsonValue error = QJsonDocument::fromJson(body).object().value(QLatin1String("error"));
  // An empty text is still a text: {"error":""} gives an empty message, not the fallback.
  if (error.isString()) return error.toString();
  return QStringLiteral("Backend Kelvara HTTP %1").arg(status);
}

}  // namespace BackendStatus
