// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "calendar/card/quest_card.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QSignalSpy>
#include <QUrlQuery>

#include "app/ui/place_map_view.h"
#include "app/ui/themed_text.h"
#include "calendar/card/location_block.h"
#include "data/testing/quest_store_fixture.h"
#include "location/desktop_location_service.h"
#include "platform/places/fake_position_source.h"
#include "platform/url_opener/recording_url_opener.h"
#include "rules/core/testing/paris_zone.h"
#include "services/places/fake_map_tiles.h"
#include "services/places/osrm_routes.h"
#include "services/places/photon_geocoder.h"
#include "services/testing/standin_test_bed.h"

namespace {

const GeoCoordinate kHome{48.8566, 2.3522};
const GeoCoordinate kGare{48.8443, 2.3735};
// The path of a drive from kHome to kGare. It must agree digit for digit with those two constants,
// because asked() compares whole paths.
const QString kRoute = QStringLiteral("/route/v1/driving/2.3522,48.8566;2.3735,48.8443");

// Builds an event one hour long. The start is passed twice to storeEvent because the end is
// replaced below with start + 3600 s. Leaving geo out gives an event with only a place text, so
// the card has to search for it.
StoreEvent placed(const char* file, const char* title, const char* start, const char* location,
                  std::optional<GeoCoordinate> geo = std::nullopt) {
  const QDateTime begin = at(start);
  StoreEvent e = storeEvent(QString::fromLatin1(file), QString::fromUtf8(title), start, start);
  e.end = begin.addSecs(3600);
  e.location = QString::fromUtf8(location);
  e.geo = geo;
  return e;
}

// A card whose place block asks the stand-in: the geocoder, the routes and
// the directions page are the stand-in's; the position is known.
struct PlaceCardBed {
  // The order of the members matters, since they are destroyed from the last to the first. The
  // window, and the card it owns, go before the place services and the store that the card was
  // given.
  QuestStoreFixture f;
  StandinTestBed net;
  FakePositionSource position;
  FakeMapTiles tiles;
  RecordingUrlOpener opener;
  std::unique_ptr<PhotonGeocoder> geocoder;
  std::unique_ptr<OsrmRoutes> routes;
  std::unique_ptr<DesktopLocationService> location;
  std::unique_ptr<PlaceServices> places;
  QWidget window;
  QuestCard* card = nullptr;

  explicit PlaceCardBed(LocationAuthorization status = LocationAuthorization::authorizedAlways) {
    const QString root = net.standin.root().toString();
    f.preferences.set(QLatin1String(PhotonGeocoder::kPreference), root);
    f.preferences.set(QLatin1String(OsrmRoutes::kPreference), root);
    f.preferences.set(QLatin1String(DesktopLocationService::kAuthorizationPreference), qint64(status));
    // The known position is the start of kRoute. A different value here would make the card ask
    // for another path.
    position.last = kHome;
    geocoder = std::make_unique<PhotonGeocoder>(net.transport, f.preferences);
    routes = std::make_unique<OsrmRoutes>(net.transport, f.preferences);
    location = std::make_unique<DesktopLocationService>(
        DesktopLocationService::Services{position, *geocoder, f.preferences, f.scheduler});
    places = std::make_unique<PlaceServices>(PlaceServices{*location, *routes, tiles, opener, f.preferences});
    // The geometry lists longitude before latitude, so this answer is the same point as kGare.
    net.standin.answer("GET", QStringLiteral("/api"),
                       StandinAnswer::json(200, QByteArray(R"({"features":[{"type":"Feature",
                         "geometry":{"type":"Point","coordinates":[2.3735,48.8443]},
                         "properties":{"name":"Gare de Lyon","city":"Paris"}}]})")));
    // The duration is in seconds: 1380 / 60 gives the 23 minutes expected in the travel line.
    net.standin.answer("GET", kRoute,
                       StandinAnswer::json(200, QByteArray(R"({"code":"Ok","routes":[{"duration":1380}]})")));
  }

  // The events go in before the store is made and the week loaded, because show() can only pick
  // from the quests the store then holds. Call this once, before show() or block(): until then
  // card is null.
  void make(const QList<StoreEvent>& events) {
    f.calendars->setEvents(events);
    f.make();
    f.loadWeek();
    window.resize(700, 900);
    // The clock callback captures this bed, so the bed has to stay in place while the card lives.
    // The window is the card's parent and deletes it.
    card = new QuestCard(
        *f.store, f.preferences, kParis, [this] { return f.clock.now(); }, &window);
    card->setPlaceServices(places.get());
    card->setGeometry(0, 0, 320, 900);
    window.show();
  }

  // Looks the quest up by its raw title, not its displayed name, and takes the first match, so the
  // titles in one test should differ. A title that isn't found records a failure and leaves the
  // card as it was.
  void show(const char* title) {
    for (const Quest& q : f.store->quests()) {
      if (q.rawTitle == QString::fromUtf8(title)) {
        card->showQuest(q);
        settle();
        return;
      }
    }
    ADD_FAILURE() << "no quest " << title;
  }

  // The block's resolution run to its end.
  void settle() {
    // No model means there is nothing to resolve. A model that is already done is not waited for,
    // since its signal would not come again and the spy would run into the 5 s limit.
    LocationBlockModel* model = card->placeModel();
    if (model && !model->isDone()) {
      QSignalSpy done(model, &LocationBlockModel::done);
      EXPECT_TRUE(done.wait(5000));
    }
    // processEvents() alone may leave deleteLater() objects alive. Sending their events by hand
    // makes sure that block() doesn't find a block the card has already dropped.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  // Null when the card shows no place block, so tests assert on it before they use the map or the
  // line.
  LocationBlock* block() const { return card->findChild<LocationBlock*>(); }
  // Compares the path without the query, so "/api" matches a search for whatever text.
  bool asked(const QString& path) const {
    for (const StandinRequest& r : net.standin.log())
      if (r.path == path) return true;
    return false;
  }
};

}  // namespace

// The place text is not blank and could have been searched, so the missing /api request shows that
// the event's own point wins. Paris is at UTC+1 on this date: 09:00Z is 10:00, and 23 minutes
// earlier is 09:37.
TEST(QuestCardPlace, TheEventsGeoShowsTheMapWithoutASearch) {
  PlaceCardBed bed;
  bed.make({placed("work/t.ics", "Train", "2025-03-18T09:00:00Z", "Quai Hall 1", kGare)});
  bed.show("Train");
  ASSERT_TRUE(bed.block());
  // isVisibleTo() asks whether the map would show if the card did, so the result doesn't depend on
  // the state of the window on screen.
  EXPECT_TRUE(bed.block()->map()->isVisibleTo(bed.card));
  EXPECT_EQ(bed.block()->map()->place(), kGare);
  EXPECT_FALSE(bed.asked(QStringLiteral("/api")));
  // 10:00 in Paris, 23 minutes away.
  EXPECT_EQ(bed.block()->travelLine()->text(), QStringLiteral("🚗 ~23 min · partez à 09:37"));
  EXPECT_TRUE(bed.block()->travelLine()->isVisibleTo(bed.card));
}

// The spaces and the line break around the place must be gone from the query. The web address is
// written with an upper-case scheme to show that case doesn't matter when it is recognized.
TEST(QuestCardPlace, APlaceTextIsGeocodedAndAWebAddressHasNoBlock) {
  PlaceCardBed bed;
  bed.make({placed("work/d.ics", "Dîner", "2025-03-18T18:00:00Z", "  Gare de Lyon \n"),
            placed("work/v.ics", "Visio", "2025-03-18T08:00:00Z", "HTTPS://meet.google.com/abc-defg-hij"),
            placed("work/b.ics", "Blanc", "2025-03-18T07:00:00Z", " \n ")});
  bed.show("Dîner");
  ASSERT_TRUE(bed.block());
  EXPECT_EQ(bed.block()->map()->place(), kGare);
  ASSERT_TRUE(bed.asked(QStringLiteral("/api")));
  // The search is the first request in the log, because a route can't be asked before its
  // destination is known.
  EXPECT_EQ(QUrlQuery(bed.net.standin.log().first().query).queryItemValue(QStringLiteral("q")),
            QStringLiteral("Gare de Lyon"));
  EXPECT_EQ(QUrlQuery(bed.net.standin.log().first().query).queryItemValue(QStringLiteral("limit")),
            QStringLiteral("1"));

  // The card still holds the block of "Dîner" when the loop starts, so this also checks that an
  // old block and its model are removed.
  for (const char* title : {"Visio", "Blanc"}) {
    bed.show(title);
    EXPECT_FALSE(bed.block()) << title;
    EXPECT_FALSE(bed.card->placeModel()) << title;
  }
}

// Both events carry a point, so the map needs no search. The one that starts at 09:00Z is held to
// the same rule as the one an hour earlier.
TEST(QuestCardPlace, APastQuestShowsTheMapWithoutATravelLine) {
  PlaceCardBed bed;
  bed.make({placed("work/h.ics", "Hier", "2025-03-17T08:00:00Z", "Gare de Lyon", kGare),
            placed("work/n.ics", "Maintenant", "2025-03-17T09:00:00Z", "Gare de Lyon", kGare)});
  for (const char* title : {"Hier", "Maintenant"}) {
    bed.show(title);
    ASSERT_TRUE(bed.block()) << title;
    EXPECT_TRUE(bed.block()->map()->isVisibleTo(bed.card)) << title;
    EXPECT_FALSE(bed.block()->travelLine()->isVisibleTo(bed.card)) << title;
  }
  // The line is not merely hidden: no route was requested for either quest.
  EXPECT_FALSE(bed.asked(kRoute));
}

// Each status gets a new bed, so the request log and the count of position requests start from
// zero. The event's own point keeps the map visible while the travel line is withheld.
TEST(QuestCardPlace, WithoutThePermissionNoRouteIsAsked) {
  for (LocationAuthorization status : {LocationAuthorization::notDetermined,
                                       LocationAuthorization::restricted, LocationAuthorization::denied}) {
    PlaceCardBed bed(status);
    bed.make({placed("work/t.ics", "Train", "2025-03-18T09:00:00Z", "Gare de Lyon", kGare)});
    bed.show("Train");
    ASSERT_TRUE(bed.block());
    EXPECT_TRUE(bed.block()->map()->isVisibleTo(bed.card));
    EXPECT_FALSE(bed.block()->travelLine()->isVisibleTo(bed.card));
    EXPECT_FALSE(bed.asked(kRoute)) << int(status);
    EXPECT_EQ(bed.position.requests, 0) << int(status);
  }
}

// The service reports the missing route in the body, under HTTP status 200, so the status alone
// can't tell. Unlike the case without permission, the route is asked here and only the line stays
// away.
TEST(QuestCardPlace, NoRouteNoLine) {
  PlaceCardBed bed;
  bed.net.standin.answer("GET", kRoute,
                         StandinAnswer::json(200, QByteArray(R"({"code":"NoRoute","routes":[]})")));
  bed.make({placed("work/t.ics", "Train", "2025-03-18T09:00:00Z", "Gare de Lyon", kGare)});
  bed.show("Train");
  EXPECT_TRUE(bed.asked(kRoute));
  EXPECT_FALSE(bed.block()->travelLine()->isVisibleTo(bed.card));
}

// "Train" has a point and "Inconnu" only a text for which the search finds nothing, so the two
// clicks cover both forms of the directions address.
TEST(QuestCardPlace, TheDirectionsButtonOpensTheWebMapThroughTheOpener) {
  PlaceCardBed bed;
  bed.net.standin.answer("GET", QStringLiteral("/api"),
                         StandinAnswer::json(200, QByteArray(R"({"features":[]})")));
  bed.make({placed("work/t.ics", "Train", "2025-03-18T09:00:00Z", "Gare de Lyon", kGare),
            placed("work/i.ics", "Inconnu", "2025-03-18T11:00:00Z", "Chez Marie & Jo")});
  bed.show("Train");
  auto* button = bed.card->findChild<QAbstractButton*>(QStringLiteral("questCard.directions"));
  ASSERT_TRUE(button);
  EXPECT_EQ(button->toolTip(), QStringLiteral("Ouvrir l'itinéraire"));
  button->click();
  bed.show("Inconnu");
  EXPECT_FALSE(bed.block()->map()->isVisibleTo(bed.card));  // nothing found: no map, the button stays
  // The button is looked up again because showing another quest may have rebuilt the block, and
  // the earlier pointer could then be stale.
  bed.card->findChild<QAbstractButton*>(QStringLiteral("questCard.directions"))->click();

  ASSERT_EQ(bed.opener.opened().size(), 2);
  const QUrl toPoint = bed.opener.opened().at(0);
  EXPECT_TRUE(toPoint.toString().startsWith(QLatin1String("https://www.openstreetmap.org/directions?")));
  // The part before the semicolon, the start, is left empty. The destination is written latitude
  // first, unlike in kRoute.
  EXPECT_EQ(QUrlQuery(toPoint).queryItemValue(QStringLiteral("route"), QUrl::FullyDecoded),
            QStringLiteral(";48.8443,2.3735"));
  const QUrl toText = bed.opener.opened().at(1);
  EXPECT_FALSE(QUrlQuery(toText).hasQueryItem(QStringLiteral("route")));
  // The & of the place must be encoded in the address. Left bare, it would end the value after
  // "Chez Marie ".
  EXPECT_EQ(QUrlQuery(toText).queryItemValue(QStringLiteral("to"), QUrl::FullyDecoded),
            QStringLiteral("Chez Marie & Jo"));

  // Another page named by the preference; one the transport may not reach
  // leaves the button doing nothing.
  bed.f.preferences.set(QLatin1String(LocationBlockModel::kDirectionsPreference),
                        QStringLiteral("https://maps.example/route"));
  // The quest is not shown again after the preference changes, so the click has to use the new
  // value on a card that is already open.
  bed.card->findChild<QAbstractButton*>(QStringLiteral("questCard.directions"))->click();
  EXPECT_TRUE(bed.opener.opened().last().toString().startsWith(QLatin1String("https://maps.example/route?")));
  bed.f.preferences.set(QLatin1String(LocationBlockModel::kDirectionsPreference),
                        QStringLiteral("http://maps.example/route"));
  bed.card->findChild<QAbstractButton*>(QStringLiteral("questCard.directions"))->click();
  // Still three: the two default pages and the https one. The click with the http page added
  // nothing.
  EXPECT_EQ(bed.opener.opened().size(), 3);
}

// Leaves read mode while a search is under way and checks that its late answer starts no further
// request. The 100 ms delay keeps the search open long enough for that.
TEST(QuestCardPlace, TheResolutionStopsWhenTheBlockGoes) {
  PlaceCardBed bed;
  bed.net.standin.answer("GET", QStringLiteral("/api"),
                         StandinAnswer::json(200, QByteArray(R"({"features":[{"type":"Feature",
                           "geometry":{"type":"Point","coordinates":[2.3735,48.8443]},"properties":{}}]})"))
                             .late(std::chrono::milliseconds(100)));
  bed.make({placed("work/d.ics", "Dîner", "2025-03-18T18:00:00Z", "Gare de Lyon")});
  // The card is called directly because show() would wait for the resolution to end. The store
  // holds a single quest here.
  for (const Quest& q : bed.f.store->quests()) bed.card->showQuest(q);
  // The QPointer turns null when the model is deleted, which is how the test sees it go.
  QPointer<LocationBlockModel> model = bed.card->placeModel();
  ASSERT_TRUE(model);
  // The spy is in place before editing begins, so a request that arrives during the next lines is
  // not missed.
  QSignalSpy logged(&bed.net.standin, &BackendStandin::requestLogged);
  bed.card->beginEditing();  // the block goes with the read mode
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(model);
  EXPECT_FALSE(bed.block());
  // Wait only if the request hasn't been logged yet, since a signal that came earlier would not be
  // repeated.
  if (bed.net.standin.log().isEmpty()) {
    ASSERT_TRUE(logged.wait(5000));  // the search, already out
  }
  logged.clear();
  // 400 ms is well past the 100 ms delay of the answer, so a route request following it would have
  // shown up by now.
  EXPECT_FALSE(logged.wait(400));  // its answer came, and no route was asked after it
  EXPECT_FALSE(bed.asked(kRoute));

  // Back in read mode, the same place resolves anew.
  bed.card->endEditing();
  ASSERT_TRUE(bed.card->placeModel());
  // The stopped model is gone, so this waits for a new one, whose search and route both run to the
  // end.
  bed.settle();
  EXPECT_EQ(bed.block()->map()->place(), kGare);
  EXPECT_TRUE(bed.asked(kRoute));
}
