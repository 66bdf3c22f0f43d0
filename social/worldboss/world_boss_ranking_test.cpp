#include "social/worldboss/world_boss_ranking.h"

#include <gtest/gtest.h>

namespace {

using Member = WorldBossBoard::RosterMember;

Member rankedMember(const char* name, qint64 dealt, bool isYou = false) {
  return {QString::fromUtf8(name), std::nullopt, std::nullopt, dealt, isYou};
}

WorldBossBoard rankedBoard(QList<Member> roster, std::optional<QString> fr = QStringLiteral("Bannière du Héron"),
                           std::optional<QString> en = QStringLiteral("Heron Banner")) {
  WorldBossBoard board;
  board.banner = WorldBossBoard::Banner{std::move(fr), std::move(en), std::move(roster)};
  return board;
}

QStringList ranked(const WorldBossBoard& board) {
  QStringList out;
  for (const auto& row : WorldBossRanking::rows(board))
    out.append(QString::number(row.rank) + u' ' + row.member.tovikName + u' ' + QString::number(row.member.dealt));
  return out;
}

}  // namespace

TEST(WorldBossRanking, MembersGoByDamageWithTiesInBoardOrderAndDistinctRanks) {
  const struct {
    const char* name;
    QList<Member> roster;
    QStringList rows;
  } cases[] = {
      {"one member", {rankedMember("Lune", 40)}, {"1 Lune 40"}},
      {"a tie", {rankedMember("Sel", 120), rankedMember("Orme", 340), rankedMember("Brise", 340)},
       {"1 Orme 340", "2 Brise 340", "3 Sel 120"}},
      {"zero and negative last",
       {rankedMember("Nul", 0), rankedMember("Moins", -5), rankedMember("Zéro", 0), rankedMember("Lune", 10)},
       {"1 Lune 10", "2 Nul 0", "3 Zéro 0", "4 Moins -5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ranked(rankedBoard(c.roster)), c.rows);
  }
  EXPECT_TRUE(WorldBossRanking::rows(WorldBossBoard{}).isEmpty());
}

TEST(WorldBossRanking, TheTitleIsTheBannersNameElseTheFronts) {
  const struct {
    const char* name;
    WorldBossBoard board;
    const char* language;
    const char* title;
  } cases[] = {
      {"French", rankedBoard({}), "fr", "Bannière du Héron"},
      {"English", rankedBoard({}), "en", "Heron Banner"},
      {"English missing", rankedBoard({}, QStringLiteral("Bannière du Héron"), std::nullopt), "en",
       "Bannière du Héron"},
      {"no names", rankedBoard({rankedMember("Lune", 40)}, std::nullopt, std::nullopt), "fr",
       "Classement du front"},
      {"no banner", WorldBossBoard{}, "fr", "Classement du front"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WorldBossRanking::title(c.board, QString::fromLatin1(c.language)), QString::fromUtf8(c.title));
  }
  EXPECT_EQ(WorldBossRanking::emptyText(), "Le classement se remplit au fil de la semaine.");
}
