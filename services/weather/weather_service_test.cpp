#include "services/weather/weather_service.h"

#include <gtest/gtest.h>

#include <QTcpServer>

#include "platform/preferences/memory_preferences.h"
#include "services/testing/standin_test_bed.h"

namespace {

const QString kForecast = QStringLiteral("/v1/forecast");

// A transport that answers every request itself: nothing leaves the machine.
class CannedTransport : public HttpTransport {
 public:
  // Keeps a copy of the request before answering, so a test can look at its URL once the task has
  // ended.
  QCoro::Task<HttpAnswer> send(HttpRequest request) override {
    sent.append(request);
    co_return HttpAnswer{200, QByteArrayLiteral(R"({"current":{"temperature_2m":1,"weather_code":0}})")};
  }
  QList<HttpRequest> sent;
};

class WeatherServiceTest : public ::testing::Test {
 protected:
  WeatherServiceTest() {
    preferences.set(QLatin1String(WeatherService::kBaseURLPreference), bed.standin.root().toString());
  }

  // The answer has to be in place before now() is called, since the request follows from that
  // call.
  std::optional<WeatherService::Now> answered(const StandinAnswer& answer) {
    bed.standin.answer("GET", kForecast, answer);
    return finish(weather.now(48.1, -1.68));
  }

  // The service keeps pointers to the bed's transport and to the preferences, so both are declared
  // before it and destroyed after it.
  StandinTestBed bed;
  MemoryPreferences preferences;
  WeatherService weather{bed.transport, preferences};
};

// The cases take in gaps as well as listed codes: 51 and 57 are drizzle, but 52 between them falls
// to "cloud.fill", as do 3, 100 and -1.
TEST(WeatherSymbol, EachCodeHasItsSymbolAndEveryOtherIsCloudy) {
  const struct {
    qint64 code;
    const char* symbol;
  } cases[] = {
      {0, "sun.max.fill"},          {1, "cloud.sun.fill"},
      {2, "cloud.sun.fill"},        {3, "cloud.fill"},
      {45, "cloud.fog.fill"},       {48, "cloud.fog.fill"},
      {51, "cloud.drizzle.fill"},   {57, "cloud.drizzle.fill"},
      {61, "cloud.rain.fill"},      {67, "cloud.rain.fill"},
      {71, "cloud.snow.fill"},      {86, "cloud.snow.fill"},
      {80, "cloud.heavyrain.fill"}, {82, "cloud.heavyrain.fill"},
      {95, "cloud.bolt.fill"},      {96, "cloud.bolt.rain.fill"},
      {99, "cloud.bolt.rain.fill"}, {100, "cloud.fill"},
      {-1, "cloud.fill"},           {52, "cloud.fill"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WeatherService::symbol(c.code), QString::fromLatin1(c.symbol)) << c.code;
}

TEST(WeatherRead, OnlyAWellFormedCurrentReadingGivesWeather) {
  const struct {
    const char* body;
    std::optional<WeatherService::Now> now;
  } cases[] = {
      {R"({"current":{"temperature_2m":12.5,"weather_code":3}})", WeatherService::Now{"cloud.fill", 13, 3}},
      {R"({"current":{"temperature_2m":-0.5,"weather_code":0}})", WeatherService::Now{"sun.max.fill", -1, 0}},
      {R"({"current":{"temperature_2m":2.49,"weather_code":61.0}})",
       WeatherService::Now{"cloud.rain.fill", 2, 61}},
      {R"({"current":{"temperature_2m":2,"weather_code":95},"extra":1})",
       WeatherService::Now{"cloud.bolt.fill", 2, 95}},
      {R"({"current":{"temperature_2m":2,"weather_code":61.5}})", std::nullopt},
      {R"({"current":{"temperature_2m":2}})", std::nullopt},
      {R"({"current":{"temperature_2m":"2","weather_code":1}})", std::nullopt},
      {R"({"current":{"weather_code":1}})", std::nullopt},
      {R"({"current":{"temperature_2m":1e300,"weather_code":1}})", std::nullopt},
      {R"({"current":[]})", std::nullopt},
      {R"({"hourly":{}})", std::nullopt},
      {R"([1])", std::nullopt},
      {"<html>", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(WeatherService::read(QByteArray(c.body)), c.now) << c.body;
}

TEST_F(WeatherServiceTest, AsksForTheCurrentTemperatureAndCodeAtTheCoordinate) {
  bed.standin.answer(
      "GET", kForecast,
      StandinAnswer::json(200, QByteArray(R"({"current":{"temperature_2m":12.5,"weather_code":3}})")));
  EXPECT_EQ(finish(weather.now(48, -1.5)), (WeatherService::Now{QStringLiteral("cloud.fill"), 13, 3}));
  ASSERT_EQ(bed.standin.log().size(), 1);
  const StandinRequest& request = bed.standin.log().first();
  EXPECT_EQ(request.method, QByteArray("GET"));
  EXPECT_EQ(request.path, kForecast);
  // The integer 48 is passed as a double, hence "48.0" in the query.
  EXPECT_EQ(request.query,
            QStringLiteral("latitude=48.0&longitude=-1.5&current=temperature_2m,weather_code"));
  EXPECT_FALSE(request.header("authorization"));
  EXPECT_TRUE(request.body.isEmpty());
  EXPECT_EQ(bed.transport.sent.last().timeout, std::chrono::seconds(15));
  EXPECT_TRUE(bed.transport.sent.last().headers.isEmpty());
  EXPECT_TRUE(bed.transport.sent.last().secrets.isEmpty());

  // Only the query matters here, so the result is dropped: a tiny coordinate keeps its exponent
  // and zero is written "0.0".
  finish(weather.now(1e-05, 0));
  EXPECT_EQ(bed.standin.log().last().query,
            QStringLiteral("latitude=1e-05&longitude=0.0&current=temperature_2m,weather_code"));
}

TEST_F(WeatherServiceTest, OnlyTheBodyDecides) {
  const QByteArray current = R"({"current":{"temperature_2m":-3.5,"weather_code":71}})";
  // A 500 with a readable body still gives weather, -3.5 rounding to -4, while the two 200 answers
  // below lack a code or "current" and give nothing.
  EXPECT_EQ(answered(StandinAnswer::json(500, current)),
            (WeatherService::Now{QStringLiteral("cloud.snow.fill"), -4, 71}));
  EXPECT_EQ(answered(StandinAnswer::json(200, QByteArray(R"({"current":{"temperature_2m":4}})"))),
            std::nullopt);
  EXPECT_EQ(
      answered(StandinAnswer::json(200, QByteArray(R"({"error":true,"reason":"Latitude out of range"})"))),
      std::nullopt);
}

TEST_F(WeatherServiceTest, NoAnswerGivesNothing) {
  // Listening without naming a port lets the system pick a free one; after close() nothing is
  // expected to listen there, so the connection fails.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const quint16 port = closed.serverPort();
  closed.close();
  preferences.set(QLatin1String(WeatherService::kBaseURLPreference),
                  QStringLiteral("http://127.0.0.1:%1").arg(port));
  EXPECT_EQ(finish(weather.now(48, 2)), std::nullopt);

  // A base the transport refuses: nothing is sent.
  for (const char* base : {"http://weather.example", "not a url", "ftp://127.0.0.1"}) {
    preferences.set(QLatin1String(WeatherService::kBaseURLPreference), QString::fromLatin1(base));
    EXPECT_EQ(finish(weather.now(48, 2)), std::nullopt) << base;
  }
  EXPECT_TRUE(bed.standin.log().isEmpty());
}

// The preferences start empty, which brings in the default base; the canned transport lets its
// public address be checked without a network.
TEST(WeatherService, WithoutThePreferenceAsksOpenMeteoOverHttps) {
  CannedTransport transport;
  MemoryPreferences preferences;
  const WeatherService weather(transport, preferences);
  EXPECT_TRUE(finish(weather.now(48.8566, 2.3522)));
  ASSERT_EQ(transport.sent.size(), 1);
  EXPECT_EQ(transport.sent.first().url.toString(QUrl::FullyEncoded),
            QStringLiteral("https://api.open-meteo.com/v1/forecast?latitude=48.8566&longitude=2.3522"
                           "&current=temperature_2m,weather_code"));
  EXPECT_EQ(transport.sent.first().method, QByteArray("GET"));
}

}  // namespace
