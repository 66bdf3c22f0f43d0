/*
 * Drives the sheet's model against a test bed with canned server answers, and reads back the text
 * and state it would show. Tests build a fixture that joins bed and model, optionally with a seed
 * board, then run the model's coroutines through finish() before they look at the results. The
 * bed's request log is the second thing checked: it proves when the model fetches, when it enlists
 * and when it must stay silent. Boards come either from parsed JSON or from small builders, so
 * that a case states just the figures it depends on.
 */
#include "social/worldboss/world_boss_sheet_model.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

#include "services/testing/world_boss_test_bed.h"
#include "services/worldboss/world_boss_error.h"

namespace {

using Layout = WorldBossSheetModel::Layout;
using Boss = WorldBossBoard::Boss;
using Member = WorldBossBoard::RosterMember;

WorldBossBoard boardOf(const QByteArray& json) { return fromJson<WorldBossBoard>(Json::parse(json)); }

// The defaults describe a boss still standing and without rage, so a case names just the figures
// it is about. The status is a free string, as the backend sends it, which lets a case declare the
// boss slain whatever its damage says.
Boss boss(qint64 hp, qint64 dealt, const char* status = "active", qint64 rage = 0) {
  Boss b;
  b.key = QStringLiteral("kraken");
  b.hp = hp;
  b.dealt = dealt;
  b.status = QString::fromLatin1(status);
  b.rage = rage;
  return b;
}

// Leaves both optional fields empty, so such a member brings neither avatar nor vocation; rows
// that need them are written out as aggregates instead.
Member member(const char* name, qint64 dealt, bool isYou = false) {
  return {QString::fromUtf8(name), std::nullopt, std::nullopt, dealt, isYou};
}

// The boss has to be there for the fight to show, and its figures play no part in the roster
// tests. An empty list still yields a banner that is present and named, which is not the same case
// as a board without a banner.
WorldBossBoard withRoster(QList<Member> roster) {
  WorldBossBoard board;
  board.boss = boss(5000, 1800);
  board.banner = WorldBossBoard::Banner{QStringLiteral("Bannière du Héron"), std::nullopt, std::move(roster)};
  return board;
}

// The bed is declared before the model because members are destroyed in reverse order: the model
// holds a reference to the bed's service and has to go first. The close callback captures this, so
// a Sheet must stay where it was built. Both answers are registered before the model exists, so
// that no call can come before its reply; a test that expects silence checks the log, not the
// answers.
struct Sheet {
  explicit Sheet(bool enlisted, std::optional<WorldBossBoard> seed = std::nullopt, QString language = "fr")
      : bed(enlisted) {
    bed.answer("GET", "/api/worldboss/board", 200, worldBossBoard());
    bed.answer("POST", "/api/worldboss/enlist", 200, R"({"apiKey": "wb_new", "raiderId": "r-1"})");
    model = std::make_unique<WorldBossSheetModel>(
        *bed.service, WorldBossSheetModel::Inputs{std::move(seed), {}, [this] { ++closes; }, language});
  }
  WorldBossTestBed bed;
  int closes = 0;
  std::unique_ptr<WorldBossSheetModel> model;
};

// Puts rank and name in one string, so that a single comparison covers order, ranks and which rows
// are visible.
QStringList names(const QList<WorldBossSheetModel::Row>& rows) {
  QStringList out;
  for (const auto& row : rows) out.append(QString::number(row.rank) + u' ' + row.member.tovikName);
  return out;
}

}  // namespace

// Three ways into the column. Without enlistment or seed the card shows and appearing sends
// nothing. A seed board opens the fight even for a player who is not enlisted, again without a
// request. An enlisted player waits on the loading card until the one fetch brings a board.
TEST(WorldBossSheetModel, TheColumnFollowsTheEnlistmentAndTheBoard) {
  {
    SCOPED_TRACE("not enlisted, no seed");
    Sheet sheet(false);
    finish(sheet.model->appear());
    EXPECT_EQ(sheet.model->layout(), Layout::enlisting);
    EXPECT_EQ(sheet.model->pseudo(), "Anne");
    EXPECT_EQ(sheet.model->title(), "Le Fléau");
    EXPECT_EQ(sheet.model->spriteName(), "world_boss_");
    EXPECT_EQ(sheet.model->fallbackEmoji(), QStringLiteral("☄️"));
    EXPECT_TRUE(sheet.bed.standin.log().isEmpty());
  }
  {
    SCOPED_TRACE("a seed board while not enlisted");
    Sheet sheet(false, boardOf(worldBossBoard()));
    finish(sheet.model->appear());
    EXPECT_EQ(sheet.model->layout(), Layout::fight);
    EXPECT_EQ(sheet.model->title(), "Le Kraken des Tickets");
    EXPECT_EQ(sheet.model->spriteName(), "world_boss_kraken");
    EXPECT_TRUE(sheet.bed.standin.log().isEmpty());
  }
  {
    SCOPED_TRACE("enlisted, no board yet");
    Sheet sheet(true, std::nullopt, "en");
    sheet.bed.character.setPayload(std::nullopt);
    // With no character payload, appearing must overwrite this text with an empty pseudo rather
    // than leave it in the field.
    sheet.model->setPseudo(QStringLiteral("stale"));
    EXPECT_EQ(sheet.model->layout(), Layout::loading);
    // The spy is connected before appear() so that the signal sent when the board arrives is
    // counted. The check is for at least one, since the number of notifications is not part of the
    // contract.
    QSignalSpy changed(sheet.model.get(), &WorldBossSheetModel::changed);
    finish(sheet.model->appear());
    EXPECT_EQ(sheet.model->pseudo(), "");
    EXPECT_EQ(sheet.bed.standin.log().size(), 1);
    EXPECT_EQ(sheet.model->layout(), Layout::fight);
    EXPECT_EQ(sheet.model->title(), "The Ticket Kraken");
    EXPECT_GE(changed.size(), 1);
    finish(sheet.model->appear());  // fresh: no second fetch
    EXPECT_EQ(sheet.bed.standin.log().size(), 1);
  }
}

// The figure is what is left over the total, while the fraction is the share dealt, held within 0
// and 1: 1800 of 5000 gives "3200/5000" and 0.36. Once slain, the figure turns to the full total
// on both sides, but the fraction still follows the damage, hence 0.36 for a boss the status alone
// declares slain. Zero hit points must not divide. The last case would overflow a plain
// subtraction; it saturates at the largest qint64 instead.
TEST(WorldBossSheetModel, TheHitPointsShowWhatIsLeftUntilTheBossIsSlain) {
  const struct {
    const char* name;
    Boss boss;
    const char* title;
    const char* figure;
    double fraction;
    bool slain;
  } cases[] = {
      {"standing", boss(5000, 1800), "Points de vie du monde", "3200/5000", 0.36, false},
      {"dealt reaches hp", boss(5000, 5000), "Fléau terrassé", "5000/5000", 1.0, true},
      {"dealt beyond hp", boss(5000, 7200), "Fléau terrassé", "5000/5000", 1.0, true},
      {"slain by the backend", boss(5000, 1800, "slain"), "Fléau terrassé", "5000/5000", 0.36, true},
      {"no hit points", boss(0, 0), "Fléau terrassé", "0/0", 0.0, true},
      {"a negative dealt", boss(5000, -300), "Points de vie du monde", "5300/5000", 0.0, false},
      {"absurd figures", boss(std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()),
       "Points de vie du monde", "9223372036854775807/9223372036854775807", 0.0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WorldBossSheetModel::HitPoints hp = WorldBossSheetModel::hitPoints(c.boss);
    EXPECT_EQ(hp.title, QString::fromUtf8(c.title));
    EXPECT_EQ(hp.figure, QString::fromUtf8(c.figure));
    EXPECT_DOUBLE_EQ(hp.fraction, c.fraction);
    EXPECT_EQ(hp.slain, c.slain);
  }
  // A boss with one hit point and no damage is enough here, as the line of heroes depends on the
  // enlisted count alone.
  Boss six = boss(1, 0);
  six.enlisted = 6;
  EXPECT_EQ(WorldBossSheetModel::hitPoints(six).heroes, "6 héros au front");
}

// Segments count the thresholds reached, so 74 lights two and 75 lights three and turns hot.
// Values out of range are bounded for the segments, to four at 140 and none at -5, yet the figure
// prints the number as received.
TEST(WorldBossSheetModel, RageLightsOneSegmentPerQuarterAndTurnsEmberAt75) {
  const struct {
    qint64 rage;
    int lit;
    bool hot;
  } cases[] = {{0, 0, false}, {24, 0, false}, {25, 1, false}, {74, 2, false},
               {75, 3, true}, {100, 4, true}, {140, 4, true}, {-5, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rage);
    const WorldBossSheetModel::Rage rage = WorldBossSheetModel::rage(boss(1, 0, "active", c.rage));
    EXPECT_EQ(rage.litSegments, c.lit);
    EXPECT_EQ(rage.hot, c.hot);
    EXPECT_EQ(rage.figure, QString::number(c.rage) + QStringLiteral(" %"));
  }
  EXPECT_EQ(WorldBossSheetModel::rage(boss(1, 0, "active", 50)).accessibility, "Rage du Fléau\u00A0: 50 sur 100");
}

// "Tes dégâts du jour" is the day's damage as the service knows it: the
// roster of a seed board ranks the banner by the week's damage.
TEST(WorldBossSheetModel, TodaysDamageComesFromTheServiceWhateverTheRoster) {
  // The roster says 340 for the player while the service's stored figure is 120. Reading the
  // damage from the roster would pass unnoticed if the two were equal, so keep them different.
  Sheet seeded(true, withRoster({member("Lune", 900), member("Anne", 340, true)}));
  seeded.bed.preferences.set("worldboss.dealtDay", "2025-03-04");
  seeded.bed.preferences.set("worldboss.dealtToday", 120);
  EXPECT_EQ(seeded.model->myDamageText(), "120 points portés au Fléau");

  Sheet fetched(true);
  fetched.bed.preferences.set("worldboss.dealtDay", "2025-03-04");
  fetched.bed.preferences.set("worldboss.dealtToday", 495);
  finish(fetched.model->appear());
  EXPECT_EQ(fetched.model->myDealtToday(), 495);
}

// Anne and Orme both have 495; Anne comes first in the list and so takes rank 3 and Orme rank 4.
// Folding filters after ranking, which is why Anne's lone row still says 3 and not 1.
TEST(WorldBossSheetModel, TheRosterIsRankedByDamageAndFoldsToThePlayersLine) {
  Sheet sheet(false, withRoster({member("Sel", 120), member("Lune", 980), member("Anne", 495, true),
                                 member("Brise", 720), member("Orme", 495)}));
  EXPECT_EQ(sheet.model->bannerTitle(), "Bannière du Héron");
  EXPECT_TRUE(sheet.model->bannerHeaderEnabled());
  // Equal damages keep the server's order and take consecutive ranks.
  EXPECT_EQ(names(sheet.model->visibleRows()),
            (QStringList{"1 Lune", "2 Brise", "3 Anne", "4 Orme", "5 Sel"}));
  EXPECT_EQ(sheet.model->rosterToggleLabel(), "Replier le classement de la Bannière");
  sheet.model->toggleRoster();
  EXPECT_EQ(names(sheet.model->visibleRows()), QStringList{"3 Anne"});
  EXPECT_EQ(sheet.model->rosterToggleLabel(), "Déplier le classement de la Bannière");
  EXPECT_EQ(sheet.model->visibleRows().at(0).accessibility, "3. Anne, 495 dégâts");

  // No member is marked as the player, so folding leaves no row at all, although the roster itself
  // is not empty.
  Sheet nobody(false, withRoster({member("Lune", 980), member("Brise", 720)}));
  nobody.model->toggleRoster();
  EXPECT_TRUE(nobody.model->visibleRows().isEmpty());  // the header alone

  // Without banner, or with an empty one: the default title, a disabled header.
  for (const WorldBossBoard& board : {boardOf(R"({"boss": {"key": "k"}})"), withRoster({})}) {
    // Toggling an empty roster must do nothing: the flag stays expanded, so that members arriving
    // later are not hidden by a click on a disabled header.
    Sheet empty(false, board);
    EXPECT_FALSE(empty.model->bannerHeaderEnabled());
    EXPECT_TRUE(empty.model->visibleRows().isEmpty());
    empty.model->toggleRoster();
    EXPECT_TRUE(empty.model->rosterExpanded());
  }
  // The default title replaces a missing banner only; a banner with no members keeps its own name.
  EXPECT_EQ(Sheet(false, boardOf(R"({"boss": {"key": "k"}})")).model->bannerTitle(), "Ta Bannière");
  EXPECT_EQ(Sheet(false, withRoster({})).model->bannerTitle(), "Bannière du Héron");
}

// The member's own avatar wins over its vocation, and one that is present but empty is passed on
// as an empty name, not treated as missing. Without an avatar, a known vocation gives a name built
// from the mode and the vocation, here the default heroicPapa and "funambule". An unknown vocation
// has no asset, so the emoji shows, but its text still appears with each word capitalised. An
// empty vocation gives no line.
TEST(WorldBossSheetModel, ARowShowsItsAvatarVocationAndDamage) {
  const struct {
    const char* name;
    Member member;
    std::optional<QString> asset;
    std::optional<QString> vocation;
  } cases[] = {
      {"an avatar", {"Lune", "tovik_comic_bourrin", "gardien", 980, false}, "tovik_comic_bourrin", "Gardien"},
      {"an empty avatar", {"Lune", "", std::nullopt, 1, false}, "", std::nullopt},
      {"a known vocation",
       {"Brise", std::nullopt, "funambule", 2, false},
       "tovik_heroicPapa_funambule",
       "Funambule"},
      {"an unknown vocation",
       {"Sel", std::nullopt, "jongleur de feu", 3, false},
       std::nullopt,
       "Jongleur De Feu"},
      {"an empty vocation", {"Orme", std::nullopt, "", 4, false}, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sheet sheet(false, withRoster({c.member}));
    const WorldBossSheetModel::Row row = sheet.model->visibleRows().at(0);
    EXPECT_EQ(row.assetName, c.asset);
    EXPECT_EQ(row.vocationLine, c.vocation);
    EXPECT_EQ(row.damage, QString::number(c.member.dealt) + QStringLiteral(" dégâts"));
  }
}

// Both sheets get the same board, so a difference between their lines can only come from the
// language.
TEST(WorldBossSheetModel, TheChronicleReadsInTheLanguageInEffect) {
  Sheet french(false, boardOf(worldBossBoard()));
  Sheet english(false, boardOf(worldBossBoard()), "en");
  ASSERT_EQ(french.model->chronicle().size(), 2);
  EXPECT_NE(french.model->chronicle(), english.model->chronicle());
  EXPECT_TRUE(Sheet(false, boardOf(R"({"boss": {"key": "k"}})")).model->chronicle().isEmpty());
}

// Blanks and tabs are stripped before counting, but a line break is not: "a\n" counts as two
// characters and opens the button, while "\ta\t" counts as one.
TEST(WorldBossSheetModel, ThePseudoButtonWaitsForTwoCharactersAndOneAttemptAtATime) {
  const struct {
    const char* pseudo;
    bool enabled;
  } cases[] = {{"    ", false}, {"  a  ", false}, {"\ta\t", false},
               {"ab", true},    {"a\n", true},    {" ab ", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pseudo);
    Sheet sheet(false);
    sheet.model->setPseudo(QString::fromUtf8(c.pseudo));
    EXPECT_EQ(sheet.model->canEnlist(), c.enabled);
  }

  // A letter and a line break pass the button; the service refuses it.
  Sheet sheet(false);
  sheet.model->setPseudo(QStringLiteral("a\n"));
  finish(sheet.model->enlist());
  EXPECT_EQ(sheet.model->errorMessage(), QStringLiteral("Choisis un pseudo d'au moins 2 caractères."));
  EXPECT_FALSE(sheet.model->enlisting());
  EXPECT_EQ(sheet.model->layout(), Layout::enlisting);
  EXPECT_TRUE(sheet.bed.standin.log().isEmpty());

  // The next press clears the error at once, and a second press meanwhile does nothing.
  sheet.model->setPseudo(QStringLiteral("Anne"));
  // A QCoro task starts running when it is called, not when it is awaited, so the flag and the
  // cleared error can be checked while the first attempt is still pending. The second call must
  // return without sending anything; otherwise the log below would hold more than two requests.
  QCoro::Task<> first = sheet.model->enlist();
  EXPECT_TRUE(sheet.model->enlisting());
  EXPECT_FALSE(sheet.model->errorMessage());
  EXPECT_FALSE(sheet.model->canEnlist());
  finish(sheet.model->enlist());
  finish(std::move(first));
  EXPECT_FALSE(sheet.model->enlisting());
  EXPECT_FALSE(sheet.model->errorMessage());
  EXPECT_EQ(sheet.bed.standin.log().size(), 2);  // one enlisting, then its board
  EXPECT_EQ(sheet.model->layout(), Layout::fight);
  EXPECT_EQ(sheet.model->pseudo(), "Anne");
}

TEST(WorldBossSheetModel, ClosingCallsTheActionOnce) {
  Sheet sheet(false);
  sheet.model->close();
  EXPECT_EQ(sheet.closes, 1);
}

// A keychain that is out of reach does not fail the enlistment: the fight opens with the key held
// in memory, and only the status line tells the player. No line shows before there is a key to
// keep.
TEST(WorldBossSheetModel, AKeyTheSecretStoreRefusedIsSaidOnTheSheet) {
  Sheet sheet(false);
  EXPECT_FALSE(sheet.model->storeStatus());
  sheet.bed.keychain.setAvailable(false);
  sheet.model->setPseudo(QStringLiteral("Anne"));
  finish(sheet.model->enlist());
  EXPECT_EQ(sheet.model->layout(), Layout::fight);
  EXPECT_EQ(sheet.model->storeStatus(),
            QStringLiteral("Trousseau indisponible\u00A0: clé du Fléau gardée jusqu'à la fermeture de Kelvara."));
}

// Same pseudo on both sides, so the backend alone decides whether the button opens. Pressing
// anyway leaves no error message, because the card's own line already gives the reason.
TEST(WorldBossSheetModel, WithoutABackendTheCardIsShutAndSaysWhy) {
  Sheet configured(false);
  configured.model->setPseudo(QStringLiteral("Anne"));
  EXPECT_TRUE(configured.model->canEnlist());
  EXPECT_FALSE(configured.model->noBackendLine());

  WorldBossTestBed bed;
  // The root is overridden before make(), and the model takes its reference to the service only
  // afterwards; a model built earlier would not be bound to the service under test.
  bed.rootOverride = QString();
  bed.make();
  WorldBossSheetModel model(*bed.service, {});
  model.setPseudo(QStringLiteral("Anne"));
  EXPECT_EQ(model.layout(), Layout::enlisting);
  EXPECT_FALSE(model.canEnlist());
  EXPECT_EQ(model.noBackendLine(), QStringLiteral("Nécessite un serveur Kelvara — voir le README"));
  finish(model.enlist());
  EXPECT_FALSE(model.enlisting());
  EXPECT_FALSE(model.errorMessage());
  EXPECT_TRUE(bed.standin.log().isEmpty());
}

TEST(WorldBossSheetModel, TheVigilLineStandsInTheFightWhenTheHostOpensTheVigil) {
  int opened = 0;
  WorldBossTestBed bed(true);
  WorldBossSheetModel::Inputs inputs;
  inputs.seedBoard = withRoster({});
  inputs.onOpenVigil = [&] { ++opened; };
  // The inputs are passed by value, so the model has its own copy and emptying the callback
  // further down does not change this one.
  WorldBossSheetModel fight(*bed.service, inputs);
  EXPECT_TRUE(fight.showsVigilLine());
  fight.openVigil();
  EXPECT_EQ(opened, 1);

  inputs.onOpenVigil = {};
  EXPECT_FALSE(WorldBossSheetModel(*bed.service, inputs).showsVigilLine());
  // A callback alone is not enough: this player is neither enlisted nor given a seed board, so the
  // column is the enlisting card and the vigil line stays hidden.
  WorldBossTestBed outside;
  WorldBossSheetModel::Inputs enlisting;
  enlisting.onOpenVigil = [&] { ++opened; };
  EXPECT_FALSE(WorldBossSheetModel(*outside.service, enlisting).showsVigilLine());
}

// A missing signup secret, unlike a missing backend, does not shut the card. The button stays
// open, the attempt fails before any request goes out, and the reason arrives as an error message.
TEST(WorldBossSheetModel, AServerWithoutItsSignupSecretSaysSoAndSendsNothing) {
  WorldBossTestBed bed;
  bed.signup.clear();
  bed.make();
  WorldBossSheetModel model(*bed.service, {});
  model.setPseudo(QStringLiteral("Anne"));
  EXPECT_TRUE(model.canEnlist());
  EXPECT_FALSE(model.noBackendLine());
  finish(model.enlist());
  EXPECT_EQ(model.errorMessage(),
            QStringLiteral("Le secret d'inscription du serveur Kelvara n'est pas réglé — voir le README"));
  EXPECT_FALSE(bed.service->isEnlisted());
  EXPECT_TRUE(bed.standin.log().isEmpty());

  // A server gone between the click and the call says what the settings say.
  EXPECT_EQ(WorldBossSheetModel::enlistFailure(WorldBossError(WorldBossErr::notConfigured)),
            QStringLiteral("Nécessite un serveur Kelvara — voir le README"));
  // Failures other than a server that is not configured keep their own text.
  EXPECT_EQ(WorldBossSheetModel::enlistFailure(WorldBossError(WorldBossErr::rateLimited)),
            QStringLiteral("Trop de tentatives — réessaie dans une heure."));
}
