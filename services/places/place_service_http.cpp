/*
 * Holds what the place services share: choosing and checking a base address, writing query items
 * and coordinates, and a GET that gives an answer only for status 200.
 */
#include "services/places/place_service_http.h"

#include <chrono>

#include "services/http/http_address.h"

namespace PlaceServiceHttp {

QByteArray userAgent() { return QByteArrayLiteral("Kelvara/" KELVARA_VERSION); }

// The fallback serves only when no value is stored; a stored but unusable one is not replaced.
QString configured(const Preferences& preferences, const QString& key, const QString& fallback) {
  return preferences.stringValue(key).value_or(fallback);
}

std::optional<QUrl> reachable(const QString& text) {
  QUrl url(text.trimmed(), QUrl::StrictMode);
  // Callers append a path and set their own query, so a base may carry neither query nor fragment.
  if (!HttpAddress::isAllowed(url) || url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
    return std::nullopt;
  QString path = url.path();
  while (path.endsWith(u'/')) path.chop(1);
  url.setPath(path);
  return url;
}

QString query(const QList<std::pair<QString, QString>>& items) {
  QStringList pairs;
  for (const auto& [key, value] : items) {
    // Key and value are encoded before joining, so "a&b" becomes a%26b and stays one value.
    pairs.append(QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value)));
  }
  return pairs.join(u'&');
}

QString degrees(double value) {
  // Seven decimals guarantee a point, which stops the trimming of zeros: 10 goes from "10.0000000"
  // to "10." to "10", never "1". A tiny negative value ends as "-0" and is given as "0".
  QString text = QString::number(value, 'f', 7);
  while (text.endsWith(u'0')) text.chop(1);
  if (text.endsWith(u'.')) text.chop(1);
  return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QCoro::Task<std::optional<HttpAnswer>> get(HttpTransport& transport, QUrl url, std::stop_token stop) {
  HttpRequest request;
  request.url = std::move(url);
  request.headers = {{QByteArrayLiteral("user-agent"), userAgent()}};
  request.timeout = std::chrono::seconds(10);
  request.maxBodyBytes = kMaxBodyBytes;
  request.stop = std::move(stop);
  HttpTransport* sender = &transport;
  try {
    HttpAnswer answer = co_await sender->send(std::move(request));
    if (answer.status != 200) co_return std::nullopt;
    co_return answer;
  } catch (const HttpTransportError&) {
    co_return std::nullopt;
  }
}

}  // namespace PlaceServiceHttp
