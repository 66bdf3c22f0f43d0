#include "rules/calendar/time_travel_data.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeTravelData, ShortLabelPrefersTheTrimmedCustomLabel) {
  const struct {
    QString custom;
    QString id;
    QString label;
  } cases[] = {
      {QString(), QStringLiteral("America/Sao_Paulo"), QStringLiteral("Sao Paulo")},
      {QString(), QStringLiteral("America/Argentina/Buenos_Aires"), QStringLiteral("Buenos Aires")},
      {QString(), QStringLiteral("UTC"), QStringLiteral("UTC")},
      {QString(), QString(), QString()},
      {QStringLiteral("   "), QStringLiteral("Asia/Tokyo"), QStringLiteral("Tokyo")},
      {QStringLiteral(" \tBureau "), QStringLiteral("Asia/Tokyo"), QStringLiteral("Bureau")},
      {QStringLiteral("\n"), QStringLiteral("Asia/Tokyo"), QStringLiteral("\n")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TimeTravelData::shortLabel(c.custom, c.id), c.label) << c.id.toStdString();
}

TEST(TimeTravelData, MigrationKeepsTheLabelAsGiven) {
  EXPECT_FALSE(TimeTravelData::migratedList(QStringLiteral("  "), QStringLiteral("x")).has_value());
  EXPECT_FALSE(TimeTravelData::migratedList(QString(), QString()).has_value());
  const auto list = TimeTravelData::migratedList(QStringLiteral(" Asia/Tokyo "), QString());
  ASSERT_TRUE(list.has_value());
  EXPECT_EQ(list->zones, (QList<TTZone>{{QStringLiteral("Asia/Tokyo"), QString()}}));
  EXPECT_EQ(
      TimeTravelData::migratedList(QStringLiteral("UTC"), QStringLiteral(" Home "))->zones.first().label,
      QStringLiteral(" Home "));
}

TEST(TTZoneList, RawValueRoundTripsAndKeepsEveryZone) {
  EXPECT_EQ(TTZoneList{}.rawValue(), QStringLiteral("[]"));
  ASSERT_TRUE(TTZoneList::fromRawValue(QStringLiteral("[]")).has_value());
  EXPECT_TRUE(TTZoneList::fromRawValue(QStringLiteral("[]"))->zones.isEmpty());

  const TTZoneList five{TimeTravelData::commonZones().mid(10, 5)};
  EXPECT_TRUE(
      five.rawValue().startsWith(QStringLiteral(R"x([{"id":"Asia/Kolkata","label":"Bombay (+5:30)"},)x")));
  EXPECT_EQ(TTZoneList::fromRawValue(five.rawValue()), five);
  EXPECT_EQ(TTZoneList::fromRawValue(five.rawValue())->zones.size(), 5);

  const TTZoneList swapped{{five.zones.at(1), five.zones.at(0)}};
  const TTZoneList firstTwo{five.zones.mid(0, 2)};
  EXPECT_NE(swapped, firstTwo);
}

TEST(TTZoneList, MalformedTextDecodesToAbsent) {
  for (const char* raw : {R"({"id":"UTC","label":""})", R"([{"id":"UTC"}])", R"([{"id":"UTC","label":3}])",
                          "[", "", R"([{"id":"UTC","label":""},1])"}) {
    EXPECT_FALSE(TTZoneList::fromRawValue(QString::fromUtf8(raw)).has_value()) << raw;
  }
}

TEST(TTZone, ZoneIsAbsentForUnknownIdentifiers) {
  EXPECT_EQ(TTZone{QStringLiteral("Asia/Kathmandu")}.zone()->id(), QByteArray("Asia/Kathmandu"));
  EXPECT_FALSE(TTZone{QStringLiteral("Mars/Olympus")}.zone().has_value());
}

TEST(TimeTravelData, CommonZonesAllExist) {
  EXPECT_EQ(TimeTravelData::commonZones().size(), 17);
  for (const TTZone& zone : TimeTravelData::commonZones())
    EXPECT_TRUE(zone.zone().has_value()) << zone.id.toStdString();
}

}  // namespace
