/*
 * Checks what the map lobby panel's model answers for a vigil: its titles, countdown, stake,
 * people, checklist, cries and pledges. A test bed supplies the clock, the preferences and the
 * vigil service, and the model is built over that service, so a test usually brings the bed to a
 * stage, moves the clock, then asks the model. Questions that depend on plain values go to static
 * functions instead. Expected strings are French unless a language scope says otherwise.
 */
#include "social/vigil/vigil_map_lobby_panel_model.h"

#include <gtest/gtest.h>

#include "app/ui/theme.h"
#include "rules/core/loc.h"
#include "services/testing/vigil_test_bed.h"

namespace {

using Loot = VigilMapLobbyPanelModel::LootCard;
using Kind = VigilMapLobbyPanelModel::Participant::Kind;

// Keeps the bed, two values the host would own and the model together. The model works on the
// bed's service and its callbacks capture `this`, so a Panel must stay where it was built; `model`
// is declared last so that it is destroyed first.
struct Panel {
  // `room` restored at `at` (none: idle); "arming" joins at 10:49 instead.
  explicit Panel(const char* phase = nullptr, const QByteArray& extra = {},
                 QDateTime at = VigilTestBed::utc(11, 5))
      : bed(true, at) {
    // The QByteArray makes this a comparison of text rather than of pointers. Arming restores no
    // room, so `extra` goes unused on this path.
    if (phase && QByteArray(phase) == "arming") {
      bed.clock.setNow(VigilTestBed::utc(10, 49));
      bed.vigil->joinNext();
    } else if (phase) {
      // The room is described before the restore that picks it up. The clock still stands at `at`
      // here, whatever time a test sets later.
      bed.room(phase, extra);
      finish(bed.vigil->restoreActiveSession());
    }
    // Callbacks rather than copies: a test may change `record` or `bot` after construction and the
    // model's next answer follows. The empty first input means no suggestion groups.
    model = std::make_unique<VigilMapLobbyPanelModel>(
        *bed.vigil,
        VigilMapLobbyPanelModel::Inputs{
            {}, [this] { return record; }, [this] { return bot; }, [this](bool joined) { bot = joined; }});
  }
  QString status() const { return model->statusTitle(bed.clock.now()); }
  QString timer() const { return model->timerLabel(bed.clock.now()); }

  VigilTestBed bed;
  std::optional<TovikSyncPayload> record;
  bool bot = false;
  std::unique_ptr<VigilMapLobbyPanelModel> model;
};

// Starts with a comma so that it can follow a room's other fields; a caller wanting a whole object
// drops two characters with mid(2) and adds braces. Names follow position: {"lit", "out"} gives M0
// lit and M1 out, and an empty list gives an empty array.
QByteArray roster(const QList<const char*>& candles) {
  QByteArray out = R"(, "roster": [)";
  for (qsizetype i = 0; i < candles.size(); ++i)
    out += (i ? ", " : "") + QByteArray(R"({"tovikName": "M)") + QByteArray::number(i) + R"(", "candle": ")" +
           candles.at(i) + "\"}";
  return out + "]";
}

}  // namespace

// Durations show two units at most and leave out a zero: 3725 s is 1 h 2 min with its 5 s dropped,
// 7200 s is 2 h, and a negative count is held at 0 s.
TEST(VigilMapLobbyPanelModel, TheStatusAndTheCountdownFollowTheStageAndTheVigilsEnd) {
  // The 11:00 vigil ends at 11:25 and the next countdown aims at 11:30, hence 4 min at 11:26 and 1
  // min at 11:29. While burning, the figure comes from the room: `endsInSec` 75, restored at
  // 11:05, still reads 1 min 15 s at 11:24:59.
  const struct {
    const char* name;
    const char* phase;
    QByteArray extra;
    QDateTime now;  // after the restore
    const char* status;
    const char* timer;
    // Leaves stake at the vigil's end and becomes final only once the user's reward is known; a
    // reward of 0 counts as known.
    Loot loot;
    bool burning;
    const char* join;
    // Stays false after the end until the gold is known, although the title already invites to the
    // next vigil.
    bool joinEnabled;
  } cases[] = {
      {"idle, no room",
       nullptr,
       {},
       VigilTestBed::utc(10, 45, 30),
       "Prochaine veillée",
       "dans 14\u00A0min 30\u00A0s",
       Loot::stake,
       false,
       "Rejoindre la prochaine veillée",
       true},
      {"arming",
       "arming",
       {},
       VigilTestBed::utc(10, 49),
       "Prochaine veillée",
       "dans 11\u00A0min",
       Loot::stake,
       false,
       "Bougie armée · en attente du rassemblement",
       false},
      {"lobby", "lobby", R"(, "startsInSec": 5400)", VigilTestBed::utc(11, 5), "Rassemblement ouvert",
       "dans 1\u00A0h 30\u00A0min", Loot::stake, false, "Rassemblement rejoint", false},
      {"burning", "burning", R"(, "startsInSec": 7200, "endsInSec": 75)", VigilTestBed::utc(11, 24, 59),
       "Le feu est allumé", "encore 1\u00A0min 15\u00A0s", Loot::stake, true, "Veillée en cours", false},
      {"burning, a negative end", "burning", R"(, "endsInSec": -4)", VigilTestBed::utc(11, 5),
       "Le feu est allumé", "s'achève", Loot::stake, true, "Veillée en cours", false},
      {"exactly at the vigil's end", "burning", R"(, "endsInSec": 0)", VigilTestBed::utc(11, 25),
       "Résolution du butin", "bientôt", Loot::resolution, false, "Rejoindre la prochaine veillée", false},
      {"a result without the user's gold", "burning", R"(, "result": {"lit": true})",
       VigilTestBed::utc(11, 26), "Prochaine veillée", "dans 4\u00A0min", Loot::resolution, false,
       "Rejoindre la prochaine veillée", false},
      {"resolved with the gold", "resolved", R"(, "result": {"lit": true}, "you": {"reward": 0})",
       VigilTestBed::utc(11, 29), "Prochaine veillée", "dans 1\u00A0min", Loot::final, false,
       "Rejoindre la prochaine veillée", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh bed per row keeps one stage from leaking into the next.
    Panel panel(c.phase, c.extra);
    panel.bed.clock.setNow(c.now);
    EXPECT_EQ(panel.status(), QString::fromUtf8(c.status));
    EXPECT_EQ(panel.timer(), QString::fromUtf8(c.timer));
    EXPECT_EQ(panel.model->lootCard(), c.loot);
    EXPECT_EQ(panel.model->isBurning(), c.burning);
    EXPECT_EQ(panel.model->joinTitle(), QString::fromUtf8(c.join));
    EXPECT_EQ(panel.model->joinButton().enabled, c.joinEnabled);
    EXPECT_EQ(panel.model->joinButton().symbol, c.burning ? "flame.fill" : "person.badge.plus");
  }
  {
    // Covers the construction as well as the questions, and ends with the block, so the checks
    // after it are in French again.
    const Loc::LanguageScope english(QStringLiteral("en"));
    Panel idle;
    idle.bed.clock.setNow(VigilTestBed::utc(10, 45, 30));
    EXPECT_EQ(idle.timer().toStdString(), "in 14\u00A0min 30\u00A0s");
    Panel burning("burning", R"(, "endsInSec": 600)");
    EXPECT_EQ(burning.timer().toStdString(), "10\u00A0min left");
  }
  // A countdown, never read as a time of day; each number bound to its unit.
  for (const auto& [seconds, text] : {std::pair{75, "1\u00A0min 15\u00A0s"},
                                      {60, "1\u00A0min"},
                                      {45, "45\u00A0s"},
                                      {5400, "1\u00A0h 30\u00A0min"},
                                      {7200, "2\u00A0h"},
                                      {3725, "1\u00A0h 2\u00A0min"},
                                      {-1, "0\u00A0s"}})
    EXPECT_EQ(VigilMapLobbyPanelModel::durationText(seconds).toStdString(), text);
  EXPECT_EQ(VigilMapLobbyPanelModel::finalText(0), "+0 or");
}

// The stake is 40, plus 15 for each lit candle beyond the first, plus 10 per tick up to three.
// Four lit and two ticks give 40 + 45 + 20 = 105.
TEST(VigilMapLobbyPanelModel, TheStakeCountsTheOtherLitCandlesAndAtMostThreeTicks) {
  const auto room = [](const QList<const char*>& candles) {
    return fromJson<VigilRoom>(Json::parse("{" + roster(candles).mid(2) + "}"));
  };
  const struct {
    const char* name;
    std::optional<VigilRoom> room;
    QList<bool> checks;
    // One is taken off the lit count, not off the seats: out, lit, lit leaves one, so 40 + 15 =
    // 55.
    qint64 stake;
  } cases[] = {
      {"no room, nothing ticked", std::nullopt, {false, false, false}, 40},
      {"four lit, two ticks", room({"lit", "lit", "lit", "lit"}), {true, false, true}, 105},
      {"four lit, three ticks", room({"lit", "lit", "lit", "lit"}), {true, true, true}, 115},
      {"two others lit, the user's out", room({"out", "lit", "lit"}), {}, 55},
      {"flickering is not lit", room({"flickering", "lit", "flickering"}), {}, 40},
      {"five ticks count as three", room({"lit"}), {true, true, true, true, true}, 70},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(VigilMapLobbyPanelModel::stake(c.room, c.checks), c.stake);
  }
  EXPECT_EQ(VigilMapLobbyPanelModel::stakeText(40), "🪙 40 or");
  // The gold says its name in English too.
  EXPECT_EQ(Loc::withLanguage(QStringLiteral("en"), [] { return VigilMapLobbyPanelModel::stakeText(40); }),
            "🪙 40 gold");
  EXPECT_EQ(Loc::withLanguage(QStringLiteral("en"), [] { return VigilMapLobbyPanelModel::finalText(7); }),
            "+7 gold");
  // 40 + 3 × 15 + 3 × 10, the same figure as the fullest row above.
  EXPECT_EQ(VigilMapLobbyPanelModel::capText(), "max 115");
}

// The invitation travels through the callback Panel gave, which sets `bot`, and the button reads
// that flag back. Nothing here clears it, so the button stays disabled.
TEST(VigilMapLobbyPanelModel, TheBotButtonTurnsOnceAndOnlyTheHostsFlagChanges) {
  Panel panel;
  EXPECT_EQ(panel.model->botButton(),
            (VigilMapLobbyPanelModel::Button{"Inviter un bot veilleur", "person.crop.circle.badge.plus", true,
                                             Theme::primary}));
  panel.model->inviteBot();
  EXPECT_TRUE(panel.bot);
  EXPECT_EQ(panel.model->botButton(),
            (VigilMapLobbyPanelModel::Button{"Bot présent dans le cercle", "checkmark.circle.fill", false,
                                             Theme::amber}));
  EXPECT_TRUE(panel.bed.paths().isEmpty());
}

// At most four rows come out: six members give M0 to M3, while three leave a place for the bot. An
// empty room with the bot gives no row, just the two flags.
TEST(VigilMapLobbyPanelModel, ThePeopleAroundTheFireTheArmedCandleAndTheBot) {
  // Folds each row into "name/word" so that a whole block compares as one list, order included.
  const auto names = [](const VigilMapLobbyPanelModel::Participants& block) {
    QStringList out;
    for (const auto& row : block.rows) out.append(row.name + u'/' + row.word);
    return out;
  };
  TovikSyncPayload anne;
  anne.name = QStringLiteral("Anne");
  const struct {
    const char* name;
    const char* phase;
    QByteArray roster;
    bool armed;
    bool bot;
    QStringList rows;
    // True for a room with an empty roster, bot or not; an armed candle without a room is not
    // waiting.
    bool waiting;
    // True in the rows where the bot is there and no room member is. It does not tell whether the
    // bot has a line of its own, as the last row shows.
    bool sentinel;
  } cases[] = {
      {"six members",
       "lobby",
       roster({"lit", "flickering", "out", "lit", "lit", "lit"}),
       false,
       false,
       {"M0/veille", "M1/arrive", "M2/arrive", "M3/veille"},
       false,
       false},
      {"empty room", "lobby", roster({}), false, false, {}, true, false},
      {"empty room, the bot", "lobby", roster({}), false, true, {}, true, true},
      {"no room, armed, the bot",
       "arming",
       {},
       true,
       true,
       {"Anne/bougie armée", "Sentinelle du feu/veille et coche ses tâches"},
       false,
       true},
      {"three members and the bot",
       "lobby",
       roster({"lit", "lit", "lit"}),
       false,
       true,
       {"M0/veille", "M1/veille", "M2/veille", "Sentinelle du feu/veille et coche ses tâches"},
       false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Panel panel(c.phase, c.roster);
    if (c.armed) panel.record = anne;
    panel.bot = c.bot;
    const VigilMapLobbyPanelModel::Participants block = panel.model->participants();
    EXPECT_EQ(names(block), c.rows);
    EXPECT_EQ(block.waiting, c.waiting);
    EXPECT_EQ(block.sentinel, c.sentinel);
  }
  // The armed name equal to the fifth member's: no armed row.
  Panel armed("arming");
  // The armed stage and a record together give an armed member, which the lines below dereference
  // without a check.
  armed.record = anne;
  EXPECT_EQ(armed.model->armedMember()->candle, "flickering");
  VigilRoom::Candle fifth = *armed.model->armedMember();
  fifth.tovikName = QStringLiteral("M4");
  const VigilRoom five =
      fromJson<VigilRoom>(Json::parse("{" + roster({"lit", "lit", "lit", "lit", "lit"}).mid(2) + "}"));
  // M0 to M3 fill the four rows, so M4 appears neither as a member nor as the armed candle.
  EXPECT_EQ(names(VigilMapLobbyPanelModel::participants(five, fifth, false)),
            (QStringList{"M0/veille", "M1/veille", "M2/veille", "M3/veille"}));
  // "Toi" alone is bold.
  Panel toi("lobby", R"(, "roster": [{"tovikName": "Toi"}, {"tovikName": "toi"}])");
  // The spelling must match exactly, case included. Neither entry names a candle, which the
  // parsing accepts.
  EXPECT_TRUE(toi.model->participants().rows.at(0).bold);
  EXPECT_FALSE(toi.model->participants().rows.at(1).bold);
}

// A blank line gives no row, but the rows after it keep their place in the full list: "C" is 2,
// not 1. toggleDone() takes that index, so renumbering the rows would tick another line.
TEST(VigilMapLobbyPanelModel, BlankLinesKeepTheirIndexAndAPressTogglesItsOwnLine) {
  const QList<VigilMapLobbyPanelModel::CheckRow> rows =
      VigilMapLobbyPanelModel::checklist({"A", "", "C"}, {false, false, true});
  EXPECT_EQ(rows, (QList<VigilMapLobbyPanelModel::CheckRow>{{0, "A", false}, {2, "C", true}}));
  // Checks may be fewer than lines; a missing one counts as unticked.
  EXPECT_EQ(VigilMapLobbyPanelModel::checklist({"A", "B"}, {true}).at(1).ticked, false);

  VigilTestBed bed;
  bed.burnWithPledges({"A", "B", "C"});
  VigilMapLobbyPanelModel model(*bed.vigil, {});
  model.toggleDone(2);
  EXPECT_EQ(bed.vigil->doneChecks(), (QList<bool>{false, false, true}));
}

// A cry starts a pause shared by the six buttons: still off after 9 s, on again at 10 s exactly.
// Twelve rounds take two minutes, to 11:07, so the last one stays off because of the count and not
// because 11:25 has come.
TEST(VigilMapLobbyPanelModel, ACryGreysAllSixForTenSecondsAndTwelveEndThem) {
  VigilTestBed bed(true, VigilTestBed::utc(11, 5));
  bed.room("burning");
  bed.answer("POST", "/api/vigil/cry", 200);
  finish(bed.vigil->restoreActiveSession());
  VigilMapLobbyPanelModel model(*bed.vigil, {});
  // Asks for the buttons again at each call, since a kept list would not follow the clock.
  const auto states = [&] {
    QList<std::pair<bool, qreal>> out;
    for (const auto& button : model.cryButtons()) out.append({button.enabled, button.opacity});
    return out;
  };
  const QList<std::pair<bool, qreal>> on(6, {true, 1.0});
  const QList<std::pair<bool, qreal>> off(6, {false, 0.4});
  EXPECT_EQ(states(), on);
  for (int cry = 1; cry <= 12; ++cry) {
    // cry % 6 walks through buttons 1 to 5 and then 0, so each is pressed twice in twelve rounds.
    model.cry(model.cryButtons().at(cry % 6).key);
    bed.settle();
    EXPECT_EQ(states(), off) << cry;
    bed.clock.setNow(bed.clock.now().addSecs(9));
    EXPECT_EQ(states(), off) << cry;
    bed.clock.setNow(bed.clock.now().addSecs(1));
    EXPECT_EQ(states(), cry < 12 ? on : off) << cry;
  }
  // Both scopes last to the end of the test and the later one wins. The tooltip is looked up at
  // each call, so the same model changes language.
  Loc::LanguageScope english(QStringLiteral("en-GB"));
  EXPECT_EQ(model.cryButtons().at(0).tooltip, "Hold fast!");
  Loc::LanguageScope french(QStringLiteral("fr"));
  EXPECT_EQ(model.cryButtons().at(0).tooltip, "Tenez bon\u00A0!");
}

// The lines exist twice, in memory and stored under a slot. typePledge() changes the first,
// savePledges() and pickSuggestion() write the second, and appear() overwrites the first from the
// second.
TEST(VigilMapLobbyPanelModel, ThePledgeEditorTypesInMemoryAndStoresOnSaveOrPick) {
  VigilTestBed bed;  // idle at 10:45: the pledges go to 11:00
  VigilService::persistLines(bed.preferences, {"Relire", "", "Appeler"}, VigilTestBed::slot(11, 0));
  VigilMapLobbyPanelModel model(*bed.vigil, {});
  model.appear();
  EXPECT_EQ(model.pledgeLines(), (QStringList{"Relire", "", "Appeler"}));
  // Lines count from 0, the placeholders people read from 1.
  EXPECT_EQ(VigilMapLobbyPanelModel::placeholder(0), "Tâche 1");
  EXPECT_EQ(VigilMapLobbyPanelModel::placeholder(2), "Tâche 3");

  model.typePledge(1, QStringLiteral("Écrire"));
  EXPECT_EQ(VigilService::persistedLines(bed.preferences, VigilTestBed::slot(11, 0)),
            (QStringList{"Relire", "", "Appeler"}));
  model.appear();  // the panel shown again: the stored lines come back
  EXPECT_EQ(model.pledgeLines(), (QStringList{"Relire", "", "Appeler"}));
  // Typed again, because the appear() above threw the first text away.
  model.typePledge(1, QStringLiteral("Écrire"));
  model.savePledges();
  // Read by its raw key, which ends with the slot: stored lines belong to one vigil.
  EXPECT_EQ(bed.preferences.stringListValue("vigil.pledge.lines." + VigilTestBed::slot(11, 0)),
            (QStringList{"Relire", "Écrire", "Appeler"}));

  // Per cent signs and format markers in a task's title must come through as plain text. A pick
  // needs no savePledges() after it.
  model.pickSuggestion(2, QStringLiteral("Payer 100 % de %@ %lld"));
  EXPECT_EQ(VigilService::persistedLines(bed.preferences, VigilTestBed::slot(11, 0)),
            (QStringList{"Relire", "Écrire", "Payer 100 % de %@ %lld"}));
}
