#include "calendar/card/location_block_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QUrlQuery>

#include "location/fake_location_service.h"
#include "platform/preferences/memory_preferences.h"
#include "platform/url_opener/url_opener.h"
#include "rules/core/calendar_time.h"
#include "rules/core/testing/paris_zone.h"
#include "services/places/fake_driving_routes.h"
#include "services/places/osrm_routes.h"
#include "services/testing/standin_test_bed.h"

namespace {

// The same point as the place registered in ModelBed, so a coordinate from the event and one from
// the search compare equal.
const GeoCoordinate kGare{48.8443, 2.3735};
const GeoCoordinate kHome{48.8566, 2.3522};
const QDateTime kNow = *CalendarTime::parseIso8601(QStringLiteral("2025-06-03T07:00:00+02:00"));
// Two hours after kNow, so by default the quest is still ahead and a drive is looked up.
const QDateTime kNine = *CalendarTime::parseIso8601(QStringLiteral("2025-06-03T09:00:00+02:00"));

// Set up so that a run succeeds from end to end; each test then takes away the one answer it is
// about.
struct ModelBed {
  FakeLocationService location;
  FakeDrivingRoutes routes;

  ModelBed() {
    location.status = LocationAuthorization::authorizedAlways;
    location.position = kHome;
    location.places.insert(
        QStringLiteral("Gare de Lyon"),
        Place{QUuid::createUuid(), QStringLiteral("Gare de Lyon"), QString(), 48.8443, 2.3735});
    // 1380 seconds are 23 minutes, and 09:00 less 23 minutes gives the 08:37 expected in the
    // label.
    routes.seconds = 1380;
  }

  // The clock is frozen at `now`. The model keeps references to the bed's services, so the bed
  // must be declared before the model and outlive it.
  std::unique_ptr<LocationBlockModel> run(LocationBlockInputs inputs, QDateTime now = kNow) {
    auto model = std::make_unique<LocationBlockModel>(
        location, routes, std::move(inputs), [now] { return now; }, kParis);
    model->start();
    return model;
  }
};

}  // namespace

TEST(LocationBlockModel, TheEventsOwnCoordinateNeedsNoSearch) {
  ModelBed bed;
  const auto model = bed.run({QStringLiteral("Chez Marie"), kGare, kNine});
  EXPECT_TRUE(model->isDone());
  EXPECT_EQ(model->coordinate(), kGare);
  // "Chez Marie" is not among the fake's places either: the coordinate can only have come from the
  // event.
  EXPECT_TRUE(bed.location.resolved.isEmpty());
  ASSERT_EQ(bed.routes.requests.size(), 1);
  // The pair runs from the user's position to the place.
  EXPECT_EQ(bed.routes.requests.first().first, kHome);
  EXPECT_EQ(bed.routes.requests.first().second, kGare);
  EXPECT_EQ(model->travelLabel(), QStringLiteral("🚗 ~23 min · partez à 08:37"));
}

TEST(LocationBlockModel, ATextIsSearchedOnceAndAnUnknownOneGivesNoMap) {
  ModelBed bed;
  const auto found = bed.run({QStringLiteral("Gare de Lyon"), std::nullopt, kNine});
  EXPECT_EQ(found->coordinate(), kGare);
  EXPECT_EQ(bed.location.resolved, QStringList{QStringLiteral("Gare de Lyon")});

  // A GEO outside the Earth's ranges is no coordinate: the text is searched.
  const auto wrong = bed.run({QStringLiteral("Gare de Lyon"), GeoCoordinate{123, 4}, kNine});
  // Latitude 123 lies beyond 90 degrees, so this result comes from the text.
  EXPECT_EQ(wrong->coordinate(), kGare);

  // The two runs above asked for routes; clearing them lets the last check speak for the unknown
  // place alone.
  bed.routes.requests.clear();
  const auto unknown = bed.run({QStringLiteral("Nulle part"), std::nullopt, kNine});
  EXPECT_TRUE(unknown->isDone());
  EXPECT_FALSE(unknown->coordinate());
  EXPECT_FALSE(unknown->travelLabel());
  EXPECT_TRUE(bed.routes.requests.isEmpty());
}

TEST(LocationBlockModel, NoDriveForAQuestUnderWayOrWithoutThePermission) {
  ModelBed bed;
  // The first value is the boundary: a quest starting exactly now already counts as under way.
  for (const QDateTime& now : {kNine, kNine.addSecs(60)}) {
    const auto model = bed.run({QStringLiteral("Chez Marie"), kGare, kNine}, now);
    EXPECT_EQ(model->coordinate(), kGare);
    EXPECT_FALSE(model->travelLabel());
  }
  // Every status but authorizedAlways is tried, including authorizedWhenInUse, which is not enough
  // for a drive.
  for (LocationAuthorization status :
       {LocationAuthorization::notDetermined, LocationAuthorization::restricted,
        LocationAuthorization::denied, LocationAuthorization::authorizedWhenInUse}) {
    bed.location.status = status;
    const auto model = bed.run({QStringLiteral("Chez Marie"), kGare, kNine});
    EXPECT_EQ(model->coordinate(), kGare);
    EXPECT_FALSE(model->travelLabel()) << int(status);
  }
  // These totals cover all six runs above: neither the position nor a route was asked for in any
  // of them.
  EXPECT_EQ(bed.location.locationCalls, 0);
  EXPECT_TRUE(bed.routes.requests.isEmpty());
}

TEST(LocationBlockModel, NoLineWithoutAPositionOrARoute) {
  ModelBed bed;
  bed.location.position.reset();
  const auto nowhere = bed.run({QStringLiteral("Chez Marie"), kGare, kNine});
  // The position was asked for once, and its absence stopped the run before the route service.
  EXPECT_EQ(bed.location.locationCalls, 1);
  EXPECT_TRUE(bed.routes.requests.isEmpty());
  EXPECT_FALSE(nowhere->travelLabel());

  bed.location.position = kHome;
  bed.routes.seconds.reset();
  const auto noRoute = bed.run({QStringLiteral("Chez Marie"), kGare, kNine});
  // This single request belongs to the second run, since the first never got that far. The
  // coordinate survives the missing route.
  EXPECT_EQ(bed.routes.requests.size(), 1);
  EXPECT_EQ(noRoute->coordinate(), kGare);
  EXPECT_FALSE(noRoute->travelLabel());
}

TEST(LocationBlockModel, DirectionsGoToTheCoordinateElseToThePlacesText) {
  const QString base = QLatin1String(LocationBlockModel::kDirectionsDefault);
  // The ampersand and the hash would end the value early if they were left unencoded; the accent,
  // spaces and apostrophe test the rest of the encoding.
  const QString text = QStringLiteral("12 rue d'Alésia & fils, Paris #3");

  const std::optional<QUrl> toPoint = LocationBlockModel::directions(base, kGare, text);
  ASSERT_TRUE(toPoint);
  EXPECT_EQ(toPoint->scheme(), QStringLiteral("https"));
  EXPECT_EQ(toPoint->host(), QStringLiteral("www.openstreetmap.org"));
  EXPECT_EQ(toPoint->path(), QStringLiteral("/directions"));
  const QUrlQuery pointQuery(*toPoint);
  EXPECT_EQ(pointQuery.queryItemValue(QStringLiteral("engine")), QStringLiteral("fossgis_osrm_car"));
  EXPECT_EQ(pointQuery.queryItemValue(QStringLiteral("route"), QUrl::FullyDecoded),
            QStringLiteral(";48.8443,2.3735"));
  EXPECT_EQ(pointQuery.queryItemValue(QStringLiteral("to"), QUrl::FullyDecoded), text);
  EXPECT_TRUE(UrlOpener::isAllowed(*toPoint));

  const std::optional<QUrl> toText = LocationBlockModel::directions(base, std::nullopt, text);
  ASSERT_TRUE(toText);
  // Comparing the whole encoded string also proves that no route item is added when the coordinate
  // is absent.
  EXPECT_EQ(toText->toString(QUrl::FullyEncoded),
            QStringLiteral("https://www.openstreetmap.org/directions?engine=fossgis_osrm_car"
                           "&to=12%20rue%20d%27Al%C3%A9sia%20%26%20fils%2C%20Paris%20%233"));
  EXPECT_TRUE(UrlOpener::isAllowed(*toText));
  // Parsing the encoded form strictly must give the same URL back, so nothing in it relies on
  // tolerant repair.
  EXPECT_EQ(QUrl::fromEncoded(toText->toEncoded(), QUrl::StrictMode), *toText);

  // In turn: an empty base, plain http to another machine, two schemes that are not web addresses,
  // and a base that already carries a query.
  for (const char* off : {"", "http://example.org/directions", "javascript:alert(1)", "file:///etc/passwd",
                          "https://example.org/d?x=1"}) {
    EXPECT_FALSE(LocationBlockModel::directions(QString::fromLatin1(off), kGare, text)) << off;
  }
}

TEST(LocationBlockModelStandin, TheDrivingLineFromTheRouteService) {
  StandinTestBed standin;
  MemoryPreferences preferences;
  preferences.set(QLatin1String(OsrmRoutes::kPreference), standin.standin.root().toString());
  OsrmRoutes routes(standin.transport, preferences);
  FakeLocationService location;
  location.status = LocationAuthorization::authorizedAlways;
  location.position = kHome;
  // Longitude comes before latitude in this path, the reverse of GeoCoordinate: kHome {48.8566,
  // 2.3522} becomes "2.3522,48.8566".
  const QString path = QStringLiteral("/route/v1/driving/2.3522,48.8566;2.3735,48.8443");
  // The second body is a well-formed answer without a route: it must leave no label and still
  // reach done().
  const struct {
    QByteArray body;
    std::optional<QString> line;
  } cases[] = {
      {R"({"code":"Ok","routes":[{"duration":1380}]})", QStringLiteral("🚗 ~23 min · partez à 08:37")},
      {R"({"code":"NoRoute","routes":[]})", std::nullopt},
  };
  for (const auto& c : cases) {
    standin.standin.answer("GET", path, StandinAnswer::json(200, c.body));
    LocationBlockModel model(
        location, routes, {QStringLiteral("Gare de Lyon"), kGare, kNine}, [] { return kNow; }, kParis);
    // The spy is attached before start(), so it cannot miss the signal.
    QSignalSpy done(&model, &LocationBlockModel::done);
    model.start();
    ASSERT_TRUE(done.wait(5000));
    EXPECT_EQ(model.travelLabel(), c.line) << c.body.toStdString();
  }
}
