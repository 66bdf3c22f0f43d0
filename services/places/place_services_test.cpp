#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrlQuery>

#include "platform/clock/manual_clock.h"
#include "platform/preferences/memory_preferences.h"
#include "services/places/osrm_routes.h"
#include "services/places/photon_geocoder.h"
#include "services/places/place_service_http.h"
#include "services/places/xyz_map_tiles.h"
#include "services/testing/standin_test_bed.h"
#include "tools/backend_standin/standin_script.h"

namespace {

// Latitude comes first here, while the routes' path and the GeoJSON answers put longitude first:
// this point is "2.3735,48.8443" in a route. A swapped pair would show up in the expected paths
// below.
const GeoCoordinate kGare{48.8443, 2.3735};
const GeoCoordinate kHome{48.8566, 2.3522};
// The 8 bytes of the PNG signature and 4 of filler, 12 in all. That is enough for isImage, which
// looks no further than the signature; the bytes are not a picture that could be drawn.
const QByteArray kPng("\x89PNG\r\n\x1a\nrest", 12);

// Undoes the percent-encoding of one query item, so a test can compare it with the text it
// searched for. Had "&" been sent bare, the item would end there and the comparison would fail.
QString decodedItem(const StandinRequest& request, const char* key) {
  return QUrlQuery(request.query).queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
}

// The services hold references to the bed and the preferences, so these are declared before them:
// members are built in this order and destroyed in reverse. The constructor's body sets the
// preferences after the services exist, which works because they are looked up at the time of a
// request. The cache folder is a fresh temporary one for each test.
class PlaceServicesTest : public ::testing::Test {
 protected:
  PlaceServicesTest() {
    const QString root = bed.standin.root().toString();
    preferences.set(QLatin1String(PhotonGeocoder::kPreference), root);
    preferences.set(QLatin1String(OsrmRoutes::kPreference), root);
    preferences.set(QLatin1String(XyzMapTiles::kPreference), root + QStringLiteral("/tiles/{z}/{x}/{y}.png"));
  }

  // The limit of 5 and the language "fr" are fixed here, and the geocoder test expects them in the
  // query. Without `near` the search carries no position.
  std::optional<QList<PlaceMark>> search(const QString& text, std::optional<GeoCoordinate> near = {}) {
    return finish(geocoder.search({text, 5, near, QStringLiteral("fr")}));
  }

  StandinTestBed bed;
  MemoryPreferences preferences;
  QTemporaryDir cache;
  PhotonGeocoder geocoder{bed.transport, preferences};
  OsrmRoutes routes{bed.transport, preferences};
  XyzMapTiles tiles{bed.transport, preferences, bed.clock, cache.path() + QStringLiteral("/tiles")};
};

}  // namespace

TEST_F(PlaceServicesTest, GeocoderSendsTheTextOnlyAsAQueryItem) {
  bed.standin.answer("GET", QStringLiteral("/api"),
                     StandinAnswer::json(200, QByteArray(R"({"type":"FeatureCollection","features":[
      {"type":"Feature","geometry":{"type":"Point","coordinates":[2.3735,48.8443]},"properties":{"name":"Gare de Lyon"}},
      {"type":"Feature","geometry":{"type":"Point","coordinates":[4.8592,45.7605]},"properties":{"name":"Lyon Part-Dieu"}}]})")));
  // Holds the characters that have a meaning in a URL ("&", "+", "#", "/", "?") as well as a space
  // and a non-ASCII letter. The path must stay "/api" and `q` must decode to this very text.
  const QString text = QStringLiteral("gare & lyon + #1 /../é?");
  const auto marks = search(text, kHome);
  ASSERT_TRUE(marks);
  ASSERT_EQ(marks->size(), 2);
  EXPECT_EQ(marks->at(1).name, QStringLiteral("Lyon Part-Dieu"));

  // An assertion that ends the test, since first() on an empty log would be undefined.
  ASSERT_EQ(bed.standin.log().size(), 1);
  const StandinRequest& sent = bed.standin.log().first();
  EXPECT_EQ(sent.path, QStringLiteral("/api"));
  EXPECT_EQ(decodedItem(sent, "q"), text);
  EXPECT_EQ(decodedItem(sent, "limit"), QStringLiteral("5"));
  EXPECT_EQ(decodedItem(sent, "lang"), QStringLiteral("fr"));
  EXPECT_EQ(decodedItem(sent, "lat"), QStringLiteral("48.8566"));
  EXPECT_EQ(decodedItem(sent, "lon"), QStringLiteral("2.3522"));
  EXPECT_EQ(sent.header("user-agent"), PlaceServiceHttp::userAgent());
  EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^Kelvara/\d+\.\d+\.\d+$)"))
                  .match(QString::fromLatin1(PlaceServiceHttp::userAgent()))
                  .hasMatch());

  // No position this time, so `lat` must be left out rather than sent empty or as 0, which would
  // be a real place.
  search(QStringLiteral("gare"));
  EXPECT_FALSE(QUrlQuery(bed.standin.log().last().query).hasQueryItem(QStringLiteral("lat")));
}

TEST_F(PlaceServicesTest, GeocoderFailuresGiveNoAnswer) {
  // In order: a good body under a failing status, a body that is not JSON, a feature without
  // geometry whose name is a number, and valid JSON whose padding alone fills the 1 MiB limit, so
  // that the whole goes over it. An absent result differs from an empty list, which a valid answer
  // without features gives.
  const StandinAnswer answers[] = {
      StandinAnswer::json(500, QByteArray(R"({"features":[]})")),
      StandinAnswer::text(200, "<html>busy</html>", "text/html"),
      StandinAnswer::json(200, QByteArray(R"({"features":[{"properties":{"name":1}}]})")),
      StandinAnswer::json(
          200, R"({"features":[],"pad":")" + QByteArray(PlaceServiceHttp::kMaxBodyBytes, 'x') + "\"}"),
  };
  for (const StandinAnswer& answer : answers) {
    bed.standin.answer("GET", QStringLiteral("/api"), answer);
    EXPECT_FALSE(search(QStringLiteral("gare"))) << answer.status;
  }
}

TEST_F(PlaceServicesTest, AServiceOutsideTheTransportsRuleIsOff) {
  bed.standin.answer("GET", QStringLiteral("/api"),
                     StandinAnswer::json(200, QByteArray(R"({"features":[]})")));
  // Plain http to another machine, no text at all, a scheme other than http or https, a name and
  // password, and a query of its own. The preferences change after the services were built and
  // must take effect at the next request.
  for (const char* base : {"http://example.org", "", "ftp://127.0.0.1", "https://user:pw@example.org",
                           "https://example.org/?key=1"}) {
    preferences.set(QLatin1String(PhotonGeocoder::kPreference), QString::fromLatin1(base));
    preferences.set(QLatin1String(OsrmRoutes::kPreference), QString::fromLatin1(base));
    EXPECT_FALSE(search(QStringLiteral("gare"))) << base;
    EXPECT_FALSE(finish(routes.duration(kHome, kGare))) << base;
  }
  EXPECT_TRUE(bed.standin.log().isEmpty());

  // A base ending in "/" must still give "/api", not "//api".
  preferences.set(QLatin1String(PhotonGeocoder::kPreference), bed.standin.root().toString() + u'/');
  EXPECT_TRUE(search(QStringLiteral("gare")));
  EXPECT_EQ(bed.standin.log().last().path, QStringLiteral("/api"));
}

TEST_F(PlaceServicesTest, PublicDefaultsOverHttps) {
  MemoryPreferences unset;
  const GeocoderQuery query{QStringLiteral("gare"), 1, std::nullopt, QStringLiteral("en")};
  EXPECT_EQ(PhotonGeocoder::address(QLatin1String(PhotonGeocoder::kDefault), query)->toString(),
            QStringLiteral("https://photon.komoot.io/api?q=gare&limit=1&lang=en"));
  EXPECT_EQ(OsrmRoutes::address(QLatin1String(OsrmRoutes::kDefault), kHome, kGare)->toString(),
            QStringLiteral("https://router.project-osrm.org/route/v1/driving/2.3522,48.8566;2.3735,48.8443"
                           "?overview=false"));
  EXPECT_EQ(XyzMapTiles::address(QLatin1String(XyzMapTiles::kDefault), {15, 16600, 11273})->toString(),
            QStringLiteral("https://tile.openstreetmap.org/15/16600/11273.png"));
  EXPECT_EQ(PlaceServiceHttp::configured(unset, QLatin1String(PhotonGeocoder::kPreference),
                                         QLatin1String(PhotonGeocoder::kDefault)),
            QLatin1String(PhotonGeocoder::kDefault));
}

TEST_F(PlaceServicesTest, RoutesGiveTheFirstRoutesDurationOnlyWhenOk) {
  const QString path = QStringLiteral("/route/v1/driving/2.3522,48.8566;2.3735,48.8443");
  // The first case has two routes and expects 1380.4, not 1500. The others must give nothing: a
  // code other than "Ok" under status 200 or 400, no routes, a duration held as a string, a
  // negative one, and a body that is not JSON.
  const struct {
    StandinAnswer answer;
    std::optional<double> seconds;
  } cases[] = {
      {StandinAnswer::json(200,
                           QByteArray(R"({"code":"Ok","routes":[{"duration":1380.4},{"duration":1500}]})")),
       1380.4},
      {StandinAnswer::json(200, QByteArray(R"({"code":"NoRoute","routes":[]})")), std::nullopt},
      {StandinAnswer::json(400, QByteArray(R"({"code":"NoRoute","message":"Impossible route"})")),
       std::nullopt},
      {StandinAnswer::json(200, QByteArray(R"({"code":"Ok","routes":[]})")), std::nullopt},
      {StandinAnswer::json(200, QByteArray(R"({"code":"Ok","routes":[{"duration":"1380"}]})")), std::nullopt},
      {StandinAnswer::json(200, QByteArray(R"({"code":"Ok","routes":[{"duration":-3}]})")), std::nullopt},
      {StandinAnswer::text(200, "Ok", "text/plain"), std::nullopt},
  };
  for (const auto& c : cases) {
    bed.standin.answer("GET", path, c.answer);
    EXPECT_EQ(finish(routes.duration(kHome, kGare)), c.seconds) << c.answer.body.toStdString();
  }
  EXPECT_EQ(bed.standin.log().last().query, QStringLiteral("overview=false"));
}

TEST_F(PlaceServicesTest, TilesAreKeptAsLongAsTheirHeadersAllowAndAtLeastAWeek) {
  StandinAnswer fresh = StandinAnswer::text(200, kPng, "image/png");
  // 1209600 s is 14 days, longer than the 7-day minimum, so the header decides for this tile. The
  // second tile has no such header and gets the minimum.
  fresh.headers.append({QByteArray("cache-control"), QByteArray("max-age=1209600")});  // two weeks
  bed.standin.answer("GET", QStringLiteral("/tiles/15/16600/11273.png"), fresh);
  bed.standin.answer("GET", QStringLiteral("/tiles/15/16601/11273.png"),
                     StandinAnswer::text(200, kPng, "image/png"));

  EXPECT_EQ(finish(tiles.tile({15, 16600, 11273})), kPng);
  EXPECT_EQ(finish(tiles.tile({15, 16601, 11273})), kPng);
  EXPECT_EQ(finish(tiles.tile({15, 16600, 11273})), kPng);
  EXPECT_EQ(bed.standin.log().size(), 2);  // the third came from the folder

  // Eight days on: the headerless tile is asked again, the other is not.
  bed.clock.advance(std::chrono::hours(24 * 8));
  // Clears the two requests of the first round, so that the log shows just what day 8 causes: past
  // 7 days for one tile, within 14 for the other.
  bed.standin.clearLog();
  finish(tiles.tile({15, 16600, 11273}));
  finish(tiles.tile({15, 16601, 11273}));
  ASSERT_EQ(bed.standin.log().size(), 1);
  EXPECT_EQ(bed.standin.log().first().path, QStringLiteral("/tiles/15/16601/11273.png"));

  // Expired and the server gone: the kept tile still serves.
  bed.clock.advance(std::chrono::hours(24 * 30));
  // It is now day 38 and this tile expired on day 14, so the server is asked. The 503 gives no
  // answer, and the kept bytes are returned in its place.
  bed.standin.answer("GET", QStringLiteral("/tiles/15/16600/11273.png"), StandinAnswer::empty(503));
  EXPECT_EQ(finish(tiles.tile({15, 16600, 11273})), kPng);
}

TEST_F(PlaceServicesTest, OnlyImagesAreTakenAndOnlyGridTilesAsked) {
  bed.standin.answer("GET", QStringLiteral("/tiles/3/1/2.png"),
                     StandinAnswer::text(200, "<html>", "text/html"));
  // This one is a valid tile and reaches the server, but its body is HTML. At zoom 3 the grid has
  // 2^3 = 8 columns, 0 to 7, so x = 8 below lies outside it, as does a zoom of -1; those two are
  // not asked, hence one request in the log.
  EXPECT_FALSE(finish(tiles.tile({3, 1, 2})));
  EXPECT_FALSE(finish(tiles.tile({3, 8, 2})));
  EXPECT_FALSE(finish(tiles.tile({-1, 0, 0})));
  EXPECT_EQ(bed.standin.log().size(), 1);
  // The folder is made when a first image is kept, so a refused body must leave no trace on disk.
  EXPECT_FALSE(QFileInfo::exists(cache.path() + QStringLiteral("/tiles")));

  // A host that needs https, a pattern without "{y}", and an empty one.
  for (const char* pattern : {"http://example.org/{z}/{x}/{y}.png", "https://example.org/{z}/{x}.png", ""}) {
    EXPECT_FALSE(XyzMapTiles::address(QString::fromLatin1(pattern), {3, 1, 2})) << pattern;
  }
}

// 2592000 s is 30 days and stands; 60 s is raised to 7 days. A Cache-Control without max-age and
// an Expires that is no date both fall back to 7 days. 16 January is 30 days after 17 December.
TEST(XyzMapTilesKeep, MaxAgeElseExpiresNeverUnderSevenDays) {
  const QDateTime now(QDate(2026, 12, 17), QTime(8, 0), QTimeZone::utc());
  const auto answer = [](QByteArray name, QByteArray value) {
    HttpAnswer a{200, {}, {{std::move(name), std::move(value)}}};
    return a;
  };
  EXPECT_EQ(XyzMapTiles::keptUntil(answer("cache-control", "public, max-age=2592000"), now), now.addDays(30));
  EXPECT_EQ(XyzMapTiles::keptUntil(answer("cache-control", "max-age=60"), now), now.addDays(7));
  EXPECT_EQ(XyzMapTiles::keptUntil(answer("cache-control", "no-cache"), now), now.addDays(7));
  EXPECT_EQ(XyzMapTiles::keptUntil(answer("expires", "Sat, 16 Jan 2027 08:00:00 GMT"), now), now.addDays(30));
  EXPECT_EQ(XyzMapTiles::keptUntil(answer("expires", "tomorrow"), now), now.addDays(7));
}

TEST_F(PlaceServicesTest, TheStandinsDefaultScriptAnswersThePlaceServices) {
  StandinScript::load(StandinScript::defaultScript(), bed.standin);
  const auto marks = search(QStringLiteral("gare"));
  ASSERT_TRUE(marks);
  ASSERT_EQ(marks->size(), 3);
  EXPECT_EQ(PlaceCompletion::of(marks->first()).subtitle,
            QStringLiteral("Place Louis-Armand, Paris, Île-de-France, France"));
  EXPECT_EQ(finish(routes.duration(kHome, kGare)), 1380.0);
  const std::optional<QByteArray> tile = finish(tiles.tile({15, 16600, 11274}));
  ASSERT_TRUE(tile);
  EXPECT_TRUE(XyzMapTiles::isImage(*tile));
}
