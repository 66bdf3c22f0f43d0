/*
 * Checks the card's computing functions on hand-made boards, without a painter or a widget: the
 * trend, the roles line, the bars and their columns, the weekday initials and the height. Several
 * tests are tables whose rows run under a SCOPED_TRACE, so a failure names its row. bars() and
 * column() are also run as a chain, since the slot given by the first decides where the second
 * puts its rectangle. Expected texts are French unless a test switches the language.
 */
#include "social/guild/guild_week_card.h"

#include <gtest/gtest.h>

#include "app/ui/theme.h"
#include "rules/core/loc.h"

namespace {

// The counts come in the order XP, quests, streak, so each column of the roles table below stands
// for one role. Other fields of the entry keep their defaults.
GuildBoard::Entry member(const char* id, qint64 xp, qint64 quests, qint64 streak) {
  GuildBoard::Entry e;
  e.memberId = QString::fromLatin1(id);
  e.weekXp = xp;
  e.weekQuests = quests;
  e.streak = streak;
  return e;
}

}  // namespace

TEST(GuildWeekCard, TheTrendComparesWithLastWeekItsDirectionFromTheSignOfTheChange) {
  using D = GuildWeekCard::Direction;
  // The percent is rounded but the direction is not: 1001 against 1000 is +0.1 %, shown as "+0 %"
  // yet pointing up in the success colour. Halves round away from zero: 1025 is +2.5 % and gives
  // "+3 %", 975 is -2.5 % and gives "-3 %".
  const struct {
    qint64 total, last;
    const char* text;
    D direction;
    const char* symbol;
    ColorPair color;
  } cases[] = {
      {1000, 1000, "+0 %", D::flat, "arrow.right", Theme::textFaint},
      {1001, 1000, "+0 %", D::up, "arrow.up.right", Theme::success},
      {999, 1000, "+0 %", D::down, "arrow.down.right", Theme::ember},
      {1025, 1000, "+3 %", D::up, "arrow.up.right", Theme::success},
      {975, 1000, "-3 %", D::down, "arrow.down.right", Theme::ember},
      {0, 200, "-100 %", D::down, "arrow.down.right", Theme::ember},
      {500, 100, "+400 %", D::up, "arrow.up.right", Theme::success},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto t = GuildWeekCard::trend(c.total, c.last);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->text, c.text);
    EXPECT_EQ(t->direction, c.direction);
    EXPECT_EQ(t->symbol, c.symbol);
    EXPECT_EQ(t->color, c.color);
  }
  EXPECT_EQ(GuildWeekCard::trend(1000, 1000)->tooltip, "Par rapport à la semaine dernière (1000 XP)");
  // The percent divides by last week's XP, so zero and negative totals give no trend at all rather
  // than a number.
  for (qint64 last : {0, -5}) EXPECT_FALSE(GuildWeekCard::trend(500, last).has_value()) << last;
}

TEST(GuildWeekCard, TheSynergyLineCountsTheDistinctRoles) {
  // A role needs a count above zero. In "solo" nobody has quests or a streak, so the lead in XP is
  // the single role held; a lone member gets no line even with all three counts filled.
  const struct {
    const char* name;
    QList<GuildBoard::Entry> members;
    std::optional<QString> line;
  } cases[] = {
      {"one member", {member("a", 100, 3, 2)}, std::nullopt},
      {"solo",
       {member("a", 100, 0, 0), member("b", 50, 0, 0)},
       QStringLiteral("🤝 Un seul profil actif — la complémentarité viendra avec tes compagnons")},
      {"two roles",
       {member("a", 100, 0, 0), member("b", 0, 4, 0)},
       QStringLiteral("🤝 Synergie naissante — 2 rôles complémentaires")},
      {"three roles",
       {member("a", 100, 0, 0), member("b", 0, 4, 0), member("c", 0, 0, 9)},
       QStringLiteral("🤝 Guilde équilibrée — 3 rôles complémentaires")},
      // Negative counts are nothing to claim: b's XP does not make it a champion.
      {"negative counts",
       {member("a", 100, 0, 0), member("b", -900, -1, -3)},
       QStringLiteral("🤝 Un seul profil actif — la complémentarité viendra avec tes compagnons")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GuildBoard board;
    board.board = c.members;
    EXPECT_EQ(GuildWeekCard::synergyLine(board), c.line);
  }
}

TEST(GuildWeekCard, BarsGrowWithTheDaysXpTodayInFullPrimary) {
  GuildBoard board;
  // The tallest day sets the scale: with a maximum of 400 XP, 100 XP gives 100 / 400 * 46 = 11.5
  // points, and a day of 0 XP is raised to the minimum of 4.
  board.days = {{QStringLiteral("2025-03-03"), 400, 2, 3},
                {QStringLiteral("2025-03-04"), 100, 1, 1},
                {QStringLiteral("2025-03-05"), 0, 0, 0},
                {QStringLiteral("2025-13-40"), 400, 0, 0}};
  const auto bars = GuildWeekCard::bars(board, QStringLiteral("2025-03-04"));
  ASSERT_EQ(bars.size(), 4);
  EXPECT_EQ(bars[0].height, 46);
  EXPECT_EQ(bars[1].height, 11.5);
  EXPECT_EQ(bars[2].height, 4);
  // Opacity has three levels: 1 for today, 0.45 for another day with XP, 0.14 for another day
  // without.
  EXPECT_EQ(bars[0].opacity, 0.45);
  EXPECT_TRUE(bars[1].today);
  EXPECT_EQ(bars[1].opacity, 1);
  EXPECT_EQ(bars[2].opacity, 0.14);
  EXPECT_EQ(bars[0].tooltip, "2025-03-03\u00A0: 400 XP · 3 ⚔️");
  EXPECT_EQ(bars[0].initial, "L");  // a Monday, in French
  EXPECT_EQ(bars[3].initial, "");   // not a date: the bar stays, its label is empty
  EXPECT_EQ(bars[3].height, 46);

  // All days empty: every bar a 4-point stub, today's in full primary.
  GuildBoard quiet;
  // The maximum is 0 here, so a height cannot come from dividing by it; the stubs must still be
  // finite and 4 points high.
  quiet.days = {{QStringLiteral("2025-03-03"), 0, 0, 0}, {QStringLiteral("2025-03-04"), 0, 0, 0}};
  const auto stubs = GuildWeekCard::bars(quiet, QStringLiteral("2025-03-04"));
  EXPECT_EQ(stubs[0].height, 4);
  EXPECT_EQ(stubs[1].height, 4);
  EXPECT_EQ(stubs[1].opacity, 1);
}

// A week is seven days wide however few have come: a lone day keeps a
// day's width, at its weekday, rather than spreading over the card.
TEST(GuildWeekCard, EachDayTakesItsPlaceInASevenDayWeek) {
  const QRectF chart(0, 0, 312, GuildWeekCard::kChartHeight);
  // Six gaps of 8 part seven slots: (312 - 48) / 7 is about 37.71, so Wednesday, in slot 2, starts
  // near 91.43.
  const double day = (312 - 6 * 8) / 7.0;
  const struct {
    const char* what;
    QList<GuildBoard::DayPoint> days;
    QList<double> lefts;
  } cases[] = {
      {"Monday alone", {{"2025-03-03", 700, 9, 3}}, {0}},
      {"Wednesday alone", {{"2025-03-05", 700, 9, 3}}, {2 * (day + 8)}},
      {"Monday and Tuesday", {{"2025-03-03", 700, 9, 3}, {"2025-03-04", 750, 11, 2}}, {0, day + 8}},
      {"keys that are no dates: in their order", {{"lundi", 1, 0, 0}, {"mardi", 1, 0, 0}}, {0, day + 8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GuildBoard board;
    board.days = c.days;
    const auto bars = GuildWeekCard::bars(board, QStringLiteral("2025-03-04"));
    ASSERT_EQ(bars.size(), c.lefts.size());
    for (qsizetype i = 0; i < bars.size(); ++i) {
      const QRectF column = GuildWeekCard::column(bars[i], bars.size(), chart);
      EXPECT_DOUBLE_EQ(column.left(), c.lefts[i]);
      EXPECT_DOUBLE_EQ(column.width(), day);
    }
  }
}

TEST(GuildWeekCard, WeekdayInitialsAreInTheAppsLanguage) {
  EXPECT_EQ(GuildWeekCard::dayInitial(QStringLiteral("2025-03-06")), "J");
  // The French check has to come before this line: from here on the same Thursday reads T instead
  // of J.
  Loc::LanguageScope english(QStringLiteral("en"));
  EXPECT_EQ(GuildWeekCard::dayInitial(QStringLiteral("2025-03-06")), "T");
  EXPECT_EQ(GuildWeekCard::dayInitial(QStringLiteral("yesterday")), "");
}

TEST(GuildWeekCard, NoDaysNoChart) {
  GuildBoard board;
  board.board = {member("a", 100, 2, 0)};
  const double without = GuildWeekCard::height(board);
  board.days = {{QStringLiteral("2025-03-03"), 10, 1, 1}};
  // The chart adds its own 62 points plus a gap of 10; a board without days has neither.
  EXPECT_EQ(GuildWeekCard::height(board), without + 10 + GuildWeekCard::kChartHeight);
  EXPECT_EQ(GuildWeekCard::questsLine(board), "Quêtes accomplies\u00A0: 2");
}
