/*
 * Turns a coordinate into a forecast request, and the answer's body into a symbol, a whole
 * temperature and a code. now() builds the address from the preferred base, awaits the transport
 * and passes the body to read(), which takes its symbol from symbol(). An exception from the
 * transport and a body that does not decode both end as an empty optional, so callers have one
 * kind of absence to handle.
 */
#include "services/weather/weather_service.h"

#include "rules/core/json.h"
#include "rules/core/numeric.h"
#include "services/http/http_transport.h"

namespace {

QString forecastAddress(QString base, double latitude, double longitude) {
  while (base.endsWith(u'/')) base.chop(1);
  return base + QStringLiteral("/v1/forecast?latitude=") + Numeric::swiftDescription(latitude) +
         QStringLiteral("&longitude=") + Numeric::swiftDescription(longitude) +
         QStringLiteral("&current=temperature_2m,weather_code");
}

}  // namespace

QCoro::Task<std::optional<WeatherService::Now>> WeatherService::now(double latitude, double longitude) const {
  HttpTransport* transport = transport_;
  HttpRequest request;
  request.url = QUrl(forecastAddress(preferences_->stringValue(QLatin1String(kBaseURLPreference))
                                         .value_or(QString::fromLatin1(kDefaultBaseURL)),
                                     latitude, longitude),
                     QUrl::StrictMode);
  request.timeout = std::chrono::seconds(15);
  // Strict parsing marks a malformed base as invalid, so such a request ends here and is not sent.
  if (!request.url.isValid()) co_return std::nullopt;
  HttpAnswer answer;
  try {
    answer = co_await transport->send(std::move(request));
  } catch (const std::exception&) {
    co_return std::nullopt;  // refused, unreachable, timed out: no weather
  }
  co_return read(answer.body);
}

std::optional<WeatherService::Now> WeatherService::read(const QByteArray& body) {
  try {
    const Json::Reader current(Json::Reader(Json::parse(body), QString()).value(QStringLiteral("current")),
                               QStringLiteral("current"));
    const double temperature = current.number(QStringLiteral("temperature_2m"));
    const qint64 code = current.integer(QStringLiteral("weather_code"));
    // 12.5 gives 13 and -0.5 gives -1; a value such as 1e300 has no 64-bit rounding and comes back
    // empty.
    const std::optional<qint64> tempC = Numeric::roundHalfAway(temperature);
    if (!tempC) return std::nullopt;
    return Now{symbol(code), *tempC, code};
  } catch (const DecodingError&) {
    return std::nullopt;
  }
}

// Codes are listed singly, not as ranges, so gaps reach the default: 52 is "cloud.fill" though 51
// and 53 are drizzle.
QString WeatherService::symbol(qint64 code) {
  switch (code) {
    case 0:
      return QStringLiteral("sun.max.fill");
    case 1:
    case 2:
      return QStringLiteral("cloud.sun.fill");
    case 45:
    case 48:
      return QStringLiteral("cloud.fog.fill");
    case 51:
    case 53:
    case 55:
    case 56:
    case 57:
      return QStringLiteral("cloud.drizzle.fill");
    case 61:
    case 63:
    case 65:
    case 66:
    case 67:
      return QStringLiteral("cloud.rain.fill");
    case 71:
    case 73:
    case 75:
    case 77:
    case 85:
    case 86:
      return QStringLiteral("cloud.snow.fill");
    case 80:
    case 81:
    case 82:
      return QStringLiteral("cloud.heavyrain.fill");
    case 95:
      return QStringLiteral("cloud.bolt.fill");
    case 96:
    case 99:
      return QStringLiteral("cloud.bolt.rain.fill");
    default:
      return QStringLiteral("cloud.fill");
  }
}
