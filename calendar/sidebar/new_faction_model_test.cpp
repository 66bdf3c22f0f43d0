#include "calendar/sidebar/new_faction_model.h"

#include <gtest/gtest.h>

#include <QSet>

#include "rules/core/loc.h"

TEST(NewFaction, NameIsSavableOnlyWithMoreThanHorizontalWhiteSpace) {
  struct Case {
    QString name;
    bool savable;
  };
  const Case cases[] = {
      {"", false},
      {" \t  ", false},
      {QString::fromUtf8("\u00A0\u2003\u3000"), false},  // no-break, em and ideographic spaces
      {"  La Guilde  ", true},
      {"x", true},
      {"\n", true},  // a line end is not white space for this rule
  };
  for (const Case& c : cases) EXPECT_EQ(NewFaction::canSave(c.name), c.savable) << c.name.toStdString();
}

TEST(NewFaction, TwelveDistinctEmblemsStartingWithTheSwords) {
  const QStringList& list = NewFaction::emblems();
  ASSERT_EQ(list.size(), 12);
  EXPECT_EQ(QSet<QString>(list.begin(), list.end()).size(), 12);
  EXPECT_EQ(NewFaction::defaultEmblem(), QString::fromUtf8("\u2694\uFE0F"));
  EXPECT_EQ(list.at(3), QString::fromUtf8("\U0001F6E1\uFE0F"));
  EXPECT_EQ(list.last(), QString::fromUtf8("\U0001F37A"));
}

TEST(NewFaction, HintTakesThePluralFromTwoCalendars) {
  Loc::LanguageScope french(QStringLiteral("fr"));
  const std::pair<qint64, const char*> cases[] = {
      {0, "Capture les 0 calendrier actuellement visible."},
      {1, "Capture les 1 calendrier actuellement visible."},
      {2, "Capture les 2 calendriers actuellement visibles."},
      {14, "Capture les 14 calendriers actuellement visibles."},
  };
  for (const auto& [count, text] : cases)
    EXPECT_EQ(NewFaction::hint(count), QString::fromUtf8(text)) << count;
}
