#include "services/backend/backend_http_error.h"

BackendHttpError::BackendHttpError(int status, const QString& message)
    : std::runtime_error(QStringLiteral("%1 (%2)").arg(message).arg(status).toStdString()),
      status_(status),
      message_(message) {}
