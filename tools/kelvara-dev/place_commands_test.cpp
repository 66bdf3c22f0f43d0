// photon-place and travel-label, run as a separate program.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "tools/kelvara-dev/dev_run.h"

TEST(PhotonPlaceCommand, TheFeaturesPlace) {
  // GeoJSON puts longitude first, so 2.3735 must come out as the longitude and 48.8443 as the
  // latitude.
  const dev_run::Outcome gare = dev_run::run(
      {QStringLiteral("photon-place")},
      R"({"type":"Feature","geometry":{"type":"Point","coordinates":[2.3735,48.8443]},"properties":{"name":"Gare de Lyon","city":"Paris","state":"Île-de-France","country":"France"}})");
  ASSERT_EQ(gare.status, 0) << gare.err.toStdString();
  const QJsonObject place = QJsonDocument::fromJson(gare.out).object();
  EXPECT_EQ(place.value(QStringLiteral("name")).toString(), QStringLiteral("Gare de Lyon"));
  // The address leaves out the name, and displayName puts it in front.
  EXPECT_EQ(place.value(QStringLiteral("address")).toString(),
            QStringLiteral("Paris, Île-de-France, France"));
  EXPECT_EQ(place.value(QStringLiteral("displayName")).toString(),
            QStringLiteral("Gare de Lyon, Paris, Île-de-France, France"));
  EXPECT_EQ(place.value(QStringLiteral("latitude")).toDouble(), 48.8443);
  EXPECT_EQ(place.value(QStringLiteral("longitude")).toDouble(), 2.3735);
  // Guards against extra keys: the five read above are the whole object.
  EXPECT_EQ(place.size(), 5);

  // Without a name in the properties, the fallback takes its place exactly as typed. It is not
  // merged with the city, so "lyon" and "Lyon" both appear.
  const dev_run::Outcome unnamed = dev_run::run(
      {QStringLiteral("photon-place"), QStringLiteral("--fallback"), QStringLiteral("lyon")},
      R"({"geometry":{"type":"Point","coordinates":[4.83,45.76]},"properties":{"city":"Lyon","country":"France"}})");
  ASSERT_EQ(unnamed.status, 0) << unnamed.err.toStdString();
  EXPECT_EQ(QJsonDocument::fromJson(unnamed.out).object().value(QStringLiteral("displayName")).toString(),
            QStringLiteral("lyon, Lyon, France"));
}

TEST(PhotonPlaceCommand, NoPointNoPlace) {
  // One feature without geometry, one whose longitude of 200 lies beyond 180, and one input that
  // is not JSON. Each must fail with a message and print no place.
  for (const QByteArray& feature :
       {QByteArray(R"({"type":"Feature","properties":{"name":"Nulle part"}})"),
        QByteArray(R"({"geometry":{"type":"Point","coordinates":[200,48]}})"), QByteArray("not json")}) {
    const dev_run::Outcome none = dev_run::run({QStringLiteral("photon-place")}, feature);
    EXPECT_EQ(none.status, 1) << feature.toStdString();
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_FALSE(none.err.isEmpty());
  }
}

TEST(TravelLabelCommand, TheDrivingLine) {
  // The length is rounded to the nearest minute, with a minimum of 1: 29 s gives 1, 89 s gives 1,
  // 90 s gives 2. The departure is worked out from the exact seconds and then cut to the minute:
  // 09:00 less 89 s is 08:58:31, shown as 08:58. The two can therefore differ by a minute, as with
  // "~1 min" and 08:58. The last case leaves on the evening before, and the line does not show the
  // date.
  const struct {
    const char* start;
    const char* seconds;
    const char* line;
  } cases[] = {
      {"2025-06-03T09:00:00+02:00", "1380", "🚗 ~23 min · partez à 08:37"},
      {"2025-06-03T09:00:00+02:00", "29", "🚗 ~1 min · partez à 08:59"},
      {"2025-06-03T09:00:00+02:00", "89", "🚗 ~1 min · partez à 08:58"},
      {"2025-06-03T09:00:00+02:00", "90", "🚗 ~2 min · partez à 08:58"},
      {"2025-06-03T09:00:00+02:00", "630", "🚗 ~11 min · partez à 08:49"},
      {"2025-06-03T01:00:00+02:00", "7200", "🚗 ~120 min · partez à 23:00"},
  };
  for (const auto& c : cases) {
    const dev_run::Outcome got =
        dev_run::run({QStringLiteral("travel-label"), QStringLiteral("--tz"), QStringLiteral("Europe/Paris"),
                      QStringLiteral("--start"), QString::fromLatin1(c.start), QStringLiteral("--seconds"),
                      QString::fromLatin1(c.seconds)});
    EXPECT_EQ(got.status, 0) << got.err.toStdString();
    // The row's seconds are printed on failure, since they tell most of the cases apart.
    EXPECT_EQ(QString::fromUtf8(got.out), QString::fromUtf8(c.line) + u'\n') << c.seconds;
  }
  // The other options are valid, so the unknown zone is what makes this run fail.
  const dev_run::Outcome badZone =
      dev_run::run({QStringLiteral("travel-label"), QStringLiteral("--tz"), QStringLiteral("Mars/Olympus"),
                    QStringLiteral("--start"), QStringLiteral("2025-06-03T09:00:00+02:00"),
                    QStringLiteral("--seconds"), QStringLiteral("60")});
  EXPECT_EQ(badZone.status, 1);
}
