/*
 * Checks the state VigilSheetModel derives for the sheet, with no widget involved. The tests of
 * live state set a test bed's clock, preferences and prepared server answers, bring the vigil
 * service to a stage by a join or a restored room, then read the model. That order matters: the
 * clock, the room and the answers have to be in place before the service acts. The static helpers
 * (countdown, menu, fire, gold card) take literal input directly, which pins their rounding,
 * trimming and limits without any stage.
 */
#include "social/vigil/vigil_sheet_model.h"

#include <gtest/gtest.h>

#include "rules/kingdom/world_boss_vigil.h"
#include "services/testing/vigil_test_bed.h"

namespace {

using Section = VigilSheetModel::Section;
using Kind = VigilService::Stage::Kind;

// Fields left out of the JSON keep what a room has by default, so "{}" is a usable room with no
// roster and no "you".
VigilRoom roomOf(const QByteArray& json) { return fromJson<VigilRoom>(Json::parse(json)); }

// The model keeps references to the bed's service and clock, so the bed must outlive the returned
// sheet. The close callback is left empty here; a test that needs one builds the model itself.
std::unique_ptr<VigilSheetModel> sheet(VigilTestBed& bed, std::optional<VigilRoom> seed = std::nullopt,
                                       QList<VigilSuggestionGroup> groups = {}) {
  return std::make_unique<VigilSheetModel>(*bed.vigil, bed.clock,
                                           VigilSheetModel::Inputs{std::move(seed), std::move(groups), {}});
}

}  // namespace

TEST(VigilSheetModel, EachStageShowsItsSections) {
  // The sections shared by idle, arming and lobby, in display order; the cases append what
  // differs. The comparison below is on lists, so a section in the wrong place fails as well as a
  // missing one.
  const QList<Section> regular{Section::campfire, Section::lootStake, Section::status};
  const struct {
    const char* name;
    bool enlisted;
    const char* room;  // restored at 11:05, or joined at 10:49 when "arming"; none: idle
    bool seed;
    bool error;
    QList<Section> sections;
  } cases[] = {
      {"not enlisted", false, nullptr, false, false, {Section::notEnlisted}},
      {"idle", true, nullptr, false, false, regular + QList{Section::pledgeEditor, Section::joinButton}},
      {"idle with an error", true, nullptr, false, true,
       regular + QList{Section::pledgeEditor, Section::joinButton, Section::error}},
      {"arming", true, "arming", false, false, regular + QList{Section::pledgeEditor}},
      {"lobby", true, "lobby", false, false, regular},
      {"burning",
       true,
       "burning",
       false,
       false,
       {Section::campfire, Section::liveGold, Section::sessionCard, Section::status}},
      {"resolved with its room", true, "resolved", false, false, {Section::resolved}},
      {"a seed room, an error pending",
       true,
       nullptr,
       true,
       true,
       {Section::campfire, Section::liveGold, Section::sessionCard, Section::status}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bed for each case, so that a join, a room or an error from one case cannot carry over
    // to the next.
    VigilTestBed bed(c.enlisted, VigilTestBed::utc(11, 5));
    // Wrapped in QByteArray to compare the text: two plain C strings would be compared by address.
    if (c.room && QByteArray(c.room) == "arming") {
      // One minute before the gathering for the 11:00 slot opens at 10:50, so the join only arms
      // the candle.
      bed.clock.setNow(VigilTestBed::utc(10, 49));
      bed.vigil->joinNext();
    } else if (c.room) {
      bed.room(c.room);
      finish(bed.vigil->restoreActiveSession());
    }
    if (c.error) {
      // A join refused at once: idle, with its message.
      bed.answer("POST", "/api/vigil/join", 500, "");
      // At 10:50 the gathering is open, so the join goes to the server at once and meets the 500
      // prepared above.
      bed.clock.setNow(VigilTestBed::utc(10, 50));
      bed.vigil->joinNext();
      bed.settle();
    }
    // Checked for every case, not just the error ones: a case meant to be clean must not owe its
    // sections to a stray failure.
    ASSERT_EQ(bed.vigil->lastError().has_value(), c.error);
    // The last case has both an idle stage with an error and a seed room. The seed wins: the
    // burning sections are expected, and the error section is absent.
    auto model = sheet(bed, c.seed ? std::optional(roomOf("{}")) : std::nullopt);
    EXPECT_EQ(model->sections(), c.sections);
  }
}

// Paris is one hour ahead of UTC on this March date, so a title written in UTC would read 19:30
// and fail.
TEST(VigilSheetModel, TheStatusCardCountsDownToTheNextMomentInLocalTime) {
  VigilTestBed bed;
  bed.clock.setTimeZone(QTimeZone("Europe/Paris"));
  bed.clock.setNow(QDateTime(QDate(2025, 3, 4), QTime(20, 10), QTimeZone("Europe/Paris")));
  auto model = sheet(bed);
  std::optional<VigilSheetModel::StatusCard> card = model->statusCard();
  EXPECT_EQ(card->title, "Prochaine veillée à 20:30");
  // This "20:00" is a duration, twenty minutes and no seconds from 20:10 to 20:30, and not a time
  // of day.
  EXPECT_EQ(VigilSheetModel::countdownString(*card->target, bed.clock.now()), "20:00");

  bed.clock.setNow(QDateTime(QDate(2025, 3, 4), QTime(20, 0), QTimeZone("Europe/Paris")));
  bed.vigil->joinNext();  // arming for 20:30, lobby at 20:20
  card = model->statusCard();
  EXPECT_EQ(card->title, "Ta bougie est prête");
  EXPECT_EQ(card->detail, "Le rassemblement ouvre à 20:20.");
  // Three seconds past the target the countdown stays at zero and does not turn negative.
  EXPECT_EQ(VigilSheetModel::countdownString(*card->target, card->target->addSecs(3)), "00:00");

  // Three watchers is the threshold: 0 and 2 still wait for company, 3 changes the sentence and
  // drops the "sur 3".
  const struct {
    const char* roster;
    const char* detail;
  } lobbies[] = {
      {"[]", "0 sur 3 veilleurs — on attend du monde."},
      {"[{}, {}]", "2 sur 3 veilleurs — on attend du monde."},
      {"[{}, {}, {}]", "3 veilleurs prêts — le feu prendra à l'heure dite."},
  };
  for (const auto& l : lobbies) {
    SCOPED_TRACE(l.roster);
    VigilTestBed lobby(true, VigilTestBed::utc(10, 55));
    lobby.clock.setTimeZone(QTimeZone("Europe/Paris"));
    // The extra text is spliced into the room's JSON, which is why it begins with a comma.
    lobby.room("lobby", QByteArray(R"(, "roster": )") + l.roster);
    finish(lobby.vigil->restoreActiveSession());
    const std::optional<VigilSheetModel::StatusCard> status = sheet(lobby)->statusCard();
    EXPECT_EQ(status->title, "La veillée s'allume à 11:30");  // slot 10:30 UTC
    EXPECT_EQ(status->detail, QString::fromUtf8(l.detail));
  }

  const QDateTime now = VigilTestBed::utc(12, 0);
  // Part seconds are cut, not rounded: 59,900 ms gives 59 seconds. Minutes do not roll over into
  // hours: 3,725,000 ms is 3,725 s, or 62 × 60 + 5, hence "62:05".
  const struct {
    qint64 ms;
    const char* text;
  } countdowns[] = {{59'900, "00:59"}, {3'725'000, "62:05"}, {-5'000, "00:00"}, {0, "00:00"}};
  for (const auto& c : countdowns)
    EXPECT_EQ(VigilSheetModel::countdownString(now.addMSecs(c.ms), now), c.text) << c.ms;
  EXPECT_EQ(VigilSheetModel::localTime(std::nullopt, QTimeZone::utc()), "--:--");
}

// Titles are trimmed, blanks and those on other lines are dropped, and a group offers at most six.
// In the first case only B is taken elsewhere, so "Agenda" gives A, C, D, E, F, G and H is cut;
// "Rappels" is then left with nothing new and disappears.
TEST(VigilSheetModel, TheMenuOffersEachFreeTitleOnceUnderItsFirstGroup) {
  const QList<VigilSuggestionGroup> groups{
      {"Agenda", {" A ", "B", "A", "", "  ", "C", "D", "E", "F", "G", "H"}},
      {"Rappels", {"B", "G", "A"}},
      {"Tâches", {"A"}},
  };
  // In the third case G is the seventh free title of "Agenda" and does not fit. A title cut by the
  // limit does not count as offered, so "Rappels" may still show it.
  const struct {
    const char* name;
    QStringList lines;
    qsizetype line;
    QList<VigilSuggestionGroup> offered;
  } cases[] = {
      {"A kept on its own line", {"A", "B", ""}, 0, {{"Agenda", {"A", "C", "D", "E", "F", "G"}}}},
      {"A and B taken elsewhere, six a group, the rest later",
       {"", " A", "B "},
       0,
       {{"Agenda", {"C", "D", "E", "F", "G", "H"}}}},
      {"a line of spaces takes nothing",
       {"   ", "", ""},
       1,
       {{"Agenda", {"A", "B", "C", "D", "E", "F"}}, {"Rappels", {"G"}}}},
      {"all taken", {"A", "B", "C"}, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The last case needs its own groups, since the shared ones hold more titles than three lines
    // can take. Its blank title must not keep the group alive.
    const QList<VigilSuggestionGroup> groupsHere =
        QByteArray(c.name) == "all taken" ? QList<VigilSuggestionGroup>{{"Agenda", {"B", "C", " "}}} : groups;
    EXPECT_EQ(VigilSheetModel::menuSuggestions(c.lines, groupsHere, c.line), c.offered);
  }
}

TEST(VigilSheetModel, TheChecklistAndTheLiveEstimateFollowTheTicksAndTheCandles) {
  VigilTestBed bed;
  VigilService::persistLines(bed.preferences, {"Relire", "", "Appeler"}, VigilTestBed::slot(11, 0));
  bed.preferences.set("vigil.pledge.count." + VigilTestBed::slot(11, 0), 2);
  bed.clock.setNow(VigilTestBed::utc(11, 5));
  bed.room("burning",
           R"(, "roster": [{"candle": "lit"}, {"candle": "lit"}, {"candle": "out"}, {"candle": "lit"}],
                         "you": {"candle": "lit"})");
  bed.answer("POST", "/api/vigil/done", 200);
  finish(bed.vigil->restoreActiveSession());
  auto model = sheet(bed);
  EXPECT_EQ(model->checklist()->labels, (QStringList{"Relire", "Appeler"}));
  EXPECT_EQ(model->checklist()->badge, "⚔️ 0/2");
  // The base of 40 plus 15 for each of two others: three candles in the roster are lit and one of
  // them is the user's own.
  EXPECT_EQ(model->liveEstimate(), 70);  // two others lit
  model->toggle(1);
  EXPECT_EQ(model->checklist()->badge, "⚔️ 1/2");
  EXPECT_FALSE(model->checklist()->complete);
  EXPECT_EQ(model->liveEstimate(), 80);
  EXPECT_EQ(VigilSheetModel::liveGoldAccessibility(80), "Or en jeu\u00A0: 80, estimation");

  // The user's candle is subtracted only when it is lit. The last room has no lit candle in the
  // roster but a lit "you", and 0 - 1 must come out as 0.
  const struct {
    const char* room;
    qint64 others;
  } rooms[] = {
      {R"({"roster": [{"candle": "lit"}, {"candle": "lit"}], "you": {"candle": "lit"}})", 1},
      {R"({"roster": [{"candle": "lit"}, {"candle": "lit"}], "you": {"candle": "out"}})", 2},
      {R"({"roster": [{"candle": "flickering"}], "you": {"candle": "lit"}})", 0},
  };
  for (const auto& r : rooms) EXPECT_EQ(VigilSheetModel::othersLitNow(roomOf(r.room)), r.others) << r.room;
  EXPECT_EQ(VigilSheetModel::othersLitNow(std::nullopt), 0);

  // A demonstration alone with nothing ticked is worth the base.
  VigilTestBed alone;
  EXPECT_EQ(sheet(alone, roomOf("{}"))->liveEstimate(), 40);
}

// With four candles lit there are three companions. One kept pledge gives 40 + 45 + 10 = 95, and
// three give 40 + 45 + 30 = 115.
TEST(VigilSheetModel, ABlankPledgeTakesNoRowAndAFullCircleReachesTheCap) {
  const QByteArray fourLit = R"(, "roster": [{"candle": "lit"}, {"candle": "lit"}, {"candle": "lit"}, {"candle": "lit"}],
                               "you": {"candle": "lit"})";
  const struct {
    QStringList lines;
    qint64 count;
    QString badge;
    qint64 estimate;  // every pledge kept
  } cases[] = {
      {{"A", "   ", ""}, 1, "⚔️ 0/1", 40 + 45 + 10},
      {{"A", "B", "C"}, 3, "⚔️ 0/3", 115},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    VigilTestBed bed;
    VigilService::persistLines(bed.preferences, c.lines, VigilTestBed::slot(11, 0));
    bed.preferences.set("vigil.pledge.count." + VigilTestBed::slot(11, 0), c.count);
    bed.clock.setNow(VigilTestBed::utc(11, 5));
    bed.room("burning", fourLit);
    bed.answer("POST", "/api/vigil/done", 200);
    finish(bed.vigil->restoreActiveSession());
    auto model = sheet(bed);
    // Stops here on a wrong row count, because the loop below ticks by index up to that count.
    ASSERT_EQ(model->checklist()->labels.size(), c.count);
    EXPECT_EQ(model->checklist()->badge, c.badge);
    for (qsizetype i = 0; i < c.count; ++i) model->toggle(i);
    EXPECT_TRUE(model->checklist()->complete);
    EXPECT_EQ(model->liveEstimate(), c.estimate);
  }
}

// The rows appear when base, companions and pledges add up to the reward: 40 + 30 + 20 = 90. For
// 95 with two pledges kept, 35 would remain for companions, which is no multiple of 15, so the
// sealed-loot line takes the place of the rows.
TEST(VigilSheetModel, TheResolvedGoldCardShowsItsBreakdownOnlyWhenItAccountsForTheFigure) {
  using Row = VigilSheetModel::GoldRow;
  const struct {
    const char* name;
    QByteArray room;
    QString figure;
    QList<Row> rows;
    std::optional<QString> note;
    bool belfry;
  } cases[] = {
      {"95 sealed",
       R"({"you": {"held": true, "reward": 95, "done": 2}, "result": {"fireLevel": 4}})",
       "+95",
       {},
       "Butin scellé par la veillée.",
       false},
      {"90 in three rows",
       R"({"you": {"held": true, "reward": 90, "done": 2}, "result": {"fireLevel": 3, "belfry": true}})",
       "+90",
       {{"Socle garanti", 40}, {"Compagnons tenus (2)", 30}, {"Engagements tenus (2)", 20}},
       std::nullopt,
       true},
      {"40 in one row",
       R"({"you": {"held": true, "reward": 40}, "roster": [{"candle": "lit"}, {"candle": "out"}]})",
       "+40",
       {{"Socle garanti", 40}},
       std::nullopt,
       false},
      {"gold 0", R"({"you": {"held": true, "reward": 0}})", "+0", {}, "Butin scellé par la veillée.", false},
      {"not held",
       R"({"you": {"held": false, "reward": 40}})",
       "0",
       {},
       "Pas d'or cette fois — reviens au prochain feu",
       false},
      {"no you", R"({})", "0", {}, "Pas d'or cette fois — reviens au prochain feu", false},
  };
  // A part worth nothing gets no row, as the 40 case shows. When the vigil was not held the reward
  // in the room is ignored and the figure is a bare "0", while a held vigil worth nothing reads
  // "+0".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const VigilSheetModel::Resolved block = VigilSheetModel::resolved(roomOf(c.room));
    EXPECT_EQ(block.gold.figure, c.figure);
    EXPECT_EQ(block.gold.rows, c.rows);
    EXPECT_EQ(block.gold.note, c.note);
    EXPECT_EQ(block.belfry, c.belfry);
    EXPECT_EQ(block.outcome, block.held ? "Tu as tenu la veillée." : "La veillée est passée.");
  }
}

TEST(VigilSheetModel, ClosingTheVigilLeavesTheSheetOnTheIdleSections) {
  VigilTestBed bed;
  bed.clock.setNow(VigilTestBed::utc(11, 30));
  bed.room("resolved");
  finish(bed.vigil->restoreActiveSession());
  bool closed = false;
  // Built without the helper in order to pass a close callback, which shows that closing the vigil
  // leaves the sheet open.
  VigilSheetModel model(*bed.vigil, bed.clock, {std::nullopt, {}, [&] { closed = true; }});
  ASSERT_EQ(model.sections(), QList{Section::resolved});
  model.closeVigil();
  EXPECT_FALSE(closed);
  EXPECT_EQ(model.sections(), (QList{Section::campfire, Section::lootStake, Section::status,
                                     Section::pledgeEditor, Section::joinButton}));

  // Shown again, the editor holds the lines saved for the pledge slot.
  VigilService::persistLines(bed.preferences, {"Relire"}, bed.vigil->pledgeSlot());
  // Puts something other than the saved line in the editor, so that the next check proves appear()
  // reloads it and pads the list to three.
  bed.vigil->setPledgeLines({"autre", "", ""});
  model.appear();
  EXPECT_EQ(bed.vigil->pledgeLines(), (QStringList{"Relire", "", ""}));
  // The edit is saved at once and exactly as typed, spaces included; trimming is left to the
  // readers of the line.
  model.setPledge(1, " Appeler ");
  EXPECT_EQ(VigilService::persistedLines(bed.preferences, bed.vigil->pledgeSlot()),
            (QStringList{"Relire", " Appeler ", ""}));
}

// Scale and opacity hold the level within 0 to 4, so 9 looks like 4 and -1 like 0. Scale grows by
// 0.11 a level: 0.55 + 3 × 0.11 = 0.88. The caption is chosen from the raw level, and -1 gets the
// same one as 4.
TEST(VigilSheetModel, TheFireReadsItsLevel) {
  const struct {
    qint64 level;
    qreal scale;
    qreal opacity;
    const char* caption;
    bool ember;
  } cases[] = {
      {0, 0.55, 0.45, "Le feu couve — les premières bougies arrivent.", false},
      {3, 0.88, 0.9625, "Le feu crépite, le cercle tient bon.", true},
      {4, 0.99, 1.0, "Le feu flambe\u00A0! Vous ébranlez le Fléau ensemble.", true},
      {9, 0.99, 1.0, "Le feu flambe\u00A0! Vous ébranlez le Fléau ensemble.", true},
      {-1, 0.55, 0.45, "Le feu flambe\u00A0! Vous ébranlez le Fléau ensemble.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    const VigilSheetModel::Fire fire = VigilSheetModel::fire(c.level);
    EXPECT_DOUBLE_EQ(fire.scale, c.scale);
    EXPECT_DOUBLE_EQ(fire.opacity, c.opacity);
    EXPECT_EQ(fire.breathes, c.level >= 1);
    EXPECT_EQ(fire.caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(fire.ember, c.ember);
    // The reader hears the level as it came, even 9 or -1.
    EXPECT_EQ(fire.accessibility, QStringLiteral("Feu de camp, intensité %1 sur 4").arg(c.level));
  }
}

TEST(VigilSheetModel, FourPlacesShowTheFirstFourMembersTheirCandlesBadgesAndCries) {
  VigilTestBed bed;
  // Six members for four places, with the edge cases spread over them: "toi" differs from "Toi" by
  // case alone, "Lune" has two cries and no pledges, and "Sel" has more done than pledged and an
  // unknown cry.
  const VigilRoom six = roomOf(R"({"roster": [
      {"tovikName": "Toi", "avatar": "tovik_comic_gardien", "candle": "lit", "pledged": 3, "done": 3},
      {"tovikName": "toi", "vocation": "gardien", "candle": "out", "pledged": 2, "done": 1},
      {"tovikName": "Lune", "candle": "flickering"}, {"tovikName": "Sel", "candle": "ember", "pledged": 1, "done": 4},
      {"tovikName": "Cinq"}, {"tovikName": "Six"}],
    "cries": [{"tovikName": "Lune", "key": "courage"}, {"tovikName": "Lune", "key": "presque"},
              {"tovikName": "Sel", "key": "inconnu"}]})");
  const QList<VigilSheetModel::Place> places = sheet(bed, six)->places(bed.clock.now());
  // A fatal check, since the loop below indexes four places.
  ASSERT_EQ(places.size(), 4);
  // Done is capped at the number pledged, so 4 of 1 reads "1/1". An "ember" candle borrows the
  // picture and wording of one that is out, but its character is not greyed.
  const struct {
    const char* name;
    bool you;
    const char* flame;
    bool dimmed;
    std::optional<QString> badge;
    bool amber;
    bool bubble;
    const char* accessibility;
  } expected[] = {
      {"Toi", true, "vigil_candle_lit", false, "⚔️ 3/3", true, false, "Toi, bougie allumée"},
      {"toi", false, "vigil_candle_out", true, "⚔️ 1/2", false, false, "toi, bougie éteinte"},
      {"Lune", false, "vigil_candle_flicker", false, std::nullopt, false, true, "Lune, bougie vacillante"},
      {"Sel", false, "vigil_candle_out", false, "⚔️ 1/1", true, false, "Sel, bougie éteinte"},
  };
  for (qsizetype i = 0; i < 4; ++i) {
    SCOPED_TRACE(expected[i].name);
    const VigilSheetModel::Place& p = places[i];
    EXPECT_EQ(p.name, expected[i].name);
    EXPECT_EQ(p.you, expected[i].you);
    EXPECT_EQ(p.flame, expected[i].flame);
    EXPECT_EQ(p.dimmed, expected[i].dimmed);
    EXPECT_EQ(p.badge, expected[i].badge);
    EXPECT_EQ(p.badgeAmber, expected[i].amber);
    EXPECT_EQ(p.bubble.has_value(), expected[i].bubble);
    EXPECT_EQ(p.accessibility, QString::fromUtf8(expected[i].accessibility));
  }
  EXPECT_EQ(places[0].spriteName, "tovik_comic_gardien");
  // With no avatar the sprite name is made from the narrative mode, here the default one, and the
  // vocation.
  EXPECT_EQ(places[1].spriteName, "tovik_heroicPapa_gardien");
  EXPECT_EQ(places[2].bubble->emoji, WorldBossVigil::cry("courage")->emoji);  // the first of the room

  // Two members: two places and two free ones.
  const QList<VigilSheetModel::Place> two =
      sheet(bed, roomOf(R"({"roster": [{"tovikName": "A"}, {"tovikName": "B"}]})"))->places(bed.clock.now());
  EXPECT_EQ((QList<bool>{two[0].free, two[1].free, two[2].free, two[3].free}),
            (QList<bool>{false, false, true, true}));
  EXPECT_EQ(two[3].accessibility, "Place libre autour du feu");
}
