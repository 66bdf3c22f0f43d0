/*
 * Checks the path from a geocoder's answer to a resolved place: readAnswer gives marks,
 * PlaceCompletion::of words them as suggestions and PlaceMarks::place resolves them. Many expected
 * values rest on the difference between an absent part and an empty one, which the optional fields
 * carry through these steps. Most marks are built by hand, so the wording rules are tested apart
 * from the JSON reader; the last two tests go through it.
 */
#include "rules/calendar/place.h"

#include <gtest/gtest.h>

#include <QSet>

#include "rules/calendar/photon_features.h"
#include "rules/calendar/place_completion.h"
#include "rules/core/json.h"

namespace {

// Fixed identifiers: whether two places are equal then depends on which one a test passes, not on
// a fresh value.
const QUuid kFirst = QUuid::fromString(QStringLiteral("{1b4e28ba-2fa1-11d2-883f-0016d3cca427}"));
const QUuid kSecond = QUuid::fromString(QStringLiteral("{6fa459ea-ee8a-3ca4-894e-db77e160355e}"));

// Identifier and coordinate stay the same, so a case differs by its name and address alone.
Place named(const QString& name, const QString& address) { return {kFirst, name, address, 48.8443, 2.3735}; }

// The result holds a value even for "", which is how the tables write a part that was sent empty.
std::optional<QString> text(const char* value) { return QString::fromUtf8(value); }

}  // namespace

TEST(Place, DisplayNameAddsTheAddressOnlyWhenItSaysMore) {
  const struct {
    const char* name;
    const char* address;
    const char* shown;
  } cases[] = {
      {"Gare de Lyon", "Paris, Île-de-France, France", "Gare de Lyon, Paris, Île-de-France, France"},
      {"Gare de Lyon", "", "Gare de Lyon"},
      {"Lyon", "Lyon", "Lyon"},
      {"", "Lyon, France", ", Lyon, France"},
  };
  // The last case has an empty name: displayName looks only at the address before adding the
  // separator, so the text starts with ", ".
  for (const auto& c : cases) {
    EXPECT_EQ(named(QString::fromUtf8(c.name), QString::fromUtf8(c.address)).displayName(),
              QString::fromUtf8(c.shown))
        << c.name << " / " << c.address;
  }
}

TEST(Place, AddressLeavesMissingPartsOutAndKeepsEmptyOnes) {
  const struct {
    PlaceMark mark;
    const char* address;
  } cases[] = {
      {{.locality = text("Lyon"), .country = text("France")}, "Lyon, France"},
      {{.street = text("Rue de Rivoli"),
        .locality = text("Paris"),
        .administrativeArea = text("Île-de-France"),
        .country = text("France")},
       "Rue de Rivoli, Paris, Île-de-France, France"},
      // Sent empty: the slot stays.
      {{.street = text(""), .locality = text("Lyon"), .country = text("France")}, ", Lyon, France"},
      {{}, ""},
  };
  // A mark with no parts at all joins an empty list and gives "".
  for (const auto& c : cases) EXPECT_EQ(c.mark.address(), QString::fromUtf8(c.address)) << c.address;
}

TEST(Place, CompletionTitleIsTheNameElseTheStreetLine) {
  const struct {
    PlaceMark mark;
    const char* title;
  } cases[] = {
      {{.name = text("Gare de Lyon"), .street = text("Place Louis-Armand")}, "Gare de Lyon"},
      {{.houseNumber = text("12"), .street = text("Rue de Rivoli")}, "12 Rue de Rivoli"},
      {{.street = text("Rue de Rivoli")}, "Rue de Rivoli"},
      {{.name = text(""), .street = text("Rue de Rivoli")}, ""},
      {{.locality = text("Lyon")}, ""},
  };
  // An empty name is still a name, so the fourth case does not fall back to its street. The last
  // has neither name nor street; its locality goes to the subtitle, not the title.
  for (const auto& c : cases) EXPECT_EQ(PlaceCompletion::of(c.mark).title, QString::fromUtf8(c.title));
  const PlaceCompletion lyon = PlaceCompletion::of({.name = text("Lyon"), .country = text("France")});
  EXPECT_EQ(lyon.subtitle, QStringLiteral("France"));
}

TEST(Place, ResolvingTakesTheNameElseTheFallbackAndNeedsAPoint) {
  const GeoCoordinate gare{48.8443, 2.3735};
  const PlaceMark unnamed{.street = text("Place Louis-Armand"), .coordinate = gare};
  const std::optional<Place> fallback = PlaceMarks::place(unnamed, QStringLiteral("gare de lyon"), kFirst);
  // Stops the test here, since the next lines dereference the result.
  ASSERT_TRUE(fallback);
  EXPECT_EQ(fallback->name, QStringLiteral("gare de lyon"));
  EXPECT_EQ(fallback->coordinate(), gare);

  // Only a missing name falls through.
  PlaceMark empty = unnamed;
  // Assigning QString() makes the field present and empty; reset() would make it absent and let
  // the fallback "x" in.
  empty.name = QString();
  EXPECT_EQ(PlaceMarks::place(empty, QStringLiteral("x"), kFirst)->name, QString());

  PlaceMark nowhere = unnamed;
  nowhere.coordinate.reset();
  EXPECT_FALSE(PlaceMarks::place(nowhere, QStringLiteral("x"), kFirst));
}

TEST(Place, TheSameSpotResolvedTwiceGivesUnequalPlaces) {
  const PlaceMark mark{.name = text("Gare de Lyon"), .locality = text("Paris"), .coordinate = GeoCoordinate{48.8443, 2.3735}};
  const Place a = *PlaceMarks::place(mark, QString(), kFirst);
  const Place b = *PlaceMarks::place(mark, QString(), kSecond);
  EXPECT_NE(a, b);
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.address, b.address);
  EXPECT_EQ(a.coordinate(), b.coordinate());
  // The set needs qHash and operator== to agree: the second a falls on the first, while b differs
  // by its identifier, so three entries leave two.
  EXPECT_EQ(QSet<Place>({a, b, a}).size(), 2);
}

TEST(PhotonFeatures, ReadsNamesAddressAndThePoint) {
  // GeoJSON puts longitude first, so [2.3735,48.8443] must come out as latitude 48.8443, longitude
  // 2.3735. Unknown members such as osm_id and extent are there to be ignored.
  const QByteArray body = R"({"type":"FeatureCollection","features":[
    {"type":"Feature","geometry":{"type":"Point","coordinates":[2.3735,48.8443]},
     "properties":{"osm_id":1,"name":"Gare de Lyon","city":"Paris","state":"Île-de-France","country":"France",
                   "extent":[2.37,48.85,2.38,48.84]}},
    {"type":"Feature","geometry":{"type":"Point","coordinates":[4.8357,45.764]},
     "properties":{"housenumber":"3","street":"Rue de la République","city":"Lyon","country":"France"}},
    {"type":"Feature","geometry":{"type":"Point","coordinates":[200,48]},"properties":{"name":"Nulle part"}},
    {"type":"Feature","properties":{"name":"Sans géométrie"}}
  ]})";
  const QList<PlaceMark> marks = PhotonFeatures::readAnswer(body);
  // The marks are indexed below, so a wrong count has to end the test.
  ASSERT_EQ(marks.size(), 4);
  EXPECT_EQ(marks[0].address(), QStringLiteral("Paris, Île-de-France, France"));
  EXPECT_EQ(marks[0].coordinate, (GeoCoordinate{48.8443, 2.3735}));
  EXPECT_EQ(PlaceCompletion::of(marks[1]).title, QStringLiteral("3 Rue de la République"));
  // Longitude 200 is out of range and the fourth feature has no geometry: both marks stay in the
  // list, without a coordinate.
  EXPECT_FALSE(marks[2].coordinate);
  EXPECT_FALSE(marks[3].coordinate);
}

TEST(PhotonFeatures, MalformedAnswersFailWhole) {
  // One wrong thing for each body: no JSON, a number as name, an object or nothing where the
  // features array belongs, coordinates sent as strings, a feature that is no object. Unlike an
  // out-of-range point, a wrong type costs the whole answer.
  const char* bodies[] = {
      "",
      "<html>",
      R"({"features":[{"properties":{"name":7}}]})",
      R"({"features":{}})",
      R"({"type":"FeatureCollection"})",
      R"({"features":[{"geometry":{"type":"Point","coordinates":["2","48"]}}]})",
      R"({"features":[1]})",
  };
  for (const char* body : bodies) {
    EXPECT_THROW(PhotonFeatures::readAnswer(QByteArray(body)), DecodingError) << body;
  }
}
