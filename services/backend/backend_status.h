#pragma once
// How every backend answer is judged: 200-299 passes with its body (maybe
// empty); any other status, 3xx included (no redirect is ever followed with a
// key), throws BackendHttpError.

#include <QByteArray>

#include "services/backend/backend_http_error.h"
#include "services/http/http_answer.h"

namespace BackendStatus {

// The body of a 2xx answer; throws BackendHttpError otherwise.
QByteArray check(const HttpAnswer& answer);
// The backend's error body {"error": text}, else "Backend Kelvara HTTP <status>".
QString errorMessage(int status, const QByteArray& body);

}  // namespace BackendStatus
