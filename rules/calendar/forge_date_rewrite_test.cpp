/*
 * Checks the rewriting of French sentences and the wording of the day against one fixed present.
 * The rewrite cases run the real parser, so they also depend on which words it takes for a date.
 */
#include "rules/calendar/forge_date_rewrite.h"
#include "rules/core/testing/paris_zone.h"

#include <gtest/gtest.h>

namespace {

// Makes 2025 the current year: 12 July 2025 is written without its year, 12 July 2026 with it.
const QDateTime kNow(QDate(2025, 5, 21), QTime(10, 0), kParis);

TEST(ForgeDateRewrite, TheClickedDayReplacesTheDateWordsOrIsAppended) {
  struct Case {
    const char* text;
    QDate day;
    // Empty when rewrite gives up: neither "Bonjour" nor the empty text gets the day appended.
    std::optional<QString> expected;
  };
  const QLocale fr(QLocale::French, QLocale::France);
  const Case cases[] = {
      {"Sport à Lyon le 30 juin 15h", QDate(2025, 7, 12), QStringLiteral("Sport à Lyon le 12 juillet 15h")},
      {"Sport à Lyon le 30 juin 15h", QDate(2026, 7, 12),
       QStringLiteral("Sport à Lyon le 12 juillet 2026 15h")},
      {"  Sport 15h  ", QDate(2025, 7, 12), QStringLiteral("Sport 15h le 12 juillet")},
      // Date words without "le": the day alone takes their place.
      {"Dîner demain 20h", QDate(2025, 6, 3), QStringLiteral("Dîner 3 juin 20h")},
      {"Bonjour", QDate(2025, 7, 12), std::nullopt},
      {"", QDate(2025, 7, 12), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ForgeDateRewrite::rewrite(QString::fromUtf8(c.text), c.day, kNow, kParis, fr), c.expected)
        << c.text << " → " << c.day.toString(Qt::ISODate).toStdString();
  }
}

TEST(ForgeDateRewrite, ThePhraseCarriesTheYearOnlyOutsideTheCurrentOne) {
  const QLocale en(QLocale::English, QLocale::UnitedKingdom);
  EXPECT_EQ(ForgeDateRewrite::phrase(QDate(2025, 12, 31), kNow, kParis, en), QStringLiteral("31 December"));
  EXPECT_EQ(ForgeDateRewrite::phrase(QDate(2026, 1, 1), kNow, kParis, en), QStringLiteral("1 January 2026"));
}

}  // namespace
