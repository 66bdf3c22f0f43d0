/*
 * Runs the same inputs through both date readers and compares either the instant, written back as
 * UTC text, or the failure message. Paris is the default zone, which makes the effect of local
 * midnight visible. The last test closes the loop by writing a date and reading it back.
 */
#include "rules/linear/linear_date.h"

#include <gtest/gtest.h>

#include "rules/core/json.h"
#include "rules/core/testing/paris_zone.h"

namespace {

QDateTime utc(const char* iso) {
  return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs).toUTC();
}

using Decode = QDateTime (*)(const QJsonValue&, const QString&, const QTimeZone&);

// The instant as "yyyy-MM-ddTHH:mm:ss.zzzZ", or the failure's message.
QString outcome(Decode decode, const QJsonValue& value, const QTimeZone& zone = kParis) {
  // Success and failure both end up as text, so one table can hold the two. The key path is
  // checked here too, which covers it for every failing case.
  try {
    return LinearDate::string(decode(value, QStringLiteral("issue.dueDate"), zone));
  } catch (const DecodingError& e) {
    EXPECT_EQ(e.path, QStringLiteral("issue.dueDate"));
    return e.message;
  }
}

// The bare day gives 22:00 on 30 April because midnight in Paris is two hours ahead of UTC in May.
// The row ending in "56.Z" has its dot at index 19, so it passes the GraphQL length test and is
// refused by the shared reader.
TEST(LinearDate, TheTwoReadersDifferOnlyOnDateTimesWithoutFraction) {
  const struct {
    QJsonValue value;
    const char* graphQL;
    const char* backend;
  } cases[] = {
      {QStringLiteral("2024-05-01T12:34:56.789Z"), "2024-05-01T12:34:56.789Z", "2024-05-01T12:34:56.789Z"},
      {QStringLiteral("2024-05-01T14:34:56.789+02:00"), "2024-05-01T12:34:56.789Z",
       "2024-05-01T12:34:56.789Z"},
      {QStringLiteral("2024-05-01T12:34:56.7Z"), "2024-05-01T12:34:56.700Z", "2024-05-01T12:34:56.700Z"},
      {QStringLiteral("2024-05-01"), "2024-04-30T22:00:00.000Z", "2024-04-30T22:00:00.000Z"},
      {QStringLiteral("2024-05-01T12:34:56Z"), "Invalid Linear date: 2024-05-01T12:34:56Z",
       "2024-05-01T12:34:56.000Z"},
      {QStringLiteral("01/05/2024"), "Invalid Linear date: 01/05/2024", "Invalid Linear date: 01/05/2024"},
      {QStringLiteral("2024-05-01T12:34:56.Z"), "Invalid Linear date: 2024-05-01T12:34:56.Z",
       "Invalid Linear date: 2024-05-01T12:34:56.Z"},
      {QString(), "Invalid Linear date: ", "Invalid Linear date: "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outcome(LinearDate::decodeGraphQL, c.value), QString::fromLatin1(c.graphQL)) << c.graphQL;
    EXPECT_EQ(outcome(LinearDate::decodeBackend, c.value), QString::fromLatin1(c.backend)) << c.backend;
  }
  // A number is the wrong type, not an unreadable date.
  for (Decode decode : {LinearDate::decodeGraphQL, LinearDate::decodeBackend}) {
    // The exact wording is left open; it just must not begin like an unreadable date.
    const QString message = outcome(decode, QJsonValue(1714566896));
    EXPECT_FALSE(message.startsWith(QStringLiteral("Invalid"))) << qPrintable(message);
  }
}

// The day starts at 01:00 local time, two hours behind UTC, hence 03:00Z.
TEST(LinearDate, AMissingMidnightMovesToTheNextExistingTime) {
  // São Paulo skipped from 00:00 to 01:00 on 4 November 2018.
  EXPECT_EQ(outcome(LinearDate::decodeGraphQL, QStringLiteral("2018-11-04"), QTimeZone("America/Sao_Paulo")),
            QStringLiteral("2018-11-04T03:00:00.000Z"));
}

// 14:34:56.789 in Paris is written as 12:34:56.789Z. The comparisons hold across zones because
// QDateTime equality compares instants, not their local form.
TEST(LinearDate, WritesUtcWithMillisecondsThatBothReadersTakeBack) {
  const QDateTime instant(QDate(2024, 5, 1), QTime(14, 34, 56, 789), kParis);
  const QJsonValue written = LinearDate::encode(instant);
  EXPECT_EQ(written.toString(), QStringLiteral("2024-05-01T12:34:56.789Z"));
  EXPECT_EQ(LinearDate::decodeGraphQL(written, QString(), kParis), instant);
  EXPECT_EQ(LinearDate::decodeBackend(written, QString(), kParis), instant);
  EXPECT_EQ(utc("2024-05-01T12:34:56.789Z"), instant);
}

}  // namespace
