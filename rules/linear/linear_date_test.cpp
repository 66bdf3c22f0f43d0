#include "rules/linear/linear_date.h"

#include <gtest/gtest.h>

#include "rules/core/json.h"

namespace {

const QTimeZone kParis("Europe/Paris");

QDateTime utc(const char* iso) {
  return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs).toUTC();
}

// The message a reader fails with, or "<read>".
template <class Decode>
QString failure(Decode&& decode, const QJsonValue& value) {
  try {
    decode(value, QStringLiteral("dueDate"), kParis);
  } catch (const DecodingError& e) {
    EXPECT_EQ(e.path, QStringLiteral("dueDate"));
    return e.message;
  }
  return QStringLiteral("<read>");
}

TEST(LinearDate, TheTwoReadersDifferOnlyOnDateTimesWithoutFraction) {
  const struct {
    const char* text;
    const char* graphQL;  // nullptr: refused
    const char* backend;
  } cases[] = {
      {"2024-05-01T12:34:56.789Z", "2024-05-01T12:34:56.789Z", "2024-05-01T12:34:56.789Z"},
      {"2024-05-01T14:34:56.789+02:00", "2024-05-01T12:34:56.789Z", "2024-05-01T12:34:56.789Z"},
      {"2024-05-01T12:34:56.7Z", "2024-05-01T12:34:56.700Z", "2024-05-01T12:34:56.700Z"},
      {"2024-05-01", "2024-04-30T22:00:00.000Z", "2024-04-30T22:00:00.000Z"},
      {"2024-05-01T12:34:56Z", nullptr, "2024-05-01T12:34:56.000Z"},
      {"01/05/2024", nullptr, nullptr},
      {"2024-05-01T12:34:56.Z", nullptr, nullptr},
      {"", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromLatin1(c.text);
    const auto graphQL = LinearDate::parseGraphQL(text, kParis);
    const auto backend = LinearDate::parseBackend(text, kParis);
    EXPECT_EQ(graphQL, c.graphQL ? std::optional(utc(c.graphQL)) : std::nullopt) << c.text;
    EXPECT_EQ(backend, c.backend ? std::optional(utc(c.backend)) : std::nullopt) << c.text;
  }
}

TEST(LinearDate, AMissingMidnightMovesToTheNextExistingTime) {
  // São Paulo skipped from 00:00 to 01:00 on 4 November 2018.
  const QTimeZone saoPaulo("America/Sao_Paulo");
  EXPECT_EQ(LinearDate::parseGraphQL(QStringLiteral("2018-11-04"), saoPaulo), utc("2018-11-04T03:00:00Z"));
}

TEST(LinearDate, FailuresNameTheTextAndTheKey) {
  const QJsonValue noFraction(QStringLiteral("2024-05-01T12:34:56Z"));
  EXPECT_EQ(failure(LinearDate::decodeGraphQL, noFraction),
            QStringLiteral("Invalid Linear date: 2024-05-01T12:34:56Z"));
  EXPECT_EQ(failure(LinearDate::decodeBackend, noFraction), QStringLiteral("<read>"));
  const QJsonValue day(QStringLiteral("01/05/2024"));
  EXPECT_EQ(failure(LinearDate::decodeGraphQL, day), QStringLiteral("Invalid Linear date: 01/05/2024"));
  EXPECT_EQ(failure(LinearDate::decodeBackend, day), QStringLiteral("Invalid Linear date: 01/05/2024"));
  // A number is the wrong type, not an unreadable date.
  EXPECT_FALSE(
      failure(LinearDate::decodeGraphQL, QJsonValue(1714566896)).startsWith(QStringLiteral("Invalid")));
  EXPECT_FALSE(
      failure(LinearDate::decodeBackend, QJsonValue(1714566896)).startsWith(QStringLiteral("Invalid")));
}

TEST(LinearDate, WritesUtcWithMillisecondsThatBothReadersTakeBack) {
  const QDateTime instant(QDate(2024, 5, 1), QTime(14, 34, 56, 789), kParis);
  const QString text = LinearDate::string(instant);
  EXPECT_EQ(text, QStringLiteral("2024-05-01T12:34:56.789Z"));
  EXPECT_EQ(LinearDate::parseGraphQL(text, kParis), instant);
  EXPECT_EQ(LinearDate::parseBackend(text, kParis), instant);
}

}  // namespace
