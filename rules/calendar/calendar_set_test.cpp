/*
 * Checks which calendars a set hides or shows, and that its JSON survives a round trip and refuses
 * incomplete or mistyped input.
 */
#include "rules/calendar/calendar_set.h"

#include <gtest/gtest.h>

namespace {

CalendarSet workSet(QStringList ids) {
  return {QStringLiteral("s1"), QStringLiteral("Travail"), QStringLiteral("⚔️"), std::move(ids)};
}

TEST(CalendarSets, HiddenAreTheOthersOnce) {
  // "home" twice and "Work" beside "work" show that the result holds each identifier once and that
  // case matters.
  const QStringList all{"work", "home", "kids", "home", "Work"};
  const struct {
    QStringList inSet;
    QSet<QString> hidden;
  } cases[] = {
      {{}, {"work", "home", "kids", "Work"}},
      {{"work", "home", "kids", "Work"}, {}},
      {{"work", "work", "gone"}, {"home", "kids", "Work"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CalendarSets::hidden(workSet(c.inSet), all), c.hidden) << qPrintable(c.inSet.join(','));

  EXPECT_TRUE(CalendarSets::isVisible(QStringLiteral("work"), workSet({"work"})));
  EXPECT_FALSE(CalendarSets::isVisible(QStringLiteral("Work"), workSet({"work"})));
}

TEST(CalendarSets, JsonRoundTripAndEveryKeyRequired) {
  // The repeated "a" must come back, since decoding keeps the list as written.
  const CalendarSet set = workSet({"a", "b", "a"});
  EXPECT_EQ(fromJson<CalendarSet>(toJson(set)), set);
  for (const char* key : {"id", "name", "emoji", "calendarIDs"}) {
    QJsonObject object = toJson(set).toObject();
    object.remove(QString::fromLatin1(key));
    EXPECT_THROW(fromJson<CalendarSet>(object), DecodingError) << key;
  }
  QJsonObject wrongType = toJson(set).toObject();
  // A number inside the list must fail as a missing key does, not turn into text.
  wrongType[QStringLiteral("calendarIDs")] = QJsonArray{1};
  EXPECT_THROW(fromJson<CalendarSet>(wrongType), DecodingError);
}

}  // namespace
