/*
 * Pins Instant's conversions to and from QDateTime and Unix seconds, then its JSON form, including
 * the values that each direction must refuse.
 */
#include "rules/core/instant.h"

#include <gtest/gtest.h>

#include <cmath>

#include "rules/core/json.h"

namespace {

TEST(Instant, SecondsSinceTwoThousandOne) {
  const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
  EXPECT_EQ(Instant::fromDateTime(reference).secondsSinceReference, 0.0);
  EXPECT_EQ(Instant::fromDateTime(reference.addMSecs(-1500)).secondsSinceReference, -1.5);
  // Exact comparison works here because whole milliseconds are divided once: 762685200123 / 1000
  // rounds to the same double as the literal.
  EXPECT_EQ(
      Instant::fromDateTime(QDateTime(QDate(2025, 3, 3), QTime(9, 0, 0, 123), Qt::UTC)).secondsSinceReference,
      762685200.123);
  // 1700000000 - 978307200 = 721692800.
  EXPECT_EQ(Instant::fromUnixSeconds(1700000000).secondsSinceReference, 721692800.0);
  // The extra 0.4 ms is rounded away, leaving 123 ms.
  EXPECT_EQ(Instant{762685200.1234}.toDateTime(), QDateTime(QDate(2025, 3, 3), QTime(9, 0, 0, 123), Qt::UTC));
  EXPECT_FALSE(Instant{NAN}.toDateTime().isValid());
  EXPECT_TRUE(std::isnan(Instant::fromDateTime(QDateTime()).secondsSinceReference));
}

TEST(Instant, JsonIsTheNumberOfSecondsAndRoundTripsExactly) {
  const Instant precise{762685200.12345678};
  const QJsonValue encoded = Json::encodeInstant(precise);
  EXPECT_TRUE(encoded.isDouble());
  // The array wrapper puts the number through real JSON text before it is compared bit for bit.
  const QJsonValue reread = Json::parse(Json::serialize(QJsonArray{encoded})).toArray().at(0);
  EXPECT_EQ(Json::decodeInstant(reread, QStringLiteral("start")), precise);

  EXPECT_THROW(Json::encodeInstant(Instant{INFINITY}), EncodingError);
  for (const QJsonValue& bad :
       {QJsonValue(QStringLiteral("2025-03-03T09:00:00Z")), QJsonValue(), QJsonValue(true)}) {
    try {
      Json::decodeInstant(bad, QStringLiteral("quest.start"));
      // Reached only when decoding did not throw.
      ADD_FAILURE() << "decoded";
    } catch (const DecodingError& e) {
      EXPECT_EQ(e.path, QStringLiteral("quest.start"));
    }
  }
}

}  // namespace
