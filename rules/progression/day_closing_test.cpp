/*
 * Checks the closing summary of a day against small recaps built by hand. outcome() and dayOf()
 * supply neutral values, and each test then changes just the fields its rule depends on: the
 * archetypes, the boss id, the levels, the sleep or the follow-ups.
 */
#include "rules/progression/day_closing.h"

#include <gtest/gtest.h>

#include "rules/quest/archetypes.h"

namespace {

QuestOutcome outcome(const char* questId, const char* archetypeId, const char* emoji = "❔") {
  QuestOutcome o;
  o.questId = QString::fromLatin1(questId);
  // The name is derived from the id, so a test can tell from the name alone which outcome was
  // picked.
  o.questName = QStringLiteral("Nom de ") + o.questId;
  o.archetypeId = QString::fromLatin1(archetypeId);
  o.emoji = QString::fromUtf8(emoji);
  return o;
}

DayRecap dayOf(QList<QuestOutcome> outcomes) {
  DayRecap r;
  r.dateISO = QStringLiteral("2024-03-01");
  r.outcomes = std::move(outcomes);
  // Equal levels mean no level was gained unless a test raises levelAfter.
  r.levelBefore = 3;
  r.levelAfter = 3;
  return r;
}

TEST(DayClosing, AnEmptyDay) {
  DayRecap r = dayOf({});
  r.streak = 4;
  const DayClosing::Summary s = DayClosing::summarize(r, Tovik{});
  // Nothing was played, yet the streak still comes through; the book is the emblem of a day
  // without a dominant archetype.
  EXPECT_EQ(s, (DayClosing::Summary{"📖", std::nullopt, 0, std::nullopt, false, false, 4,
                                    DayClosing::Epitaph::steady, DayClosing::NoTeaser{}}));
}

TEST(DayClosing, DominantArchetypeAndEmblem) {
  const QString sport = Archetypes::emoji().value("sport");
  // Two each: "reunion" sorts before "sport".
  DayRecap tie =
      dayOf({outcome("a", "sport"), outcome("b", "reunion"), outcome("c", "sport"), outcome("d", "reunion")});
  EXPECT_EQ(DayClosing::summarize(tie, {}).dominantArchetypeId, "reunion");
  DayRecap most = dayOf({outcome("a", "reunion"), outcome("b", "sport"), outcome("c", "sport")});
  // "sport" leads two to one although "reunion" comes first, both in the day and in the alphabet.
  EXPECT_EQ(DayClosing::summarize(most, {}).emblem, sport);
  // A dominant archetype without an emoji shows the first outcome's, whatever its archetype.
  DayRecap unknown = dayOf({outcome("a", "sport", "🏋️"), outcome("b", "zzz"), outcome("c", "zzz")});
  // "zzz" dominates with two outcomes but has no emoji of its own, so the emblem comes from the
  // "sport" outcome at the front.
  EXPECT_EQ(DayClosing::summarize(unknown, {}).emblem, "🏋️");
  EXPECT_EQ(DayClosing::summarize(unknown, {}).questCount, 3);
}

TEST(DayClosing, Epitaphs) {
  using E = DayClosing::Epitaph;
  const QList<QuestOutcome> four{outcome("a", "sport"), outcome("b", "sport"), outcome("c", "sport"),
                                 outcome("d", "sport")};
  // The rows set the rules against each other: a boss beats a short night, a level without a boss
  // does not make a legend, and four quests are the least for a full day. Sleep of 5.5 hours is
  // short, while 6.0 or no value is not.
  const struct {
    const char* name;
    qsizetype outcomes;
    std::optional<QString> bossQuestId;
    bool levelUp;
    std::optional<double> sleep;
    E epitaph;
    bool shortNight;
  } cases[] = {
      {"boss and level after a short night", 4, "b", true, 5.0, E::legend, true},
      {"boss without a level", 4, "b", false, 8.0, E::battle, false},
      {"boss id nobody carries", 4, "zzz", true, 7.0, E::full, false},
      {"four quests", 4, std::nullopt, false, 7.0, E::full, false},
      {"three quests", 3, std::nullopt, false, 7.0, E::steady, false},
      {"short night", 4, std::nullopt, true, 5.5, E::restless, true},
      {"six hours is enough", 3, std::nullopt, false, 6.0, E::steady, false},
      {"unknown night", 3, std::nullopt, false, std::nullopt, E::steady, false},
  };
  for (const auto& c : cases) {
    // Keeps the first three or four of the prepared quests.
    DayRecap r = dayOf(four.mid(0, c.outcomes));
    r.bossQuestId = c.bossQuestId;
    r.levelAfter = r.levelBefore + (c.levelUp ? 1 : 0);
    r.sleepHours = c.sleep;
    const DayClosing::Summary s = DayClosing::summarize(r, {});
    EXPECT_EQ(s.epitaph, c.epitaph) << c.name;
    EXPECT_EQ(s.shortNight, c.shortNight) << c.name;
    EXPECT_EQ(s.leveledUp, c.levelUp) << c.name;
  }
  DayRecap r = dayOf(four);
  // The boss is the third quest, so a lookup that took the first outcome would fail.
  r.bossQuestId = QStringLiteral("c");
  EXPECT_EQ(DayClosing::summarize(r, {}).bossName, "Nom de c");
}

TEST(DayClosing, Teasers) {
  DayRecap r = dayOf({});
  Tovik t;
  t.rivalry = 3;
  // The untitled follow-up is skipped, and the titled one after it wins over the rivalry of 3.
  r.tomorrow = {RealQuest{"", 5}, RealQuest{"Appeler le pédiatre", 10}};
  EXPECT_EQ(DayClosing::summarize(r, t).teaser,
            DayClosing::Teaser{DayClosing::Tomorrow{"Appeler le pédiatre"}});
  // With no title left to show, the rivalry becomes the teaser.
  r.tomorrow = {RealQuest{"", 5}};
  EXPECT_EQ(DayClosing::summarize(r, t).teaser, DayClosing::Teaser{DayClosing::Nemesis{3}});
  // A rivalry must be at least 1 to count.
  t.rivalry = 0;
  EXPECT_EQ(DayClosing::summarize(r, t).teaser, DayClosing::Teaser{DayClosing::NoTeaser{}});
}

}  // namespace
