#include "tools/backend_standin/standin_request.h"

std::optional<QByteArray> StandinRequest::header(const QByteArray& name) const {
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return std::nullopt;
}

QString StandinRequest::maskedLine() const {
  QString line = QString::fromLatin1(method) + u' ' + path;
  if (!query.isEmpty()) line += u'?' + query;
  for (const auto& [name, value] : headers) {
    const bool secret = name == "authorization" || name == "x-signup-secret";
    line += QStringLiteral(" | %1: %2")
                .arg(QString::fromLatin1(name), secret ? QStringLiteral("****") : QString::fromUtf8(value));
  }
  if (!body.isEmpty()) line += QStringLiteral(" | body: ") + QString::fromUtf8(body);
  return line;
}
