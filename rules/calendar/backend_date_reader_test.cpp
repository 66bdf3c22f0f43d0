/*
 * Checks which moments the accepted forms stand for, then how failures are reported. A shared
 * record holds a malformed text, a number and a null, so the optional reader's failing and absent
 * outcomes are seen side by side.
 */
#include "rules/calendar/backend_date_reader.h"
#include "rules/core/testing/paris_zone.h"

#include <gtest/gtest.h>

#include <QJsonObject>

namespace {

// QDateTime equality compares moments, so the reader's result may be in another zone than this UTC
// value.
QDateTime utc(const char* iso) {
  return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs).toUTC();
}

TEST(BackendDateReader, ReadsTheThreeFormsWithABareDayInTheReadersZone) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"2025-03-04T07:30:00.250Z", "2025-03-04T07:30:00.250Z"},
      {"2025-03-04T08:30:00+01:00", "2025-03-04T07:30:00Z"},
      {"2025-03-04", "2025-03-03T23:00:00Z"},
  };
  // Paris is at +01:00 in early March, so the bare day 4 March begins at 23:00 UTC on the 3rd.
  for (const auto& c : cases) {
    EXPECT_EQ(BackendDateReader::integration(kParis)(QString::fromLatin1(c.text), QStringLiteral("at")),
              utc(c.expected))
        << c.text;
  }
  // New York is still at -05:00 on that date, so the same text gives a moment six hours later than
  // in Paris.
  EXPECT_EQ(BackendDateReader::integration(QTimeZone("America/New_York"))(QStringLiteral("2025-03-04"), {}),
            utc("2025-03-04T05:00:00Z"));
}

TEST(BackendDateReader, FailsAtTheKeyPathWithItsOwnLabel) {
  const struct {
    BackendDateReader reader;
    const char* message;
  } labels[] = {
      {BackendDateReader::integration(kParis), "Invalid integration date: 04/03/2025"},
      {BackendDateReader::linear(kParis), "Invalid Linear date: 04/03/2025"},
      {BackendDateReader::todoist(kParis), "Invalid Todoist date: 04/03/2025"},
  };
  // The reader's own path, "connection", becomes the prefix of the key in the reported path.
  const Json::Reader record(QJsonObject{{QStringLiteral("connectedAt"), QStringLiteral("04/03/2025")},
                                        {QStringLiteral("number"), 20250304},
                                        {QStringLiteral("none"), QJsonValue::Null}},
                            QStringLiteral("connection"));
  for (const auto& l : labels) {
    try {
      l.reader.optional(record, QStringLiteral("connectedAt"));
      // Reached only when the call returns normally; without it a reader that accepted the text
      // would pass unnoticed.
      ADD_FAILURE() << l.message;
    } catch (const DecodingError& e) {
      EXPECT_EQ(e.path, QStringLiteral("connection.connectedAt"));
      EXPECT_EQ(e.message, QString::fromLatin1(l.message));
    }
  }
  // The digits look like a date, but a number is not a text: it must fail and not count as absent.
  EXPECT_THROW(labels[0].reader.optional(record, QStringLiteral("number")), DecodingError);
  EXPECT_FALSE(labels[0].reader.optional(record, QStringLiteral("none")));
  EXPECT_FALSE(labels[0].reader.optional(record, QStringLiteral("missing")));
}

}  // namespace
