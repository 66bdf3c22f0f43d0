#include "location/desktop_location_service.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QUrlQuery>

#include "platform/clock/manual_scheduler.h"
#include "platform/places/fake_position_source.h"
#include "platform/preferences/memory_preferences.h"
#include "services/places/fake_place_geocoder.h"
#include "services/places/photon_geocoder.h"
#include "services/testing/standin_test_bed.h"

namespace {

using Auth = LocationAuthorization;

const GeoCoordinate kHome{48.8566, 2.3522};
const GeoCoordinate kLyon{45.764, 4.8357};

// A task started now, its value read once it has ended.
template <class T>
struct Started {
  // The task gets pointers to this object's members, so a Started must stay in place while its
  // task is pending. Both members are constructed before this body runs, so a task that ends at
  // once can already store its value.
  explicit Started(QCoro::Task<T> task) { standin_test::settle(std::move(task), &value, &failure); }
  // Empty while the task is pending. For a task that itself yields an optional there are two
  // levels: the outer one says that it ended, the inner one whether it found anything.
  std::optional<T> value;
  std::exception_ptr failure;
};

// Marks share the locality Paris, whatever their name, and kHome unless told otherwise, so tests
// tell them apart by title.
PlaceMark mark(const char* name, GeoCoordinate where = kHome) {
  return {.name = QString::fromUtf8(name), .locality = QStringLiteral("Paris"), .coordinate = where};
}

// Runs what the answers resumed: waits end through queued signals.
void drain() {
  // More than one pass, since handling one event may queue another. The loop does not wait for
  // work that is due later.
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Keeps the service's order, so comparing the result checks the order as well as the content.
QStringList titles(const LocationService& service) {
  QStringList out;
  for (const PlaceCompletion& c : service.completions()) out.append(c.title);
  return out;
}

class LocationServiceTest : public ::testing::Test {
 protected:
  std::unique_ptr<DesktopLocationService> make() {
    // Captured by value, the counter lives on in the lambda after make() returns. Ids count up
    // from 1 and start over with each service made.
    int next = 0;
    return std::make_unique<DesktopLocationService>(DesktopLocationService::Services{
        position, geocoder, preferences, scheduler,
        [next]() mutable { return QUuid(quint32(++next), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); },
        [] { return QStringLiteral("fr"); }});
  }

  ManualClock clock{QDateTime(QDate(2025, 6, 3), QTime(7, 0), QTimeZone::utc()), QTimeZone("Europe/Paris")};
  // Built on clock, which therefore has to be declared before it.
  ManualScheduler scheduler{clock};
  FakePositionSource position;
  FakePlaceGeocoder geocoder;
  MemoryPreferences preferences;
};

}  // namespace

TEST_F(LocationServiceTest, ShortQueriesStopTheSearchAndEmptyTheList) {
  auto service = make();
  // Holding keeps a search in flight, so that a short text has something to stop.
  geocoder.hold = true;
  service->updateQuery(QStringLiteral("gare"), std::nullopt);
  geocoder.release(0, QList<PlaceMark>{mark("Gare de Lyon"), mark("Gare du Nord")});
  drain();
  EXPECT_EQ(titles(*service), (QStringList{QStringLiteral("Gare de Lyon"), QStringLiteral("Gare du Nord")}));

  // One letter, one letter with blanks around it, nothing, and blanks only: trimmed, they are all
  // under two characters.
  for (const char* text : {"a", "  a\n", "", " \n "}) {
    service->updateQuery(QStringLiteral("gar"), std::nullopt);
    // Index of the "gar" search just started. In the first pass "gare" and "gar" make two
    // searches, so it is 1; the short text that follows adds none.
    const qsizetype inFlight = geocoder.searches.size() - 1;
    service->updateQuery(QString::fromUtf8(text), std::nullopt);
    EXPECT_TRUE(geocoder.searches.at(inFlight).stop.stop_requested()) << text;
    EXPECT_TRUE(service->completions().isEmpty()) << text;
    // Answers the search although its stop was requested, as an answer already on its way would.
    // It must not refill the list.
    geocoder.release(inFlight, QList<PlaceMark>{mark("Garches")});
    drain();
    EXPECT_TRUE(service->completions().isEmpty()) << text;
  }
  const qsizetype searches = geocoder.searches.size();
  // Exactly two characters once trimmed is the shortest text that searches, and the query carries
  // the trimmed form.
  service->updateQuery(QStringLiteral("  ab  "), std::nullopt);
  ASSERT_EQ(geocoder.searches.size(), searches + 1);
  EXPECT_EQ(geocoder.searches.last().query,
            (GeocoderQuery{QStringLiteral("ab"), DesktopLocationService::kCompletionLimit, std::nullopt,
                           QStringLiteral("fr")}));
  // Two characters as the user sees them, not as they are stored.
  service->updateQuery(QStringLiteral("é"), std::nullopt);
  // The letter e followed by a combining accent: two stored code units but one visible character.
  // A check on the string's length would let it through and start a search.
  service->updateQuery(QStringLiteral("e\u0301"), std::nullopt);
  EXPECT_EQ(geocoder.searches.size(), searches + 1);
}

TEST_F(LocationServiceTest, ANewerQueryOrClearWinsOverAnAnswerInFlight) {
  auto service = make();
  geocoder.hold = true;
  QSignalSpy changed(service.get(), &LocationService::completionsChanged);
  service->updateQuery(QStringLiteral("lyon"), std::nullopt);
  service->updateQuery(QStringLiteral("lyon part"), std::nullopt);
  EXPECT_TRUE(geocoder.searches.at(0).stop.stop_requested());
  geocoder.release(1, QList<PlaceMark>{mark("Lyon Part-Dieu")});
  drain();
  // Answers come in reverse order, the newer query's first. A service that took whatever arrived
  // last would end up showing "Lyon".
  geocoder.release(0, QList<PlaceMark>{mark("Lyon")});
  drain();
  EXPECT_EQ(titles(*service), QStringList{QStringLiteral("Lyon Part-Dieu")});

  service->updateQuery(QStringLiteral("lyon perrache"), std::nullopt);
  // At this point the list still holds "Lyon Part-Dieu" and search 2 is open, so clear() has both
  // to deal with.
  service->clear();
  geocoder.release(2, QList<PlaceMark>{mark("Lyon Perrache")});
  drain();
  EXPECT_TRUE(service->completions().isEmpty());
  // Starting a query does not signal a change, and neither do the outdated answers to searches 0
  // and 2.
  EXPECT_EQ(changed.size(), 2);  // filled, then emptied once

  // A failed search empties the list.
  service->updateQuery(QStringLiteral("lyon"), std::nullopt);
  // Fills the list first, so that the failure below has something to empty.
  geocoder.release(3, QList<PlaceMark>{mark("Lyon")});
  drain();
  service->updateQuery(QStringLiteral("lyonn"), std::nullopt);
  geocoder.release(4, std::nullopt);
  drain();
  EXPECT_TRUE(service->completions().isEmpty());
}

TEST_F(LocationServiceTest, ACoordinateBiasesLaterQueriesWithoutOne) {
  auto service = make();
  service->updateQuery(QStringLiteral("gare"), std::nullopt);
  service->updateQuery(QStringLiteral("gare"), kHome);
  service->updateQuery(QStringLiteral("gare d"), std::nullopt);
  // Too short to search, which is why six calls make five searches. It must not make the service
  // forget kHome either, as search 3 shows.
  service->updateQuery(QStringLiteral("x"), std::nullopt);
  service->updateQuery(QStringLiteral("gare de"), std::nullopt);
  service->updateQuery(QStringLiteral("gare de l"), kLyon);
  ASSERT_EQ(geocoder.searches.size(), 5);
  EXPECT_EQ(geocoder.searches[0].query.near, std::nullopt);
  EXPECT_EQ(geocoder.searches[1].query.near, kHome);
  EXPECT_EQ(geocoder.searches[2].query.near, kHome);
  EXPECT_EQ(geocoder.searches[3].query.near, kHome);
  EXPECT_EQ(geocoder.searches[4].query.near, kLyon);

  // A text's resolution is biased only by its own coordinate.
  finish(service->resolve(QStringLiteral("gare"), std::nullopt));
  // The service still remembers kLyon from the last updateQuery(), and that bias must not leak
  // into a resolution.
  EXPECT_EQ(geocoder.searches.last().query.near, std::nullopt);
  // Only the first place found is used, so one result is enough, where suggestions ask for
  // kCompletionLimit.
  EXPECT_EQ(geocoder.searches.last().query.limit, 1);
}

TEST_F(LocationServiceTest, ResolvingReadsTheSuggestionOrSearchesOnce) {
  auto service = make();
  // The mark has a street and no name, so the street has to serve as the place's name.
  const PlaceCompletion suggestion = PlaceCompletion::of(
      {.name = std::nullopt, .street = QStringLiteral("Rue de Rivoli"), .coordinate = kHome});
  const std::optional<Place> first = finish(service->resolve(suggestion));
  const std::optional<Place> second = finish(service->resolve(suggestion));
  EXPECT_TRUE(geocoder.searches.isEmpty());
  ASSERT_TRUE(first && second);
  // Resolving one suggestion twice gives two distinct places, even though the name, address and
  // coordinate compared below are equal.
  EXPECT_NE(*first, *second);
  EXPECT_EQ(first->name, QStringLiteral("Rue de Rivoli"));
  EXPECT_EQ(first->name, second->name);
  EXPECT_EQ(first->address, second->address);
  EXPECT_EQ(first->coordinate(), second->coordinate());

  geocoder.answer = QList<PlaceMark>{{.locality = QStringLiteral("Lyon"), .coordinate = kLyon}};
  const std::optional<Place> found = finish(service->resolve(QStringLiteral("  lyon centre\n"), kHome));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->name, QStringLiteral("lyon centre"));  // the trimmed text, the mark having no name
  EXPECT_EQ(found->address, QStringLiteral("Lyon"));
  EXPECT_EQ(geocoder.searches.last().query.text, QStringLiteral("lyon centre"));
  EXPECT_EQ(geocoder.searches.last().query.near, kHome);

  const qsizetype searches = geocoder.searches.size();
  // Trimmed, this is one character: nothing is returned and the geocoder is not asked.
  EXPECT_FALSE(finish(service->resolve(QStringLiteral(" l "), std::nullopt)));
  EXPECT_EQ(geocoder.searches.size(), searches);
  // An empty list is a search that found nothing, std::nullopt one that failed. The caller gets no
  // place in both cases and cannot tell them apart.
  geocoder.answer = QList<PlaceMark>();
  EXPECT_FALSE(finish(service->resolve(QStringLiteral("nulle part"), std::nullopt)));
  geocoder.answer = std::nullopt;
  EXPECT_FALSE(finish(service->resolve(QStringLiteral("nulle part"), std::nullopt)));
}

TEST_F(LocationServiceTest, TwoCallsWhileNotDeterminedOneAsksTheOtherGetsNothing) {
  auto service = make();
  EXPECT_EQ(service->authorization(), Auth::notDetermined);
  QSignalSpy changed(service.get(), &LocationService::authorizationChanged);
  Started<std::optional<GeoCoordinate>> first(service->currentLocation());
  // Made while the first call still waits. It must neither send a second request nor join the
  // wait.
  Started<std::optional<GeoCoordinate>> second(service->currentLocation());
  EXPECT_EQ(position.requests, 1);
  ASSERT_TRUE(second.value);
  EXPECT_EQ(*second.value, std::nullopt);
  EXPECT_FALSE(first.value);

  // This one answer settles both the permission and the position the first call waits for.
  position.answer(kHome);
  drain();
  ASSERT_TRUE(first.value);
  EXPECT_EQ(*first.value, kHome);
  EXPECT_EQ(service->authorization(), Auth::authorizedAlways);
  EXPECT_EQ(changed.size(), 1);
  // 3 is the raw value of authorizedAlways, kept so that a later start can begin from it.
  EXPECT_EQ(preferences.integerValue(QLatin1String(DesktopLocationService::kAuthorizationPreference)), 3);

  // Known now: no new request.
  EXPECT_EQ(finish(service->currentLocation()), kHome);
  EXPECT_EQ(position.requests, 1);
  // An answered request must leave no timeout behind in the scheduler.
  EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(LocationServiceTest, RefusedMeansNoPositionAndNoRequest) {
  auto service = make();
  Started<std::optional<GeoCoordinate>> asked(service->currentLocation());
  position.refuse(PositionSource::Refusal::denied);
  drain();
  ASSERT_TRUE(asked.value);
  EXPECT_EQ(*asked.value, std::nullopt);
  EXPECT_EQ(service->authorization(), Auth::denied);

  // Once refused, both calls answer from the known status, so the request count stays at 1.
  EXPECT_EQ(finish(service->currentLocation()), std::nullopt);
  EXPECT_EQ(finish(service->ensureAuthorization()), Auth::denied);
  EXPECT_EQ(position.requests, 1);

  // Without a position service: restricted.
  FakePositionSource none;
  // Shares its preferences with the service above but asks its own source, so its status can end
  // as restricted rather than denied.
  DesktopLocationService other({none, geocoder, preferences, scheduler});
  Started<Auth> status(other.ensureAuthorization());
  none.refuse(PositionSource::Refusal::unavailable);
  drain();
  EXPECT_EQ(status.value, Auth::restricted);
}

TEST_F(LocationServiceTest, TheLastStatusSeenIsTheNextStartsAndARefusalIsCheckedOnceAgain) {
  const struct {
    qint64 stored;
    // What the stored number reads back as. 4 is authorizedWhenInUse, which this desktop does not
    // use, and -7 is no status at all; both count as notDetermined.
    Auth status;
    int requests;  // made by a first currentLocation()
  } cases[] = {
      {3, Auth::authorizedAlways, 1},  // the position itself is asked
      {2, Auth::denied, 1},           {1, Auth::restricted, 1},     {0, Auth::notDetermined, 1},
      {4, Auth::notDetermined, 1},    {-7, Auth::notDetermined, 1},
  };
  for (const auto& c : cases) {
    // Has to come before make(), since the status is expected as soon as the service exists.
    preferences.set(QLatin1String(DesktopLocationService::kAuthorizationPreference), c.stored);
    // The cases share the fixture's position source, so the count starts over for each one.
    position.requests = 0;
    auto service = make();
    EXPECT_EQ(service->authorization(), c.status) << c.stored;
    Started<std::optional<GeoCoordinate>> asked(service->currentLocation());
    EXPECT_EQ(position.requests, c.requests) << c.stored;
    position.refuse(PositionSource::Refusal::denied);
    drain();
    EXPECT_EQ(finish(service->currentLocation()), std::nullopt);
    // A refusal is checked once per service, not at each call. For the stored 3, it also shows
    // that the refusal withdrew the permission: a service still authorized and without a position
    // would have asked again.
    EXPECT_EQ(position.requests, c.requests) << c.stored;
  }
}

TEST_F(LocationServiceTest, AnUpdateWithoutAPositionResumesWithNothing) {
  preferences.set(QLatin1String(DesktopLocationService::kAuthorizationPreference), qint64(3));
  auto service = make();
  Started<std::optional<GeoCoordinate>> asked(service->currentLocation());
  EXPECT_EQ(position.requests, 1);
  // The source answered without a position, which is not a refusal: the call gets nothing and the
  // permission stays.
  position.answer(std::nullopt);
  drain();
  ASSERT_TRUE(asked.value);
  EXPECT_EQ(*asked.value, std::nullopt);
  EXPECT_EQ(service->authorization(), Auth::authorizedAlways);
}

TEST_F(LocationServiceTest, AnUnansweredRequestEndsAfterThirtySeconds) {
  auto service = make();
  Started<Auth> status(service->ensureAuthorization());
  // Both methods share one wait, so a position asked for while the permission is pending also
  // returns at once.
  Started<std::optional<GeoCoordinate>> other(service->currentLocation());
  ASSERT_TRUE(other.value);  // returned at once, with nothing
  EXPECT_EQ(*other.value, std::nullopt);
  // One millisecond short of the limit; with the 1 ms added below, exactly 30,000 have passed.
  scheduler.advance(std::chrono::milliseconds(29999));
  drain();
  EXPECT_FALSE(status.value);
  scheduler.advance(std::chrono::milliseconds(1));
  drain();
  // A timeout is not a refusal. The status stays undetermined, which lets the next call ask again.
  EXPECT_EQ(status.value, Auth::notDetermined);
  EXPECT_EQ(position.cancellations, 1);
  // A late answer to the abandoned request changes nothing.
  position.answer(kHome);
  drain();
  EXPECT_EQ(service->authorization(), Auth::notDetermined);

  // The next call asks again, and the waits of a status already known
  // end the same way.
  Started<std::optional<GeoCoordinate>> again(service->currentLocation());
  EXPECT_EQ(position.requests, 2);
  position.answer(kLyon);
  drain();
  ASSERT_TRUE(again.value);
  EXPECT_EQ(*again.value, kLyon);
  // Forgets the last known position, which could otherwise answer the next call without a new
  // request.
  position.last.reset();
  Started<std::optional<GeoCoordinate>> waiting(service->currentLocation());
  EXPECT_EQ(position.requests, 3);
  scheduler.advance(DesktopLocationService::kRequestTimeout);
  drain();
  ASSERT_TRUE(waiting.value);
  EXPECT_EQ(*waiting.value, std::nullopt);
}

TEST(LocationServiceStandin, SuggestionsComeFromThePhotonGeocoderInItsOrder) {
  StandinTestBed bed;
  MemoryPreferences preferences;
  preferences.set(QLatin1String(PhotonGeocoder::kPreference), bed.standin.root().toString());
  PhotonGeocoder geocoder(bed.transport, preferences);
  FakePositionSource position;
  ManualScheduler scheduler(bed.clock);
  DesktopLocationService service({position, geocoder, preferences, scheduler,
                                  [] { return QUuid::createUuid(); }, [] { return QStringLiteral("fr"); }});
  QSignalSpy changed(&service, &LocationService::completionsChanged);
  // GeoJSON puts the longitude first, so [2.37,48.84] is latitude 48.84, the reverse of the order
  // used for kHome.
  const auto answer = [](const char* first, const char* second) {
    return StandinAnswer::json(200, QStringLiteral(R"({"features":[
          {"type":"Feature","geometry":{"type":"Point","coordinates":[2.37,48.84]},"properties":{"name":"%1","city":"Paris","country":"France"}},
          {"type":"Feature","geometry":{"type":"Point","coordinates":[4.85,45.76]},"properties":{"name":"%2","city":"Lyon","country":"France"}}]})")
                                        .arg(QString::fromUtf8(first), QString::fromUtf8(second))
                                        .toUtf8());
  };

  bed.standin.answer("GET", QStringLiteral("/api"), answer("Gare de Lyon", "Lyon Part-Dieu"));
  service.updateQuery(QStringLiteral("gare"), kHome);
  ASSERT_TRUE(changed.wait(5000));
  EXPECT_EQ(titles(service), (QStringList{QStringLiteral("Gare de Lyon"), QStringLiteral("Lyon Part-Dieu")}));
  EXPECT_EQ(service.completions().at(1).subtitle, QStringLiteral("Lyon, France"));

  // An error status, a malformed answer: no suggestions.
  for (const StandinAnswer& failing : {StandinAnswer::json(503, QByteArray("{}")),
                                       StandinAnswer::text(200, "{\"features\":[", "application/json")}) {
    service.updateQuery(QStringLiteral("lyon"), std::nullopt);
    bed.standin.answer("GET", QStringLiteral("/api"), answer("Lyon", "Lyon 2e"));
    ASSERT_TRUE(changed.wait(5000));
    // The list must be filled before each failure, or emptying it would prove nothing.
    ASSERT_FALSE(service.completions().isEmpty());
    bed.standin.answer("GET", QStringLiteral("/api"), failing);
    service.updateQuery(QStringLiteral("lyon 3e"), std::nullopt);
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_TRUE(service.completions().isEmpty());
  }

  // The older answer, late, never replaces the newer one.
  bed.standin.answer("GET", QStringLiteral("/api"),
                     answer("Ancienne", "Réponse").late(std::chrono::milliseconds(150)));
  QSignalSpy logged(&bed.standin, &BackendStandin::requestLogged);
  service.updateQuery(QStringLiteral("nouvelle"), std::nullopt);
  ASSERT_TRUE(logged.wait(5000));
  bed.standin.answer("GET", QStringLiteral("/api"), answer("Nouvelle", "Réponse"));
  changed.clear();
  service.updateQuery(QStringLiteral("nouvelle réponse"), std::nullopt);
  ASSERT_TRUE(changed.wait(5000));
  // Expected to time out: 400 ms of silence outlasts the 150 ms delay, so the late answer has had
  // time to arrive and be ignored.
  EXPECT_FALSE(changed.wait(400));
  EXPECT_EQ(titles(service), (QStringList{QStringLiteral("Nouvelle"), QStringLiteral("Réponse")}));
  // The last query gave no coordinate, so this latitude is kHome's, remembered from the first one.
  EXPECT_EQ(QUrlQuery(bed.standin.log().last().query).queryItemValue(QStringLiteral("lat")),
            QStringLiteral("48.8566"));
}
