#include "rules/calendar/parsed_event.h"

#include <gtest/gtest.h>

using Frequency = ParsedRecurrence::Frequency;
using Kind = ParsedSpan::Kind;

TEST(ParsedRecurrence, FrenchLabelShowsFrequencyAndIntervalOnly) {
  struct Case {
    Frequency frequency;
    qint64 interval;
    QList<int> weekdays;
    const char* label;
  };
  const Case cases[] = {
      {Frequency::daily, 1, {}, "Tous les jours"},
      {Frequency::daily, 3, {}, "Tous les 3 jours"},
      {Frequency::weekly, 0, {}, "Toutes les semaines"},
      {Frequency::weekly, 2, {2, 5}, "Toutes les 2 semaines"},
      {Frequency::monthly, 1, {}, "Tous les mois"},
      {Frequency::monthly, 0, {}, "Tous les mois"},
      {Frequency::monthly, 6, {}, "Tous les 6 mois"},
      {Frequency::yearly, 1, {}, "Tous les ans"},
      {Frequency::yearly, 10, {}, "Tous les 10 ans"},
  };
  for (const Case& c : cases) {
    ParsedRecurrence r{c.frequency, c.interval, c.weekdays, std::nullopt, std::nullopt};
    EXPECT_EQ(r.humanLabelFR(), QString::fromUtf8(c.label)) << c.label;
  }
}

TEST(ParsedSpan, DatesAndTimesShareTheTemporalColourOthersKeepTheirName) {
  EXPECT_EQ(colorRole(Kind::date), SpanColorRole::temporal);
  EXPECT_EQ(colorRole(Kind::time), SpanColorRole::temporal);
  for (Kind kind : allCases<Kind>()) {
    if (kind == Kind::date || kind == Kind::time) continue;
    EXPECT_EQ(toString(colorRole(kind)), toString(kind));
  }
}

TEST(ParsedEvent, EqualityComparesEverySpanField) {
  ParsedEvent a;
  a.title = QStringLiteral("Yoga");
  a.spans = {{5, 3, Kind::time}};
  ParsedEvent b = a;
  EXPECT_EQ(a, b);
  b.spans[0].length = 4;
  EXPECT_NE(a, b);
}
