#include "social/guild/guild_hall_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "services/testing/guild_test_bed.h"

namespace {

// The bed is declared before the model because the model's initialiser uses its guild and clock,
// and so that it outlives the model.
struct Hall {
  explicit Hall(bool member) : bed(member) {}
  GuildTestBed bed;
  GuildHallModel model{*bed.guild, bed.clock, [] { return RPGMode::comic; }};

  qsizetype boardRequests() const {
    qsizetype n = 0;
    for (const auto& r : bed.standin.log()) n += r.path == QLatin1String("/api/guilds/board");
    return n;
  }
  // Shows the hall and waits for its fetch to end.
  void showAndSettle() {
    // The spy stands before the hall is shown, so no signal can slip by. A failed ASSERT here
    // leaves this helper, not the test that called it.
    QSignalSpy ended(&model, &GuildHallModel::fetchEnded);
    model.setShown(true);
    ASSERT_TRUE(ended.wait(5000));
  }
};

// The three-member board with one top-level key taken out, to see how the hall does without it.
QByteArray boardWithout(const char* key) {
  QJsonObject board = QJsonDocument::fromJson(threeMemberBoard()).object();
  board.remove(QLatin1String(key));
  return QJsonDocument(board).toJson();
}

}  // namespace

TEST(GuildHallModel, AnchorsAndHoverAreasFollowTheMapAsItFillsTheHall) {
  const struct {
    const char* name;
    QSizeF size;
    double scale;
    QPointF boss, xp, ranking;
  } cases[] = {
      {"the map's own size", {1672, 941}, 1, {815, 278}, {822, 538}, {1210, 371}},
      // Twice as wide as high: the width rules, the map overflows top and bottom.
      {"wider than the map",
       {1882, 941},
       1882.0 / 1672,
       {815 * 1882.0 / 1672, 278 * 1882.0 / 1672 + (941 - 941 * 1882.0 / 1672) / 2},
       {822 * 1882.0 / 1672, 538 * 1882.0 / 1672 + (941 - 941 * 1882.0 / 1672) / 2},
       {1210 * 1882.0 / 1672, 371 * 1882.0 / 1672 + (941 - 941 * 1882.0 / 1672) / 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto g = GuildHallModel::geometry(c.size);
    EXPECT_DOUBLE_EQ(g.projection.scale(), c.scale);
    EXPECT_NEAR(g.boss.x(), c.boss.x(), 1e-9);
    EXPECT_NEAR(g.boss.y(), c.boss.y(), 1e-9);
    EXPECT_NEAR(g.xp.x(), c.xp.x(), 1e-9);
    EXPECT_NEAR(g.xp.y(), c.xp.y(), 1e-9);
    EXPECT_NEAR(g.ranking.x(), c.ranking.x(), 1e-9);
    EXPECT_NEAR(g.ranking.y(), c.ranking.y(), 1e-9);
    EXPECT_NEAR(g.bossSprite.width(), 154 * c.scale, 1e-9);
    EXPECT_NEAR(g.bossHover.height(), 102 * c.scale, 1e-9);
    EXPECT_EQ(g.bossHover.center(), g.boss);
    EXPECT_EQ(g.xpHover.center(), g.xp);
  }
  // The map is drawn about 1059 high in a hall of 941, so it starts about 59 above the top edge.
  EXPECT_LT(GuildHallModel::geometry({1882, 941}).projection.offset().y(), 0);

  // A hall so small that the map's units shrink below a finger: 24 × 24 at least.
  const auto tiny = GuildHallModel::geometry({200, 100});
  // At a scale of about 0.12 the boss's area would be about 9 × 12.
  EXPECT_EQ(tiny.bossHover.size(), QSizeF(24, 24));
  EXPECT_EQ(tiny.xpHover.size(), QSizeF(24, 24));
}

// In 620 × 560 the height rules and the scale is about 0.595. The boss stands at about 165, and
// 238 units higher would put the card's centre near 24, so the bound of 150 takes over.
TEST(GuildHallModel, TheCardsStayInsideTheHall) {
  const QSizeF small(620, 560);
  const auto g = GuildHallModel::geometry(small);
  const QPointF boss = GuildHallModel::bossCardCentre(small, g);
  EXPECT_EQ(boss.y(), 150);  // the boss stands too high for its card to sit above it
  EXPECT_GE(boss.x(), 205);
  EXPECT_LE(boss.x(), small.width() - 205);
  const QPointF week = GuildHallModel::weekCardCentre(small, g);
  EXPECT_GE(week.y(), 120);
  EXPECT_LE(week.y(), small.height() - 140);
  EXPECT_GE(week.x(), 190);
  EXPECT_LE(week.x(), small.width() - 190);

  // In a large hall the week card stands 134 map units above the badge.
  const QSizeF large(1672, 941);
  const auto l = GuildHallModel::geometry(large);
  // At scale 1 the 404 lies between the bounds 120 and 801, so the clamp leaves it alone.
  EXPECT_EQ(GuildHallModel::weekCardCentre(large, l), QPointF(822, 538 - 134));
  EXPECT_EQ(GuildHallModel::bossCardCentre(large, l), QPointF(815 - 8, 150));  // 278 − 238 is held at 150
}

// The event loop is run once so that a request started by mistake could show in the log.
TEST(GuildHallModel, APlayerWithoutAGuildSeesTheInvitationAndNothingIsFetched) {
  Hall hall(false);
  hall.model.setShown(true);
  QCoreApplication::processEvents();
  EXPECT_FALSE(hall.model.isMember());
  EXPECT_EQ(hall.model.fetchesStarted(), 0);
  EXPECT_TRUE(hall.bed.standin.log().isEmpty());
  EXPECT_EQ(hall.model.title(), "Salle de guilde");
}

// The hall is shown first and has nothing to fetch. The key is then stored and the membership read
// again, and the service's change is what sets the fetch off.
TEST(GuildHallModel, JoiningWhileTheHallIsOpenFetchesOnce) {
  Hall hall(false);
  hall.bed.answer("GET", "/api/guilds/board", 200, threeMemberBoard());
  hall.model.setShown(true);
  QSignalSpy ended(&hall.model, &GuildHallModel::fetchEnded);
  hall.bed.keychain.set(QString::fromLatin1(GuildTestBed::kMemberKey), QStringLiteral("guild.apiKey"));
  finish(hall.bed.guild->refreshMembership());
  ASSERT_TRUE(hall.model.isMember());
  ASSERT_TRUE(ended.wait(5000));
  EXPECT_EQ(hall.model.fetchesStarted(), 1);
  EXPECT_EQ(hall.boardRequests(), 1);  // the service's own publishing fetches nothing more
  ASSERT_TRUE(hall.model.board().has_value());
  EXPECT_EQ(hall.model.title(), "Acme");  // the title follows the name the board brought
}

// Three visits: a failure with nothing to keep, a success, then a failure that must leave the
// board from the second. The pointer stays on the boss from the first visit on.
TEST(GuildHallModel, AFailedFetchKeepsWhatTheHallHadAndShowsNoMessage) {
  Hall hall(true);
  hall.bed.answer("GET", "/api/guilds/board", 500, "{}");
  hall.showAndSettle();
  // The map and the default boss alone.
  EXPECT_FALSE(hall.model.board().has_value());
  EXPECT_FALSE(hall.model.showsBadges());
  EXPECT_EQ(hall.model.bossAsset(), "guild_boss_leviathan_backlog");
  EXPECT_EQ(hall.model.bossEmoji(), "🐉");
  hall.model.setBossHovered(true);
  EXPECT_FALSE(hall.model.showsBossCard());  // the default boss glows, without a card

  // A success, then a failure the next time the hall comes on screen.
  hall.model.setShown(false);
  hall.bed.answer("GET", "/api/guilds/board", 200, threeMemberBoard());
  hall.showAndSettle();
  ASSERT_TRUE(hall.model.board().has_value());
  hall.model.setShown(false);
  hall.bed.answer("GET", "/api/guilds/board", 503, "{}");
  hall.showAndSettle();
  // One request a visit, failed ones included; nothing is tried again by itself.
  EXPECT_EQ(hall.boardRequests(), 3);
  ASSERT_TRUE(hall.model.board().has_value());
  EXPECT_TRUE(hall.model.showsBadges());
  // The season's boss has the same asset name as the default one, so the emoji is what tells them
  // apart.
  EXPECT_EQ(hall.model.bossAsset(), "guild_boss_leviathan_backlog");
  EXPECT_EQ(hall.model.bossEmoji(), "🐙");  // the season's boss
  // The hover set during the first visit still holds, and now there is a season to show.
  EXPECT_TRUE(hall.model.showsBossCard());
}

// The hall leaves before the event loop has delivered the answer. The answer is a good one, so an
// empty board proves that it was dropped and didn't fail; the signal comes all the same.
TEST(GuildHallModel, AnAnswerThatComesAfterTheHallLeftIsDropped) {
  Hall hall(true);
  hall.bed.answer("GET", "/api/guilds/board", 200, threeMemberBoard());
  QSignalSpy ended(&hall.model, &GuildHallModel::fetchEnded);
  hall.model.setShown(true);
  hall.model.setShown(false);
  ASSERT_TRUE(ended.wait(5000));
  EXPECT_FALSE(hall.model.board().has_value());
}

// The XP side depends on the board alone, the boss card on its season too, so taking the season
// out must hide just the latter.
TEST(GuildHallModel, ABoardWithoutSeasonShowsBothBadgesAndNoBossCard) {
  Hall hall(true);
  hall.bed.answer("GET", "/api/guilds/board", 200, boardWithout("season"));
  hall.showAndSettle();
  ASSERT_TRUE(hall.model.board().has_value());
  EXPECT_TRUE(hall.model.showsBadges());
  hall.model.setBossHovered(true);
  hall.model.setXpHovered(true);
  EXPECT_FALSE(hall.model.showsBossCard());
  EXPECT_TRUE(hall.model.showsWeekCard());
  EXPECT_EQ(hall.model.bossAsset(), "guild_boss_leviathan_backlog");
  // The leader is the list's first, unsorted.
  EXPECT_EQ(GuildHallModel::leader(*hall.model.board()),
            std::make_pair(QStringLiteral("Anne"), QStringLiteral("600 XP")));
}

// Entry a has −500 XP and 3 quests, b has 100 XP and a streak of −4. Each still gets a role from
// its positive count: a for its quests, b for its XP.
TEST(GuildHallModel, RolesTakeNegativeCountsAsZero) {
  GuildBoard board;
  EXPECT_TRUE(GuildHallModel::roles(board).isEmpty());
  GuildBoard::Entry a;
  a.memberId = QStringLiteral("a");
  a.weekXp = -500;
  a.weekQuests = 3;
  GuildBoard::Entry b;
  b.memberId = QStringLiteral("b");
  b.weekXp = 100;
  b.streak = -4;
  board.board = {a, b};
  const auto roles = GuildHallModel::roles(board);
  EXPECT_EQ(roles.value(QStringLiteral("a")), GuildRole::artisan);
  EXPECT_EQ(roles.value(QStringLiteral("b")), GuildRole::champion);
}
