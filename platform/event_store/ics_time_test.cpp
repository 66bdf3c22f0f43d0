#include "platform/event_store/ics_time.h"

#include <gtest/gtest.h>

namespace {

QDateTime utc(const char* iso) {
  return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC();
}

TEST(IcsTimes, WallClockInParisFollowsTheCalendarFileReading) {
  const QTimeZone paris("Europe/Paris");
  struct Case {
    QDate date;
    QTime time;
    const char* expected;
  };
  const Case cases[] = {
      {{2025, 3, 17}, {9, 30}, "2025-03-17T08:30:00Z"},
      {{2025, 3, 31}, {9, 30}, "2025-03-31T07:30:00Z"},
      // In the spring gap the offset before the gap holds: 02:30 is 03:30+02:00.
      {{2025, 3, 30}, {2, 30}, "2025-03-30T01:30:00Z"},
      // A repeated autumn hour is its first occurrence (+02:00).
      {{2025, 10, 26}, {2, 30}, "2025-10-26T00:30:00Z"},
      {{2025, 10, 26}, {3, 30}, "2025-10-26T02:30:00Z"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IcsTimes::wallToUtc(c.date, c.time, paris), utc(c.expected)) << c.expected;
  }
}

// Gaps of half an hour and of a whole day, a change at midnight, a repeated
// hour, years far from today: asked in turn with many other zones, so that
// the offsets kept for each zone are replaced and made again between the
// questions.
TEST(IcsTimes, WallClockInZonesOfEveryKindAskedInAnyOrder) {
  struct Case {
    const char* zone;
    QDate date;
    QTime time;
    const char* expected;
  };
  const Case cases[] = {
      {"Australia/Lord_Howe", {2025, 10, 5}, {2, 15}, "2025-10-04T15:45:00Z"},
      {"Pacific/Apia", {2011, 12, 30}, {12, 0}, "2011-12-30T22:00:00Z"},
      {"America/Santiago", {2025, 9, 7}, {0, 30}, "2025-09-07T04:30:00Z"},
      {"America/New_York", {1950, 6, 1}, {12, 0}, "1950-06-01T16:00:00Z"},
      {"Europe/Paris", {2090, 7, 1}, {12, 0}, "2090-07-01T10:00:00Z"},
      {"Africa/Casablanca", {2025, 3, 1}, {12, 0}, "2025-03-01T12:00:00Z"},
      {"America/St_Johns", {2025, 11, 2}, {1, 30}, "2025-11-02T04:00:00Z"},
      {"Asia/Tokyo", {2025, 1, 1}, {9, 0}, "2025-01-01T00:00:00Z"},
  };
  const QList<QByteArray> others = QTimeZone::availableTimeZoneIds().mid(0, 40);
  for (int round = 0; round < 3; ++round) {
    for (const Case& c : cases) {
      EXPECT_EQ(IcsTimes::wallToUtc(c.date, c.time, QTimeZone(c.zone)), utc(c.expected)) << c.zone;
      for (const QByteArray& id : others)
        IcsTimes::wallToUtc(c.date.addYears(round * 7), c.time, QTimeZone(id));
    }
  }
}

TEST(IcsTimes, ZonesAreFoundBehindPrefixesAndWindowsNames) {
  const struct {
    const char* tzid;
    const char* iana;
  } cases[] = {
      {"Europe/Paris", "Europe/Paris"},
      {"/freeassociation.sourceforge.net/Tzfile/Europe/Paris", "Europe/Paris"},
      {"/citadel.org/20190914_1/America/New_York", "America/New_York"},
      {"Romance Standard Time", "Europe/Paris"},
      {"Not A Zone", ""},
  };
  for (const auto& c : cases) {
    const QTimeZone zone = IcsTimes::zoneForTzid(QString::fromLatin1(c.tzid));
    EXPECT_EQ(zone.isValid() ? zone.id() : QByteArray(), QByteArray(c.iana)) << c.tzid;
  }
}

TEST(IcsTimes, DatesAndFloatingTimesAreReadInTheStoreZone) {
  const QTimeZone paris("Europe/Paris");
  IcsTime date{IcsTime::Kind::date, {2025, 7, 1}, {}, {}};
  IcsTime floating{IcsTime::Kind::floating, {2025, 7, 1}, {12, 0}, {}};
  IcsTime unknownZone{IcsTime::Kind::zoned, {2025, 7, 1}, {12, 0}, QStringLiteral("Atlantis/Capital")};
  const IcsZones zones{paris, {}};
  EXPECT_EQ(zones.toInstant(date), utc("2025-06-30T22:00:00Z"));
  EXPECT_EQ(zones.toInstant(floating), utc("2025-07-01T10:00:00Z"));
  EXPECT_EQ(zones.toInstant(unknownZone), utc("2025-07-01T10:00:00Z"));
}

}  // namespace
