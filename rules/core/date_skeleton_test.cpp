/*
 * Checks the written dates for several locales and zones. The instants often lie late in the UTC
 * evening, so that a result in the wrong zone shows a wrong day as well as a wrong hour. The
 * expected texts come from ICU's locale data and can change with it.
 */
#include "rules/core/date_skeleton.h"

#include <gtest/gtest.h>

namespace {

// The same skeleton gives "5 mars", "March 5" and "5. März": order and punctuation belong to the
// locale. "Hm" stays on 24 hours even for en_US, and a bare language such as "fr" is enough.
TEST(DateSkeleton, TheLocaleOrdersAndFormsTheFields) {
  const QTimeZone paris("Europe/Paris");
  // 2025-03-05 13:05 UTC is 14:05 in Paris.
  const QDateTime instant(QDate(2025, 3, 5), QTime(13, 5), QTimeZone::utc());
  const struct {
    const char* skeleton;
    const char* locale;
    const char* text;
  } cases[] = {
      {"Hm", "fr_FR", "14:05"},     {"Hm", "en_US", "14:05"},      {"Hm", "de_DE", "14:05"},
      {"dMMMM", "fr_FR", "5 mars"}, {"dMMMM", "en_US", "March 5"}, {"dMMMM", "de_DE", "5. März"},
      {"dMMMM", "fr", "5 mars"},
  };
  for (const auto& c : cases) {
    // Only the expected text can hold non-ASCII letters, so it alone is read as UTF-8.
    EXPECT_EQ(
        DateSkeleton::format(instant, paris, QString::fromLatin1(c.skeleton), QString::fromLatin1(c.locale)),
        QString::fromUtf8(c.text))
        << c.skeleton << " " << c.locale;
  }
}

TEST(DateSkeleton, TheZoneGivesTheWallClockAndTheDay) {
  // 23:30 UTC on 31 March is already 1 April, 01:30, in Paris (summer time).
  const QDateTime instant(QDate(2025, 3, 31), QTime(23, 30), QTimeZone::utc());
  EXPECT_EQ(DateSkeleton::format(instant, QTimeZone("Europe/Paris"), "Hm", "fr_FR"), QStringLiteral("01:30"));
  EXPECT_EQ(DateSkeleton::format(instant, QTimeZone("Europe/Paris"), "dMMMM", "fr_FR"),
            QStringLiteral("1 avril"));
  // The same instant is still 31 March in New York, four hours behind UTC.
  EXPECT_EQ(DateSkeleton::format(instant, QTimeZone("America/New_York"), "Hm", "fr_FR"),
            QStringLiteral("19:30"));
  EXPECT_EQ(DateSkeleton::format(QDateTime(), QTimeZone::utc(), "Hm", "fr_FR"), QString());
}

TEST(DateSkeleton, PatternsComeFromTheLocale) {
  // The pattern itself, before any date is put in: the skeleton "dMMMM" has no space, the French
  // pattern does.
  EXPECT_EQ(DateSkeleton::pattern("Hm", "fr_FR"), QStringLiteral("HH:mm"));
  EXPECT_EQ(DateSkeleton::pattern("dMMMM", "fr_FR"), QStringLiteral("d MMMM"));
}



// Unlike the "Hm" skeleton, the short time style follows the locale's clock: 14:05 in French, 2:05
// PM in English.
TEST(DateSkeleton, MediumDateAndShortTimeFollowTheLocale) {
  const QTimeZone paris("Europe/Paris");
  const QDateTime instant(QDate(2025, 3, 5), QTime(13, 5), QTimeZone::utc());
  EXPECT_EQ(DateSkeleton::mediumDateShortTime(instant, paris, "fr_FR"), QStringLiteral("5 mars 2025, 14:05"));
  // U+202F is a narrow no-break space; an ordinary space before PM would not match.
  EXPECT_EQ(DateSkeleton::mediumDateShortTime(instant, paris, "en_US"),
            QStringLiteral("Mar 5, 2025, 2:05\u202FPM"));
  EXPECT_EQ(DateSkeleton::mediumDateShortTime(QDateTime(), paris, "fr_FR"), QString());
}

TEST(DateSkeleton, MediumDateIsTheDayInTheZone) {
  const QTimeZone paris("Europe/Paris");
  // 23:30 UTC is already the next day in Paris.
  const QDateTime instant(QDate(2025, 3, 4), QTime(23, 30), QTimeZone::utc());
  EXPECT_EQ(DateSkeleton::mediumDate(instant, paris, "fr"), QStringLiteral("5 mars 2025"));
  EXPECT_EQ(DateSkeleton::mediumDate(instant, paris, "en"), QStringLiteral("Mar 5, 2025"));
  EXPECT_EQ(DateSkeleton::mediumDate(QDateTime(), paris, "fr"), QString());
}

// "d MMM" gives "4 Mar" in en_US, where the locale's own order would put the month first. 23:30
// UTC is 00:30 in Paris, so the HH:mm row and the weekday rows fail if the zone is ignored.
TEST(DateSkeleton, FixedPatternsTakeTheLocaleNames) {
  const QTimeZone paris("Europe/Paris");
  // 2025-03-03 23:30 UTC is already Tuesday 4 March in Paris.
  const QDateTime instant(QDate(2025, 3, 3), QTime(23, 30), QTimeZone::utc());
  const struct {
    const char* pattern;
    const char* locale;
    const char* text;
  } cases[] = {
      {"d MMM", "fr_FR", "4 mars"},      {"d MMM", "en_US", "4 Mar"},    {"EEEE d", "fr_FR", "mardi 4"},
      {"LLLL yyyy", "fr_FR", "mars 2025"}, {"HH:mm", "en_US", "00:30"}, {"EEE", "en_US", "Tue"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateSkeleton::formatPattern(instant, paris, QString::fromLatin1(c.pattern),
                                          QString::fromLatin1(c.locale)),
              QString::fromUtf8(c.text))
        << c.pattern << " " << c.locale;
  }
  EXPECT_EQ(DateSkeleton::formatPattern(QDateTime(), paris, "d MMM", "fr_FR"), QString());
}

}  // namespace
