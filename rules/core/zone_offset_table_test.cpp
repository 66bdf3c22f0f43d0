#include "rules/core/zone_offset_table.h"

#include <gtest/gtest.h>

namespace {

qint64 msAt(int year, int month, int day) {
  return QDateTime(QDate(year, month, day), QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch();
}

int zoneOffset(const QTimeZone& zone, qint64 ms) {
  return zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()));
}

}  // namespace

// Every hour of two years, each transition to the millisecond, and instants
// outside the span: the table answers what the zone answers.
TEST(ZoneOffsetTable, AnswersAsTheZoneDoes) {
  const QTimeZone zones[] = {
      QTimeZone("Europe/Paris"),        QTimeZone("America/New_York"),
      QTimeZone("Australia/Lord_Howe"), QTimeZone("America/Santiago"),
      QTimeZone("Africa/Casablanca"),   QTimeZone("Pacific/Apia"),
      QTimeZone("Asia/Tokyo"),          QTimeZone::utc(),
      QTimeZone(5 * 3600 + 1800),       QTimeZone("Antarctica/Troll"),
  };
  const qint64 from = msAt(2024, 11, 3) + 1234, to = msAt(2026, 11, 3);
  for (const QTimeZone& zone : zones) {
    SCOPED_TRACE(zone.id().toStdString());
    ASSERT_TRUE(zone.isValid());
    const ZoneOffsetTable table(zone, from, to);
    for (qint64 ms = from - 86'400'000; ms <= to + 86'400'000; ms += 3'600'000) {
      ASSERT_EQ(table.offsetAt(ms), zoneOffset(zone, ms)) << ms;
    }
    for (const QTimeZone::OffsetData& t :
         zone.transitions(QDateTime::fromMSecsSinceEpoch(from, QTimeZone::utc()),
                          QDateTime::fromMSecsSinceEpoch(to, QTimeZone::utc()))) {
      const qint64 at = t.atUtc.toMSecsSinceEpoch();
      for (qint64 ms : {at - 1000, at - 1, at, at + 1, at + 1000}) {
        ASSERT_EQ(table.offsetAt(ms), zoneOffset(zone, ms)) << ms;
      }
    }
    for (qint64 ms : {msAt(1950, 7, 1), msAt(2090, 1, 1), from - 1, to + 1}) {
      EXPECT_FALSE(table.covers(ms));
      EXPECT_EQ(table.offsetAt(ms), zoneOffset(zone, ms)) << ms;
    }
  }
  EXPECT_EQ(ZoneOffsetTable(QTimeZone(), from, to).offsetAt(from), 0);
}
