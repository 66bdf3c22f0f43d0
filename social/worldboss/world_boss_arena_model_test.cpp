/*
 * Exercises WorldBossArenaModel without painting anything. The tests build an Arena, whose bed
 * holds the services, a settable clock and canned HTTP answers, and whose model reads those
 * services. State reaches the model by two roads: a seed passed in its inputs, or an answer queued
 * on the bed and then fetched or restored by a service. An answer has to be queued before the call
 * that needs it. The tests then read the model's layers, labels, markers and popover flags, or the
 * log of requests sent. Placement and bar arithmetic need no arena and are called directly.
 */
#include "social/worldboss/world_boss_arena_model.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <limits>

#include "rules/core/loc.h"
#include "services/testing/vigil_test_bed.h"

namespace {

using Marker = WorldBossArenaModel::Marker;
using Layers = WorldBossArenaModel::Layers;
namespace ArenaPlace = WorldBossArenaPlacement;

// A board with a boss and no banner data. The points left are hp less dealt, so bossBoard(1000,
// 250) leaves 750, and the status is passed through as written because its case matters to the
// tests.
WorldBossBoard bossBoard(qint64 hp, qint64 dealt, const char* status = "active") {
  WorldBossBoard board;
  board.boss.key = QStringLiteral("kraken");
  board.boss.emoji = QStringLiteral("🐙");
  board.boss.nameFR = QStringLiteral("Le Kraken des Tickets");
  board.boss.nameEN = QStringLiteral("The Ticket Kraken");
  board.boss.hp = hp;
  board.boss.dealt = dealt;
  board.boss.status = QString::fromLatin1(status);
  return board;
}

WorldBossBoard standinBoard() { return fromJson<WorldBossBoard>(Json::parse(worldBossBoard())); }

// The bed is declared before the model, so it is built first and destroyed last: the model is
// handed its services by reference and must not outlive them.
struct Arena {
  explicit Arena(bool enlisted = true, WorldBossArenaModel::Inputs inputs = {}) : bed(enlisted) {
    model = std::make_unique<WorldBossArenaModel>(*bed.worldBoss, *bed.vigil, std::move(inputs));
  }
  // Today's damage as this machine knows it.
  void dealtToday(qint64 dealt) {
    // The count is stored beside the day it belongs to, so both preferences are written together.
    bed.preferences.set(QString::fromLatin1(WorldBossService::kDealtDayKey), QStringLiteral("2025-03-04"));
    bed.preferences.set(QString::fromLatin1(WorldBossService::kDealtTodayKey), dealt);
  }
  VigilTestBed bed;
  std::unique_ptr<WorldBossArenaModel> model;
};

}  // namespace

// The boss, with the contribution and ranking markers, stands while hp less dealt is above zero
// and the status is not exactly "slain". At 1000 points, 999 dealt still leaves it standing and
// 1000 brings it down.
TEST(WorldBossArenaModel, TheLayersFollowTheBoardAndTheBossStandsOnlyWithPointsLeft) {
  // The last two cases need this limit: kMax - 1 less -5, and kMax less the lowest qint64, both
  // exceed what a qint64 holds. A plain subtraction would overflow, and a negative result would
  // hide a living boss.
  constexpr qint64 kMax = std::numeric_limits<qint64>::max();
  const Layers none{true, true, false, false, false, true, true};
  const Layers all{true, true, true, true, true, true, true};
  const Layers down{true, true, false, false, false, false, true};
  // Without a board and with the boss down, the expected flags differ in the sixth alone: true
  // when there is no board, false once the boss is known to be down.
  const struct {
    const char* name;
    std::optional<WorldBossBoard> seed;
    Layers layers;
  } cases[] = {
      {"no board", std::nullopt, none},
      {"alive", bossBoard(1000, 250), all},
      {"slain with points left", bossBoard(1000, 250, "slain"), down},
      {"no points left", bossBoard(1000, 1000), down},
      {"more dealt than points", bossBoard(1000, 1200), down},
      {"another case of slain", bossBoard(1000, 250, "Slain"), all},
      {"one point left", bossBoard(1000, 999), all},
      {"near the limit, negative dealt", bossBoard(kMax - 1, -5), all},
      {"the lowest dealt", bossBoard(kMax, std::numeric_limits<qint64>::min()), all},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Nobody is enlisted here, so the layers expected rest on the board and not on the user's
    // state.
    Arena arena(false, {c.seed});
    EXPECT_EQ(arena.model->layers(), c.layers);
    EXPECT_EQ(arena.model->bossMarker().has_value(), c.layers.boss);
    // The contribution and ranking markers come and go with the boss, while the banner's has a
    // flag of its own.
    for (const Marker marker : {Marker::contribution, Marker::ranking, Marker::banner})
      EXPECT_EQ(arena.model->shows(marker), marker == Marker::banner ? c.layers.banner : c.layers.boss);
  }
}

// The seed wins even when the service has fetched a board, so a later answer does not replace what
// the arena shows.
TEST(WorldBossArenaModel, ASeedBoardIsShownOverTheServicesOwn) {
  Arena arena(true, {bossBoard(1000, 250)});
  arena.bed.answer("GET", "/api/worldboss/board", 200, worldBossBoard());
  finish(arena.bed.worldBoss->fetchBoard());
  // Proves that the service holds a board of its own. Without one, the comparison below would pass
  // even if the seed had no precedence.
  ASSERT_TRUE(arena.bed.worldBoss->latestBoard());
  EXPECT_EQ(arena.model->board(), bossBoard(1000, 250));
}

TEST(WorldBossArenaModel, CentresKeepTheirFractionsWhileTheArtFollowsTheSmallerScale) {
  // The second size is wider only, so its height keeps the scale at 1. In the third the width is
  // halved (0.5) but the height shrinks further (418 / 941, about 0.444), and the smaller ratio
  // sets the art.
  const struct {
    QSizeF size;
    double s;
  } cases[] = {{{1672, 941}, 1.0}, {{1882, 941}, 1.0}, {{836, 418}, 418.0 / 941}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size.width());
    const ArenaPlace::Placement at = ArenaPlace::place(c.size);
    // Brings a point back to fractions of the arena. QPointF compares approximately, so the
    // rounding of this division does not fail the checks.
    const auto fraction = [&](QPointF p) { return QPointF(p.x() / c.size.width(), p.y() / c.size.height()); };
    EXPECT_DOUBLE_EQ(at.scale, c.s);
    EXPECT_EQ(fraction(at.boss), QPointF(836.0 / 1672, 475.0 / 941));
    EXPECT_EQ(fraction(at.contribution), QPointF(1365.0 / 1672, 690.0 / 941));
    EXPECT_EQ(fraction(at.ranking), QPointF(1365.0 / 1672, 430.0 / 941));
    EXPECT_EQ(fraction(at.banner), QPointF(350.0 / 1672, 315.0 / 941));
    EXPECT_EQ(fraction(at.vigil), QPointF(470.0 / 1672, 560.0 / 941));
    EXPECT_DOUBLE_EQ(at.bossSprite, 178 * c.s);
    EXPECT_DOUBLE_EQ(at.healthBarWidth, 226 * c.s);
    EXPECT_DOUBLE_EQ(at.markerIcon, 106 * c.s);
    for (const Marker marker : {Marker::contribution, Marker::ranking, Marker::banner}) {
      const QRectF icon = WorldBossArenaModel::iconFrame(marker, c.size);
      EXPECT_DOUBLE_EQ(icon.width(), 106 * c.s);
      // The label's lift scales with the art, not with the height: at 836 × 418 it is 78 × 0.444,
      // about 34.6 points above the icon's centre.
      EXPECT_EQ(WorldBossArenaModel::hoverLabelCentre(marker, c.size), icon.center() - QPointF(0, 78 * c.s));
    }
  }
  // At the map's own size both axes have ratio 1, so the map units come out unchanged.
  const ArenaPlace::Placement map = ArenaPlace::place({1672, 941});
  EXPECT_EQ(map.boss, QPointF(836, 475));
  EXPECT_EQ(map.contribution, QPointF(1365, 690));
  EXPECT_EQ(map.ranking, QPointF(1365, 430));
  EXPECT_EQ(map.banner, QPointF(350, 315));
  EXPECT_EQ(map.vigil, QPointF(470, 560));
  // The boss's stack is centred on its point, 5 points between its pieces.
  const ArenaPlace::BossStack stack = ArenaPlace::bossStack(map.boss, 178, {120, 26}, 226);
  // The bar, 226 across, is the widest piece and the sprite the tallest, yet the box around all
  // three must still centre on the boss's point.
  EXPECT_EQ(stack.bounds().center(), QPointF(836, 475));
  EXPECT_DOUBLE_EQ(stack.pill.top() - stack.sprite.bottom(), 5);
  EXPECT_DOUBLE_EQ(stack.bar.top() - stack.pill.bottom(), 5);
  EXPECT_EQ(stack.bar.size(), QSizeF(226, 20));
}

TEST(WorldBossArenaModel, TheBossMarkerShowsThePointsLeftAndAFillOfAtLeastEightPoints) {
  // With a bar of 226, 750 points of 1000 fill 169.5. One point of 1000 would fill 0.226, which is
  // raised to 8 so that a living boss shows some red.
  const double w = 226;
  // Odd boards keep their figures: 0 hp with -40 dealt reads 40 / 0 and gets the least fill, with
  // no division by zero showing. The largest hp with -1 dealt would overflow, so the points left
  // stop at the qint64 limit and the bar is full.
  const struct {
    qint64 hp, dealt;
    const char* points;
    const char* bar;
    double fill;
  } cases[] = {
      {1000, 250, "750 PV", "750 / 1000 PV", 0.75 * w},
      {1000, 999, "1 PV", "1 / 1000 PV", 8},
      {0, -40, "40 PV", "40 / 0 PV", 8},
      {std::numeric_limits<qint64>::max(), -1, "9223372036854775807 PV",
       "9223372036854775807 / 9223372036854775807 PV", w},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bar);
    const auto boss = WorldBossArenaModel::bossMarker(bossBoard(c.hp, c.dealt).boss, "fr");
    EXPECT_EQ(boss.points, c.points);
    EXPECT_EQ(boss.barLabel, c.bar);
    EXPECT_DOUBLE_EQ(WorldBossArenaModel::fillWidth(boss.fraction, w), c.fill);
    EXPECT_EQ(boss.assetName, "world_boss_kraken");
  }
  // Seven separators cut the bar into eighths, shifted by 3: for 226 the first stands at 31.25 and
  // the last at 200.75.
  for (int i = 1; i <= 7; ++i) EXPECT_DOUBLE_EQ(WorldBossArenaModel::separatorX(i, w), 3 + w * i / 8);
}

TEST(WorldBossArenaModel, TheBossIsNamedInTheLanguageInEffect) {
  const struct {
    const char* language;
    const char* name;
  } cases[] = {{"en", "The Ticket Kraken"}, {"fr", "Le Kraken des Tickets"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    // The fifth input is the language. The seed room and the two inputs after it are left empty.
    Arena arena(false, {bossBoard(1000, 250), std::nullopt, {}, {}, QString::fromLatin1(c.language)});
    const auto boss = arena.model->bossMarker();
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->name, c.name);
    // The language input picks the boss's name alone. The words after it follow the app's
    // language, hence French words behind an English name here, and "HP left" below once the scope
    // changes the app's language.
    EXPECT_EQ(boss->accessibility, QString::fromUtf8(c.name) + ", 750 PV restants");
  }
  // Without one given, the language the app shows now (the desktop's, when
  // the user chose to follow it).
  Loc::LanguageScope english(QStringLiteral("en"));
  Arena arena(false, {bossBoard(1000, 250)});
  EXPECT_EQ(arena.model->bossMarker()->name, "The Ticket Kraken");
  EXPECT_EQ(arena.model->bossMarker()->accessibility, "The Ticket Kraken, 750 HP left");
}

// The marker's "aujourd'hui" is the day's damage as the service knows it,
// whatever the banner's roster, which ranks the week, says of the user.
TEST(WorldBossArenaModel, TodaysDamageIsTheServicesCountOfTodayWhateverTheRoster) {
  // With the mark cleared on every member, no roster line can be taken for the user's, yet the
  // count must still show.
  WorldBossBoard noYou = standinBoard();
  for (auto& member : noYou.banner->roster) member.isYou = false;
  WorldBossBoard noBanner = standinBoard();
  noBanner.banner.reset();
  // The second case tells the two figures apart: the roster gives the user 495, but with nothing
  // stored for today the label reads 0.
  const struct {
    const char* name;
    WorldBossBoard board;
    std::optional<qint64> local;
    const char* figure;
  } cases[] = {
      {"the user third in the roster with 495", standinBoard(), 777, "777 PV aujourd'hui"},
      {"the roster's 495, nothing pushed today", standinBoard(), std::nullopt, "0 PV aujourd'hui"},
      {"nobody is the user", noYou, 12000, "12000 PV aujourd'hui"},
      {"no banner", noBanner, 31, "31 PV aujourd'hui"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Arena arena(true, {c.board});
    // Stored after the model is built, so the label has to read the count when it is asked for.
    if (c.local) arena.dealtToday(*c.local);
    const WorldBossArenaModel::HoverLabel label = arena.model->hoverLabel(Marker::contribution);
    EXPECT_EQ(label.title, "Tes dégâts");
    EXPECT_EQ(label.figure, QString::fromUtf8(c.figure));
  }
}

// The ranking needs both an enlistment and a board. When either is missing, the same click opens
// the banner's own panel instead.
TEST(WorldBossArenaModel, TheBannerOpensTheRankingOnceEnlistedWithABoardElseItsPanel) {
  const struct {
    const char* name;
    bool enlisted;
    bool board;
    bool ranking;
  } cases[] = {
      {"enlisted with a board", true, true, true},
      {"enlisted, no board yet", true, false, false},
      {"not enlisted", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Arena arena(c.enlisted, {c.board ? std::optional(bossBoard(1000, 250)) : std::nullopt});
    arena.model->click(Marker::banner);
    EXPECT_EQ(arena.model->showRanking(), c.ranking);
    // One click opens one of the two and leaves the other closed.
    EXPECT_EQ(arena.model->showBanner(), !c.ranking);
    EXPECT_FALSE(arena.model->showContribution());
  }
  // The other two markers each open their own popover, and opening the second does not close the
  // first.
  Arena arena(true, {bossBoard(1000, 250)});
  arena.model->click(Marker::contribution);
  arena.model->click(Marker::ranking);
  EXPECT_TRUE(arena.model->showContribution());
  EXPECT_TRUE(arena.model->showRanking());
  EXPECT_FALSE(arena.model->showBanner());
}

TEST(WorldBossArenaModel, TheBannersLabelReadsTheEnlistmentEachTime) {
  // One model serves both halves of the test, so a title remembered from before the enlistment
  // would be caught.
  Arena arena(false);
  EXPECT_EQ(arena.model->hoverLabel(Marker::banner).title, "Hisser sa bannière");
  EXPECT_EQ(arena.model->hoverLabel(Marker::ranking).title, "Classement du Fléau");
  arena.bed.answer("POST", "/api/worldboss/enlist", 200, R"({"apiKey": "wb_new", "raiderId": "r-1"})");
  finish(arena.bed.worldBoss->enlist(QStringLiteral("Anne")));
  EXPECT_EQ(arena.model->hoverLabel(Marker::banner).title, "Ta bannière");
}

TEST(WorldBossArenaModel, ACryShowsFourAndAHalfSecondsAndASeedRoomsCryWhateverItsAge) {
  // Cries are matched to candles by name, so the name is all this candle needs.
  VigilRoom::Candle lune;
  lune.tovikName = QStringLiteral("Lune");
  {
    Arena arena;
    arena.bed.clock.setNow(VigilTestBed::utc(11, 5));
    // The room is read once without a cry, then again with one, so the cry is new to the service
    // at the refresh.
    arena.bed.room("burning");
    finish(arena.bed.vigil->restoreActiveSession());
    arena.bed.room("burning", R"(, "cries": [{"tovikName": "Lune", "key": "tenez-bon", "at": 1741086300}])");
    finish(arena.bed.vigil->refreshRoom());
    ASSERT_EQ(arena.bed.vigil->cryToasts().size(), 1);
    // The cry's 4.5 seconds are measured from this moment.
    const QDateTime received = arena.bed.clock.now();
    // The end is inclusive: at 4500 ms the cry still shows, at 4600 ms it is gone. Its text is
    // looked up in the language in effect at each call, and a regional tag such as en-GB gets the
    // English text.
    const struct {
      int afterMs;
      const char* language;
      std::optional<QString> text;
    } cases[] = {{4500, "fr", QStringLiteral("Tenez bon\u00A0!")},
                 {4500, "en-GB", QStringLiteral("Hold fast!")},
                 {4600, "fr", std::nullopt}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.afterMs);
      Loc::LanguageScope scope(QString::fromLatin1(c.language));
      const auto toast = arena.model->mapToast(lune, received.addMSecs(c.afterMs));
      EXPECT_EQ(toast ? std::optional(toast->text) : std::nullopt, c.text);
    }
  }
  // These stamps are far older than 4.5 seconds at 23:00, yet a seed's cry still shows. Of Lune's
  // two, the one listed first wins over "belle-flamme", and Brise's is passed over.
  VigilRoom seed;
  seed.cries = {{QStringLiteral("Brise"), QStringLiteral("pour-le-royaume"), 1},
                {QStringLiteral("Lune"), QStringLiteral("tenez-bon"), 2},
                {QStringLiteral("Lune"), QStringLiteral("belle-flamme"), 3}};
  Arena arena(true, {std::nullopt, seed});
  const auto toast = arena.model->mapToast(lune, VigilTestBed::utc(23, 0));
  ASSERT_TRUE(toast);
  EXPECT_EQ(toast->text, "Tenez bon\u00A0!");
  EXPECT_EQ(toast->emoji, "\U0001F525");
  // The first arena was given its own copy of the seed, so the changed list needs a second one. A
  // key that names no known cry gives no toast rather than an empty one.
  seed.cries = {{QStringLiteral("Lune"), QStringLiteral("pas-un-cri"), 1}};
  Arena unknown(true, {std::nullopt, seed});
  EXPECT_FALSE(unknown.model->mapToast(lune, VigilTestBed::utc(23, 0)));
}

// A board fetched 200 seconds ago is kept and one of 300 seconds is asked for again. A seed board
// or a seed room stands in for its request, so with both nothing is sent.
TEST(WorldBossArenaModel, ShowingRefreshesAStaleBoardThenRestoresTheVigil) {
  const struct {
    const char* name;
    int fetchedSecondsAgo;  // -1: never
    bool seedBoard;
    bool seedRoom;
    QStringList requests;
  } cases[] = {
      {"fetched 200 s ago", 200, false, false, {"GET /api/vigil/room"}},
      {"fetched 300 s ago", 300, false, false, {"GET /api/worldboss/board", "GET /api/vigil/room"}},
      {"never fetched", -1, false, false, {"GET /api/worldboss/board", "GET /api/vigil/room"}},
      {"seed board", -1, true, false, {"GET /api/vigil/room"}},
      {"seed board and seed room", -1, true, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Arena arena(true, {c.seedBoard ? std::optional(bossBoard(1000, 250)) : std::nullopt,
                       c.seedRoom ? std::optional(VigilRoom{}) : std::nullopt});
    arena.bed.answer("GET", "/api/worldboss/board", 200, worldBossBoard());
    arena.bed.room("lobby");
    if (c.fetchedSecondsAgo >= 0) {
      finish(arena.bed.worldBoss->fetchBoard());
      arena.bed.clock.advance(std::chrono::seconds(c.fetchedSecondsAgo));
      // Forgets the fetch that set the board's age, leaving only what showing the arena sends.
      arena.bed.standin.clearLog();
    }
    QSignalSpy ended(arena.model.get(), &WorldBossArenaModel::appearEnded);
    arena.model->setShown(true);
    // With nothing to send, the signal may come during setShown() itself. Waiting for a second one
    // would then time out, so the count is looked at first.
    ASSERT_TRUE(ended.count() == 1 || ended.wait(5000));
    arena.bed.settle();
    EXPECT_EQ(arena.bed.paths(), c.requests);
  }
}

// The fetch under way is not called back, and appearEnded still comes, but the room is not asked
// for once the arena is hidden.
TEST(WorldBossArenaModel, HidingWhileTheBoardIsFetchedDropsTheVigilsRestore) {
  Arena arena;
  arena.bed.answer("GET", "/api/worldboss/board", 200, worldBossBoard());
  arena.bed.room("lobby");
  QSignalSpy ended(arena.model.get(), &WorldBossArenaModel::appearEnded);
  arena.model->setShown(true);
  // Hidden before the event loop has run, so the board's answer cannot have been handled yet.
  arena.model->setShown(false);
  ASSERT_TRUE(ended.wait(5000));
  arena.bed.settle();
  EXPECT_EQ(arena.bed.paths(), QStringList{"GET /api/worldboss/board"});
}

TEST(WorldBossArenaModel, TheVigilMarkerShowsTheRoomsCandlesTheUsersFigureAndTheFire) {
  // The width ratio is 2 and the height ratio 3: the fire stands at (940, 1680), while art and
  // offsets are doubled.
  const QSizeF size(1672 * 2, 941 * 3);  // s = 2
  const QPointF centre = ArenaPlace::point(ArenaPlace::kVigilPoint, size);
  const auto roomOf = [](const char* phase, QStringList names, qint64 fire = 2) {
    VigilRoom room;
    room.phase = QString::fromLatin1(phase);
    room.fireLevel = fire;
    for (const QString& name : names) {
      VigilRoom::Candle candle;
      candle.tovikName = name;
      room.roster.append(candle);
    }
    return room;
  };
  const QString next = QStringLiteral("Prochaine veillée · clique pour voir le rassemblement");
  const QStringList five{"A", "B", "C", "D", "E"};
  // At most four candles are drawn, but the whole roster is searched for the user: as the fifth
  // member, E has no candle and still loses the figure beside the fire. Names match by case, so
  // ANNE is not Anne, while an é in one character or in two counts as the same. Without a room the
  // fire burns at level 1.
  const struct {
    const char* name;
    std::optional<VigilRoom> service;  // restored through the stand-in
    std::optional<VigilRoom> seed;
    std::optional<QString> record;
    qsizetype candles;
    bool figure;
    qint64 fire;
    QString label;
  } cases[] = {
      {"no room, a record", std::nullopt, std::nullopt, QStringLiteral("Anne"), 0, true, 1, next},
      {"resolved", roomOf("resolved", {}), std::nullopt, QStringLiteral("Anne"), 0, true, 2, next},
      {"burning", roomOf("burning", {"B"}), std::nullopt, QStringLiteral("Anne"), 1, true, 2,
       QStringLiteral("Veillée en cours · clique pour rejoindre le cercle")},
      {"lobby", roomOf("lobby", {}), std::nullopt, QStringLiteral("Anne"), 0, true, 2,
       QStringLiteral("Rassemblement ouvert · rejoins les héros autour du feu")},
      {"five members", roomOf("lobby", five), std::nullopt, QStringLiteral("Anne"), 4, true, 2,
       QStringLiteral("Rassemblement ouvert · rejoins les héros autour du feu")},
      {"the user fifth", roomOf("lobby", five), std::nullopt, QStringLiteral("E"), 4, false, 2,
       QStringLiteral("Rassemblement ouvert · rejoins les héros autour du feu")},
      {"the name in other capitals", roomOf("lobby", {"ANNE"}), std::nullopt, QStringLiteral("Anne"), 1, true,
       2, QStringLiteral("Rassemblement ouvert · rejoins les héros autour du feu")},
      {"the name composed otherwise", roomOf("lobby", {QStringLiteral("Zoe\u0301")}), std::nullopt,
       QStringLiteral("Zo\u00e9"), 1, false, 2,
       QStringLiteral("Rassemblement ouvert · rejoins les héros autour du feu")},
      {"no record", roomOf("lobby", {}), std::nullopt, std::nullopt, 0, false, 2,
       QStringLiteral("Rassemblement ouvert · rejoins les héros autour du feu")},
      {"a seed room over the service's", roomOf("burning", {"Anne"}), roomOf("resolved", {"X", "Y"}, 4),
       QStringLiteral("Anne"), 2, true, 4, next},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Arena arena(true, {std::nullopt, c.seed});
    // Without a record there is nobody to draw, so the figure is missing even with an empty
    // roster.
    if (c.record) {
      CharacterSnapshot record = InMemoryCharacterSource::newcomer();
      record.name = *c.record;
      arena.bed.character.setPayload(record);
    }
    if (c.service) {
      QJsonArray roster;
      for (const VigilRoom::Candle& candle : c.service->roster)
        roster.append(QJsonObject{{"tovikName", candle.tovikName}});
      arena.bed.room(
          c.service->phase.toUtf8().constData(),
          ", \"fireLevel\": 2, \"roster\": " + QJsonDocument(roster).toJson(QJsonDocument::Compact));
      arena.bed.clock.setNow(VigilTestBed::utc(11, 5));
      finish(arena.bed.vigil->restoreActiveSession());
    }
    // The label's centre is given only while the fire is hovered, as the last check of this test
    // shows from the other side.
    arena.model->setFireHovered(true);
    const WorldBossArenaModel::VigilMarker marker = arena.model->vigilMarker(size, arena.bed.clock.now());
    ASSERT_EQ(marker.candles.size(), c.candles);
    for (qsizetype i = 0; i < marker.candles.size(); ++i)
      EXPECT_EQ(marker.candles.at(i).frame.center(),
                centre + WorldBossArenaModel::kVigilCandleOffsets[i] * 2);
    EXPECT_EQ(marker.figure.has_value(), c.figure);
    EXPECT_EQ(marker.fireLevel, c.fire);
    EXPECT_EQ(arena.model->vigilHoverLabel(), c.label);
    EXPECT_EQ(marker.hoverLabelCentre, centre - QPointF(0, 88 * 2));
  }

  // The figure and the sentinel stand under the fire, one above the other.
  Arena arena;
  CharacterSnapshot record = InMemoryCharacterSource::newcomer();
  record.name = QStringLiteral("Anne");
  arena.bed.character.setPayload(record);
  // The sentinel appears once it has joined and not before.
  EXPECT_FALSE(arena.model->vigilMarker(size, arena.bed.clock.now()).bot);
  arena.model->setVigilBotJoined(true);
  const WorldBossArenaModel::VigilMarker marker = arena.model->vigilMarker(size, arena.bed.clock.now());
  EXPECT_EQ(marker.candles, QList<WorldBossArenaModel::VigilCandle>{});
  EXPECT_EQ(marker.figure->centre, centre + QPointF(36, 224));
  EXPECT_EQ(marker.bot->centre, centre + QPointF(36, 420));
  EXPECT_EQ(marker.fire, QRectF(centre - QPointF(112, 112), QSizeF(224, 224)));
  EXPECT_EQ(marker.figure->name, "Anne");
  EXPECT_FALSE(marker.hoverLabelCentre);
}

// The times are passed to vigilMarker() directly, so the clock stays still. Sampled every half
// second, the cry is there at 4500 ms and gone at 5000.
TEST(WorldBossArenaModel, ACryReachesItsCandleAtTheNextHalfSecondAndLeavesAfterFourAndAHalf) {
  Arena arena;
  arena.bed.clock.setNow(VigilTestBed::utc(11, 5));
  arena.bed.room("burning", R"(, "roster": [{"tovikName": "Lune"}])");
  finish(arena.bed.vigil->restoreActiveSession());
  // Taken before the refresh, so the ticks are counted from no later than the cry's arrival.
  const QDateTime before = arena.bed.clock.now();
  arena.bed.room("burning", R"(, "roster": [{"tovikName": "Lune"}],
                               "cries": [{"tovikName": "Lune", "key": "tenez-bon", "at": 1741086300}])");
  finish(arena.bed.vigil->refreshRoom());
  const QSizeF size(1672, 941);
  const struct {
    int ms;
    bool shown;
  } ticks[] = {{0, true}, {500, true}, {4500, true}, {5000, false}};
  for (const auto& t : ticks)
    EXPECT_EQ(arena.model->vigilMarker(size, before.addMSecs(t.ms)).candles.at(0).toast.has_value(), t.shown)
        << t.ms;
}
