#pragma once
// The current weather at a coordinate, from an Open-Meteo-compatible forecast
// service (no key, no account): its base URL is the preference
// "weather.baseURL", https (or http to loopback, for the stand-in) by the
// transport's rule. The week screen's reading, its omen pill and the
// kingdom's weather overlay come from here; they show nothing when there is
// no answer.

#include <QCoroTask>
#include <QString>
#include <optional>

#include "platform/preferences/preferences.h"

// Named only: the transport is used in the .cpp, not by the files showing the weather.
class HttpTransport;

class WeatherService {
 public:
  static constexpr const char* kBaseURLPreference = "weather.baseURL";
  static constexpr const char* kDefaultBaseURL = "https://api.open-meteo.com";

  struct Now {
    QString symbol;    // symbol(code)
    qint64 tempC = 0;  // the air at 2 m, rounded to the nearest, halves away from zero
    qint64 code = 0;   // the WMO weather code as sent

    bool operator==(const Now&) const = default;
  };

  // Both must outlive every task this starts.
  WeatherService(HttpTransport& transport, const Preferences& preferences)
      : transport_(&transport), preferences_(&preferences) {}

  // GET <base>/v1/forecast?latitude=<lat>&longitude=<lon>&current=temperature_2m,weather_code,
  // each coordinate in its shortest round-trip text ("48.0", "-1.5", "1e-05"); 15 s. Never fails:
  // no answer, a base that is not a usable URL, or a body without a readable
  // "current" gives nothing. The status is not looked at: only the body decides.
  QCoro::Task<std::optional<Now>> now(double latitude, double longitude) const;

  // A body's current weather: "current" must be an object with a number
  // "temperature_2m" (finite, its rounding within 64 bits) and an integral
  // number "weather_code" (61.0 reads 61, 61.5 is nothing).
  static std::optional<Now> read(const QByteArray& body);
  // The symbol name of a WMO weather code; "cloud.fill" for every code the
  // table does not name, 3 included, and for codes outside 0...99.
  static QString symbol(qint64 code);

 private:
  HttpTransport* transport_;
  const Preferences* preferences_;
};
