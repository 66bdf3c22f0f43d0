/*
 * Checks the wording and sprite rules of a ranking row through its static functions, then builds
 * roster panels to count rows, dividers and the hint. One helper makes the entries, and the tests
 * set streak, mode and vocation on top where a rule needs them. Expected texts are French except
 * inside an English language scope, so the checks rely on French being in force when they start.
 */
#include "social/guild/guild_member_row.h"

#include <gtest/gtest.h>

#include "app/ui/themed_text.h"
#include "rules/core/loc.h"
#include "rules/quest/tovik_sprites.h"
#include "social/guild/guild_roster_panel.h"

namespace {

// The id doubles as the name. Fields not set here keep the defaults of GuildBoard::Entry, and the
// badge test relies on the default streak making no badge.
GuildBoard::Entry entry(const char* id, qint64 weekQuests = 0,
                        std::optional<QString> lastActive = std::nullopt) {
  GuildBoard::Entry e;
  e.memberId = QString::fromLatin1(id);
  e.tovikName = QString::fromLatin1(id);
  e.weekQuests = weekQuests;
  e.lastActiveDay = std::move(lastActive);
  return e;
}

// A missing strip and an empty one both give an empty list here, so a caller that cares must also
// check has_value(). value_or returns a temporary, which the range-for keeps alive for the whole
// loop.
QStringList badgeTexts(const std::optional<QList<GuildMemberRow::Badge>>& badges) {
  QStringList out;
  for (const auto& b : badges.value_or(QList<GuildMemberRow::Badge>{})) out << b.text;
  return out;
}

}  // namespace

TEST(GuildMemberRow, RanksReadAsMedalsThenPlaces) {
  const std::pair<int, const char*> cases[] = {{1, "🥇"}, {2, "🥈"}, {3, "🥉"}, {4, "4."}, {12, "12."}};
  for (const auto& [rank, label] : cases)
    EXPECT_EQ(GuildMemberRow::rankLabel(rank), QString::fromUtf8(label));
}

TEST(GuildMemberRow, TheActivityLineTellsTheQuestsAndTheLastPush) {
  const QString today = QStringLiteral("2025-03-04");
  // The quest count and the last day are separate parts: a count of 0 or below is left out, so row
  // e with 0 quests reads just "vu le 3 mars". Row d is dated ten days after today and still reads
  // as a day seen, not as today's activity. The year appears only in row f, whose 2024 differs
  // from today's 2025.
  const struct {
    GuildBoard::Entry entry;
    const char* line;
  } cases[] = {
      {entry("a", 0), "pas encore de push"},
      {entry("b", -2), "pas encore de push"},
      {entry("c", 1, QStringLiteral("2025-03-04")), "1 quête cette semaine · actif aujourd'hui"},
      {entry("d", 5, QStringLiteral("2025-03-14")), "5 quêtes cette semaine · vu le 14 mars"},
      {entry("e", 0, QStringLiteral("2025-03-03")), "vu le 3 mars"},
      {entry("f", 0, QStringLiteral("2024-12-18")), "vu le 18 déc. 2024"},
      {entry("g", 0, QStringLiteral("la veille")), "vu le la veille"},  // not a date: as the board sent it
  };
  for (const auto& c : cases)
    EXPECT_EQ(GuildMemberRow::activitySubtitle(c.entry, today), QString::fromUtf8(c.line))
        << c.entry.memberId.toStdString();
  // The scope must be a named variable, as it lasts until the end of the test, and it must come
  // after the French loop.
  Loc::LanguageScope english(QStringLiteral("en"));
  // Indexes count from 0, so 3 is row d and 5 is row f; a row added above them shifts both.
  EXPECT_EQ(GuildMemberRow::activitySubtitle(cases[3].entry, today), "5 quests this week · seen on Mar 14");
  EXPECT_EQ(GuildMemberRow::activitySubtitle(cases[5].entry, today), "seen on Dec 18, 2024");
}

TEST(GuildMemberRow, TodaysXpShowsFromOne) {
  EXPECT_FALSE(GuildMemberRow::todayLine(0).has_value());
  EXPECT_FALSE(GuildMemberRow::todayLine(-3).has_value());
  EXPECT_EQ(GuildMemberRow::todayLine(1), "+1 aujourd'hui");
}

TEST(GuildMemberRow, TheBadgeStripShowsTheRoleTitlesInTableOrderAndTheStreak) {
  GuildBoard::Entry plain = entry("a");
  GuildBoard::Entry streaky = entry("b");
  streaky.streak = 12;
  // `texts` has three states: none for a hidden strip, an empty list for a strip shown without
  // badges, and the badges' texts in order. The third row passes doyen, porte_etendard, doyen and
  // expects Étendard then Doyen, so neither the order nor the repeat of the input survives.
  const struct {
    const char* name;
    GuildBoard::Entry entry;
    QStringList titles;
    std::optional<GuildRole> role;
    std::optional<QStringList> texts;
  } cases[] = {
      {"nothing to show", plain, {}, std::nullopt, std::nullopt},
      {"unknown titles: the strip, empty", plain, {"early_bird"}, std::nullopt, QStringList{}},
      {"the table's order, once each",
       plain,
       {"doyen", "porte_etendard", "doyen"},
       std::nullopt,
       QStringList{"🏆 Étendard", "🦉 Doyen"}},
      {"role, title, streak",
       streaky,
       {"sentinelle"},
       GuildRole::champion,
       QStringList{"⚡️ Champion", "🛡️ Sentinelle", "🔥 12"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto badges = GuildMemberRow::badgeLine(c.entry, c.titles, c.role);
    // Presence is compared first because badgeTexts cannot tell a hidden strip from an empty one.
    EXPECT_EQ(badges.has_value(), c.texts.has_value());
    if (c.texts) {
      QStringList expected;
      for (const QString& t : *c.texts) expected << t;
      EXPECT_EQ(badgeTexts(badges), expected);
    }
  }
  // The role comes before the title, so index 0 is the role's badge and index 1 the title's.
  const auto role = GuildMemberRow::badgeLine(plain, {QStringLiteral("fleau_du_boss")}, GuildRole::gardien);
  EXPECT_EQ(role->at(0).objectName, "guild-role-gardien");
  EXPECT_EQ(role->at(0).tooltip, "Gardien — la série la plus régulière de la guilde");
  EXPECT_EQ(role->at(1).objectName, "guild-title-fleau_du_boss");
  EXPECT_EQ(GuildMemberRow::shortTitle(QStringLiteral("early_bird")), "early_bird");
}

TEST(GuildMemberRow, TheUsersRowWearsTheLocalCharacterAndOthersTheirOwn) {
  // This entry has a mode and vocation of its own that differ from the local ones, so a sprite
  // taken from the wrong source shows up. The variants below are copies with one field changed.
  GuildBoard::Entry you = entry("me");
  you.isYou = true;
  you.mode = QStringLiteral("darkEpic");
  you.vocation = QStringLiteral("gardien");
  GuildBoard::Entry other = you;
  other.isYou = false;
  GuildBoard::Entry unknownMode = other;
  unknownMode.mode = QStringLiteral("no-such-mode");
  GuildBoard::Entry noVocation = other;
  noVocation.vocation = QString();
  GuildBoard::Entry youWithout = you;
  youWithout.vocation = QString();

  // Inputs is filled by position, so reordering its fields breaks this line. The local mode is
  // comic throughout, against darkEpic in the entries.
  const auto sprite = [](const GuildBoard::Entry& e, std::optional<QString> local) {
    return GuildMemberRow::spriteAsset({1, e, {}, std::nullopt, {}, RPGMode::comic, std::move(local)});
  };
  const auto local = sprite(you, QStringLiteral("erudit"));
  // Without this stop, the last check of the test could pass by comparing two missing sprites.
  ASSERT_TRUE(local.has_value());
  EXPECT_EQ(local, TovikSprites::assetName(RPGMode::comic,
                                           QStringLiteral("erudit")));  // the local mode and vocation
  EXPECT_EQ(sprite(other, QStringLiteral("erudit")),
            TovikSprites::assetName(RPGMode::darkEpic, QStringLiteral("gardien")));
  // An unknown mode falls back to the local one, while the vocation stays the member's own.
  EXPECT_EQ(sprite(unknownMode, std::nullopt),
            TovikSprites::assetName(RPGMode::comic, QStringLiteral("gardien")));
  EXPECT_FALSE(sprite(noVocation, QStringLiteral("erudit")).has_value());  // the 🧙
  EXPECT_FALSE(sprite(youWithout, std::nullopt).has_value());
  // On the user's own row the entry's missing vocation does not matter: the local erudit gives the
  // same sprite as before.
  EXPECT_EQ(sprite(youWithout, QStringLiteral("erudit")), local);
}

TEST(GuildRosterPanel, AnEmptyOrLonelyHallShowsTheHintAndRowsAreParted) {
  EXPECT_EQ(GuildRosterPanel::hintPadding(0), 0);
  EXPECT_EQ(GuildRosterPanel::hintPadding(1), 10);
  EXPECT_FALSE(GuildRosterPanel::hintPadding(2).has_value());

  const struct {
    qsizetype members;
    bool hint;
    int hintPadding;
  } cases[] = {{0, true, 0}, {1, true, 10}, {4, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.members);
    GuildBoard board;
    // The temporary QByteArray lives until the end of the full statement, long enough for entry()
    // to copy its characters.
    for (qsizetype i = 0; i < c.members; ++i) board.board.append(entry(QByteArray::number(i).constData()));
    GuildRosterPanel panel;
    panel.setBoard(board, {QStringLiteral("2025-03-04"), RPGMode::comic, std::nullopt});
    EXPECT_EQ(panel.hint() != nullptr, c.hint);
    if (panel.hint()) {
      EXPECT_EQ(panel.hint()->contentsMargins().bottom(), c.hintPadding);
    }
    const auto rows = panel.rowsColumn()->findChildren<GuildMemberRow*>();
    const auto dividers = panel.rowsColumn()->findChildren<QWidget*>(QStringLiteral("guild-roster-divider"));
    EXPECT_EQ(rows.size(), c.members);
    // Dividers stand between rows: 4 members give 3. The floor of 0 covers the empty board, where
    // 0 - 1 would expect -1.
    EXPECT_EQ(dividers.size(), std::max<qsizetype>(0, c.members - 1));
    if (c.members == 4) {
      EXPECT_EQ(GuildMemberRow::rankLabel(rows.last()->inputs().rank), "4.");
    }
  }
}
