/*
 * Drives the vigil service against scripted server answers and a clock moved by hand, then checks
 * the requests that went out, the stage that followed and the state left in the preferences. A
 * test sets the answers first, then starts the service through `joinNext()` or, by way of
 * `burnAt`, through `restoreActiveSession()`. From there `play` moves the time so that due ticks
 * run, while `settle` lets requests already started come to an end. An answer has to be set before
 * the call or tick that asks for it, which is why answers are swapped between two `play` steps.
 */
#include "services/vigil/vigil_service.h"

#include <gtest/gtest.h>

#include "data/testing/store_test_bed.h"
#include "data/tovik_store.h"
#include "services/testing/vigil_test_bed.h"
#include "tools/backend_standin/standin_script.h"

namespace {

using Kind = VigilService::Stage::Kind;
using Stage = VigilService::Stage;

const QString kRoom = QStringLiteral("/api/vigil/room");
const QString kJoin = QStringLiteral("/api/vigil/join");
const QString kBeat = QStringLiteral("/api/vigil/beat");
const QString kDone = QStringLiteral("/api/vigil/done");
const QString kCry = QStringLiteral("/api/vigil/cry");

// A bed whose vigil of 11:00 burns, entered at `now` as after a relaunch.
void burnAt(VigilTestBed& bed, const QDateTime& now) {
  // The clock is set before the restore because the slot is worked out from the current time:
  // `now` must lie from 11:00 up to, but not including, 11:30 for the stage expected below.
  bed.clock.setNow(now);
  bed.room("burning");
  // These replace whatever answers a test set earlier for the same paths, so a test that wants a
  // refusal sets it after calling this helper.
  bed.answer("POST", "/api/vigil/beat", 200);
  bed.answer("POST", "/api/vigil/done", 200);
  bed.answer("POST", "/api/vigil/cry", 200);
  finish(bed.vigil->restoreActiveSession());
  // A fatal assertion leaves this helper alone; the calling test goes on and its own checks fail
  // in turn.
  ASSERT_EQ(bed.vigil->stage(), Stage::of(Kind::burning, VigilTestBed::slot(11, 0)));
}

}  // namespace

// The join is judged on the exact status. 201 and 204 are successes in HTTP, yet here they leave
// the lobby unentered and show an error naming the status.
TEST(VigilService, AJoinSendsTheSlotAndThePledgeCountOnlyWithAKeyAndOnly200Succeeds) {
  const struct {
    const char* name;
    QStringList lines;
    int status;
    std::optional<int> pledged;  // absent: the key is left out
    bool joined;
  } cases[] = {
      {"no pledge", {}, 200, std::nullopt, true},
      {"two written lines and a blank", {"Relire le devis", " Appeler Louis ", "  "}, 200, 2, true},
      {"201", {"A"}, 201, 1, false},
      {"204", {"A"}, 204, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VigilTestBed bed(true, VigilTestBed::utc(10, 50));
    // The lines are saved before `joinNext()` because the count is taken from what is stored for
    // the slot. Blank lines do not count: two written lines and one of spaces give 2.
    VigilService::persistLines(bed.preferences, c.lines, VigilTestBed::slot(11, 0));
    bed.answer("POST", "/api/vigil/join", c.status);
    bed.room("lobby");
    bed.vigil->joinNext();
    bed.settle();
    ASSERT_GE(bed.count(kJoin), 1);
    // With no pledge the key is absent rather than 0, so the whole body is compared and not just
    // the count.
    QJsonObject expected{{"slot", VigilTestBed::slot(11, 0)}};
    if (c.pledged) expected.insert("pledged", *c.pledged);
    EXPECT_EQ(bed.bodies(kJoin).at(0), expected);
    EXPECT_EQ(bed.standin.log().at(0).header("authorization"), "Bearer wb_key_1");
    // The count is kept even when the join is refused: the 201 case still reads 1.
    EXPECT_EQ(bed.preferences.integerValue("vigil.pledge.count." + VigilTestBed::slot(11, 0)),
              c.pledged.value_or(0));
    EXPECT_EQ(bed.vigil->stage().is(Kind::lobby), c.joined);
    EXPECT_EQ(
        bed.vigil->lastError(),
        c.joined ? std::nullopt : std::optional(QStringLiteral("Erreur serveur (HTTP %1).").arg(c.status)));
  }

  // Without a key nothing leaves.
  VigilTestBed bed(false, VigilTestBed::utc(10, 50));
  bed.vigil->joinNext();
  finish(bed.vigil->restoreActiveSession());
  bed.settle();
  EXPECT_FALSE(bed.vigil->isEnlisted());
  EXPECT_TRUE(bed.standin.log().isEmpty());
  EXPECT_TRUE(bed.transport.sent.isEmpty());
}

// The fire level marks which room is held: 3 is the first one and has to survive each failure, 4
// is the one that replaces it at the end.
TEST(VigilService, ARoomThatDoesNotDecodeOrIsRefusedKeepsTheOldOneAndSaysWhy) {
  VigilTestBed bed(true, VigilTestBed::utc(11, 5));
  bed.room("burning", R"(, "fireLevel": 3)");
  finish(bed.vigil->restoreActiveSession());
  ASSERT_EQ(bed.vigil->room()->fireLevel, 3);
  // The error code in the body decides the text when it is a known one, as with the 503; an empty
  // body falls back to the text built from the status.
  const struct {
    int status;
    QByteArray body;
    QString error;
  } cases[] = {
      {200, R"({"phase": 2})", QString()},  // the decoding error's own text
      {503, R"({"error": "rate_limited"})", "La veillée se scelle — réessaie dans un instant."},
      {500, "", "Erreur serveur (HTTP 500)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body.toStdString());
    bed.answer("GET", "/api/vigil/room", c.status, c.body);
    // A failed refresh still returns a room, the old one, so a caller cannot tell failure from the
    // returned value and has to look at `lastError()`.
    const std::optional<VigilRoom> room = finish(bed.vigil->refreshRoom());
    EXPECT_EQ(room->fireLevel, 3);
    EXPECT_EQ(bed.vigil->room()->fireLevel, 3);
    ASSERT_TRUE(bed.vigil->lastError());
    // The decoder words this error itself, so the test asks just that it names the field that did
    // not decode.
    if (c.error.isEmpty()) {
      EXPECT_TRUE(bed.vigil->lastError()->contains("phase")) << bed.vigil->lastError()->toStdString();
    } else {
      EXPECT_EQ(bed.vigil->lastError(), c.error);
    }
  }
  // A refresh that succeeds also clears the error left by the last failure.
  bed.room("burning", R"(, "fireLevel": 4)");
  finish(bed.vigil->refreshRoom());
  EXPECT_EQ(bed.vigil->room()->fireLevel, 4);
  EXPECT_FALSE(bed.vigil->lastError());
}

// The lobby opens 600 s before the slot, that second included: 10:49:59 is 601 s ahead of 11:00
// and arms, 10:50:00 is exactly 600 s ahead and joins. At 11:00:00 sharp the slot of 11:00 is no
// longer the next one, so the choice moves to 11:30.
TEST(VigilService, JoiningArmsTheNextSlotAndJoinsWhenItsLobbyOpens) {
  const struct {
    QDateTime at;
    QString slot;
    bool atOnce;
  } cases[] = {
      {VigilTestBed::utc(10, 49, 59), VigilTestBed::slot(11, 0), false},
      {VigilTestBed::utc(10, 50), VigilTestBed::slot(11, 0), true},
      {VigilTestBed::utc(11, 0), VigilTestBed::slot(11, 30), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at.toString(Qt::ISODate).toStdString());
    VigilTestBed bed(true, c.at);
    bed.answer("POST", "/api/vigil/join", 200);
    bed.room("lobby");
    bed.vigil->joinNext();
    bed.settle();
    if (c.atOnce) {
      EXPECT_EQ(bed.vigil->stage(), Stage::of(Kind::lobby, c.slot));
      EXPECT_EQ(bed.count(kJoin), 1);
      continue;
    }
    EXPECT_EQ(bed.vigil->stage(), Stage::of(Kind::arming, c.slot));
    // Arming waits locally: a tick is due in 20 s and no request has been made.
    EXPECT_EQ(bed.nextIn(), 20);
    EXPECT_TRUE(bed.standin.log().isEmpty());
    // Arming, a second ask changes nothing.
    bed.vigil->joinNext();
    EXPECT_EQ(bed.nextIn(), 20);
  }

  // Armed at 10:49:59, the tick of 10:50:19 joins.
  VigilTestBed bed(true, VigilTestBed::utc(10, 49, 59));
  bed.answer("POST", "/api/vigil/join", 200);
  bed.room("lobby");
  bed.vigil->joinNext();
  // The lobby opens at 10:50:00, but the join waits for the armed tick, 10:49:59 plus 20 s.
  bed.play(VigilTestBed::utc(10, 50, 18));
  EXPECT_TRUE(bed.standin.log().isEmpty());
  bed.play(VigilTestBed::utc(10, 50, 19));
  // The room is asked for after the join, for the same slot, and it is the room's phase that puts
  // the stage in the lobby.
  EXPECT_EQ(bed.paths(), (QStringList{"POST " + kJoin, "GET " + kRoom}));
  EXPECT_EQ(bed.standin.log().at(1).query, "slot=2025-03-04T11:00Z");
  EXPECT_EQ(bed.vigil->stage(), Stage::of(Kind::lobby, VigilTestBed::slot(11, 0)));
  // In the lobby a second ask changes nothing either.
  bed.vigil->joinNext();
  bed.settle();
  EXPECT_EQ(bed.count(kJoin), 1);
}

// In the lobby, 121 s before the half hour waits 60 s and 120 s before it waits 20 s. While
// burning, the usual 30 s shortens to 5 s near the end, and a wait is cut where it would overrun a
// mark: 11:24:50 plus 11 s lands at 11:25:01, and 11:29:58 plus 2 s lands on the close. The value
// -1 means that no tick is pending.
TEST(VigilService, TheNextTickFollowsTheStageAndTheClock) {
  const struct {
    const char* phase;
    QDateTime at;
    double next;
  } cases[] = {
      {"lobby", VigilTestBed::utc(10, 57, 59), 60},  {"lobby", VigilTestBed::utc(10, 58), 20},
      {"lobby", VigilTestBed::utc(11, 0, 30), 60},   {"burning", VigilTestBed::utc(11, 24, 50), 11},
      {"burning", VigilTestBed::utc(11, 10), 30},    {"burning", VigilTestBed::utc(11, 27), 5},
      {"burning", VigilTestBed::utc(11, 29, 58), 2}, {"resolved", VigilTestBed::utc(11, 10), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at.toString(Qt::ISODate).toStdString());
    VigilTestBed bed(true, c.at);
    bed.room(c.phase);
    finish(bed.vigil->restoreActiveSession());
    // A restore looks at the half hour now running, so 10:57:59 gives 10:30 and not the coming
    // 11:00, even when the room reports a lobby.
    EXPECT_EQ(bed.vigil->stage().slot,
              VigilTestBed::slot(c.at.time().hour(), c.at.time().minute() < 30 ? 0 : 30));
    EXPECT_EQ(bed.nextIn(), c.next);
  }

  // Past the slot's close the room is asked every second; a room still
  // burning ten minutes after the close is finished here.
  VigilTestBed bed;
  // Entering two seconds before the close lets the next tick fall on 11:30:00, from where the
  // one-second pace applies.
  burnAt(bed, VigilTestBed::utc(11, 29, 58));
  bed.play(VigilTestBed::utc(11, 31));
  EXPECT_EQ(bed.nextIn(), 1);
  // 11:39:59 is 599 s after the close and still waits for a result; at 11:40:00 the 600 s of
  // `kResultWaitSeconds` have passed and the vigil ends without one.
  bed.play(VigilTestBed::utc(11, 39, 59));
  EXPECT_TRUE(bed.vigil->stage().is(Kind::burning));
  bed.play(VigilTestBed::utc(11, 40));
  EXPECT_EQ(bed.vigil->stage(), Stage::of(Kind::resolved, VigilTestBed::slot(11, 0)));
  EXPECT_EQ(bed.nextIn(), -1);
  // Resolved, joining again arms the next vigil.
  bed.vigil->joinNext();
  // At 11:40 the next slot is 12:00, whose lobby opens at 11:50, so the service arms; the finished
  // vigil's room is dropped at once.
  EXPECT_EQ(bed.vigil->stage(), Stage::of(Kind::arming, VigilTestBed::slot(12, 0)));
  EXPECT_FALSE(bed.vigil->room());
}

// At 10:55 the lobby of 11:00 is already open, yet a restore asks about 10:30 alone. A missing
// room is an ordinary outcome here, so the 404 leaves no error to show.
TEST(VigilService, RestoringLeavesABurningVigilAloneAndEndsIdleWithoutARoom) {
  VigilTestBed bed(true, VigilTestBed::utc(10, 55));
  finish(bed.vigil->restoreActiveSession());  // 404: no room
  ASSERT_EQ(bed.standin.log().size(), 1);
  EXPECT_EQ(bed.standin.log().at(0).query, "slot=2025-03-04T10:30Z");
  EXPECT_EQ(bed.vigil->stage(), Stage::idle());
  EXPECT_FALSE(bed.vigil->lastError());

  burnAt(bed, VigilTestBed::utc(11, 5));
  // The log is emptied so that what follows is judged without the requests made on entering the
  // fire.
  bed.standin.clearLog();
  finish(bed.vigil->restoreActiveSession());
  bed.vigil->joinNext();
  bed.settle();
  EXPECT_TRUE(bed.standin.log().isEmpty());
  EXPECT_TRUE(bed.vigil->stage().is(Kind::burning));
}

// Beats ride on the ticks, which come every 30 s at this hour, so a beat due after a minute goes
// out at every second tick.
TEST(VigilService, BeatsGoEveryMinuteWhileActiveAndAFailedOneGoesAgainAtTheNextTick) {
  VigilTestBed bed;
  burnAt(bed, VigilTestBed::utc(11, 5));
  bed.play(VigilTestBed::utc(11, 5, 30));  // first burning tick
  EXPECT_EQ(bed.count(kBeat), 1);
  EXPECT_EQ(bed.bodies(kBeat).at(0), (QJsonObject{{"slot", VigilTestBed::slot(11, 0)}}));
  bed.play(VigilTestBed::utc(11, 6));
  EXPECT_EQ(bed.count(kBeat), 1);  // 30 s later: not yet
  bed.answer("POST", "/api/vigil/beat", 500);
  // The beat is due, 60 s after 11:05:30, but is refused. A refused beat does not count as the
  // last one, otherwise the next would wait until 11:07:30.
  bed.play(VigilTestBed::utc(11, 6, 30));
  EXPECT_EQ(bed.count(kBeat), 2);
  bed.answer("POST", "/api/vigil/beat", 200);
  bed.play(VigilTestBed::utc(11, 7));
  EXPECT_EQ(bed.count(kBeat), 3);  // the failed one again, 30 s later
  bed.appActive = false;
  // A beat falls due at 11:08, but ticks without the focus send none.
  bed.play(VigilTestBed::utc(11, 10));
  EXPECT_EQ(bed.count(kBeat), 3);
  bed.appActive = true;
  // The first tick after the focus returns sends a single beat; the minutes missed are not made
  // up.
  bed.play(VigilTestBed::utc(11, 10, 30));
  EXPECT_EQ(bed.count(kBeat), 4);
}

TEST(VigilService, AHeldVigilPaysItsRewardOnceOverTwoFinishes) {
  StoreTestBed stores;
  TovikStore character(stores.folders, stores.cloud, stores.scheduler, stores.clock);
  // The gold is compared with this starting value, so the test does not depend on what the
  // character begins with.
  const qint64 gold = character.payload()->gold;
  VigilTestBed bed;
  bed.vigil->bind(&character);
  burnAt(bed, VigilTestBed::utc(11, 26));
  // The reward comes with the room that reports the result; the tick that reads it both ends the
  // vigil and credits the gold.
  bed.room("resolved",
           R"(, "you": {"held": true, "reward": 55, "receiptId": "worldboss:vigil:2025-03-04T11:00Z:7"})");
  bed.play(VigilTestBed::utc(11, 27));
  EXPECT_EQ(bed.vigil->stage(), Stage::of(Kind::resolved, VigilTestBed::slot(11, 0)));
  EXPECT_EQ(character.payload()->gold, gold + 55);

  // The same vigil finished again pays nothing more.
  bed.room("burning");
  // The server reporting the fire again takes the same service from resolved back to burning, so a
  // second finish meets the receipt already credited.
  finish(bed.vigil->restoreActiveSession());
  bed.room("resolved",
           R"(, "you": {"held": true, "reward": 55, "receiptId": "worldboss:vigil:2025-03-04T11:00Z:7"})");
  bed.play(VigilTestBed::utc(11, 29));
  EXPECT_TRUE(bed.vigil->stage().is(Kind::resolved));
  EXPECT_EQ(character.payload()->gold, gold + 55);

  // Not held, no reward or no receipt: nothing.
  for (const char* you : {R"({"held": false, "reward": 55, "receiptId": "r2"})",
                          R"({"held": true, "reward": 0, "receiptId": "r3"})",
                          R"({"held": true, "reward": 55, "receiptId": ""})"}) {
    SCOPED_TRACE(you);
    VigilTestBed other;
    other.vigil->bind(&character);
    burnAt(other, VigilTestBed::utc(11, 26));
    other.room("resolved", QByteArray(R"(, "you": )") + you);
    other.play(VigilTestBed::utc(11, 27));
    EXPECT_TRUE(other.vigil->stage().is(Kind::resolved));
    EXPECT_EQ(character.payload()->gold, gold + 55);
  }
}

// Leaving comes before `settle`, while the join is still unanswered. The request did go out, as
// its count shows, but its 200 may not bring the lobby, a room or a tick back.
TEST(VigilService, AnAnswerAfterLeavingChangesNothing) {
  VigilTestBed bed(true, VigilTestBed::utc(10, 50));
  bed.answer("POST", "/api/vigil/join", 200);
  bed.room("lobby");
  bed.vigil->joinNext();
  bed.vigil->leave();
  bed.settle();
  EXPECT_EQ(bed.count(kJoin), 1);
  EXPECT_EQ(bed.vigil->stage(), Stage::idle());
  EXPECT_FALSE(bed.vigil->room());
  EXPECT_EQ(bed.nextIn(), -1);
  // The user may join again at once.
  bed.vigil->joinNext();
  bed.settle();
  EXPECT_TRUE(bed.vigil->stage().is(Kind::lobby));
}

// Reading gives exactly three lines, padded with empty ones or cut, with the text kept as typed,
// even " \n". The session keeps the written lines, up to the count: a blank above A and B with a
// count of 2 gives A and B, not the blank and A.
TEST(VigilService, SavedPledgeLinesReadAsThreeAndTheSessionTakesTheWrittenOnes) {
  const struct {
    const char* name;
    QStringList saved;
    std::optional<int> count;  // sent at join; absent: counted from the lines
    QStringList read;
    QStringList session;
  } cases[] = {
      {"two written and a blank", {"A", "B", " \n"}, std::nullopt, {"A", "B", " \n"}, {"A", "B"}},
      {"five lines", {"A", "B", "C", "D", "E"}, std::nullopt, {"A", "B", "C"}, {"A", "B", "C"}},
      {"one line", {"A"}, std::nullopt, {"A", "", ""}, {"A"}},
      {"a blank above two written", {"", "A", "B"}, 2, {"", "A", "B"}, {"A", "B"}},
      {"nothing saved", {}, std::nullopt, {"", "", ""}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VigilTestBed bed;
    const QString slot = VigilTestBed::slot(11, 0);
    VigilService::persistLines(bed.preferences, c.saved, slot);
    if (c.count) bed.preferences.set("vigil.pledge.count." + slot, *c.count);
    EXPECT_EQ(VigilService::persistedLines(bed.preferences, slot), c.read);
    burnAt(bed, VigilTestBed::utc(11, 5));
    EXPECT_EQ(bed.vigil->sessionPledgeLines(), c.session);
    // The checks match the session's lines one for one, not the three of the editor, so an index
    // into one serves the other.
    EXPECT_EQ(bed.vigil->doneChecks(), QList<bool>(c.session.size(), false));
  }
}

// A report carries the running total of kept pledges and not which one was ticked: the two first
// ticks send 1, then 2.
TEST(VigilService, KeptPledgesAreReportedOnceEachAndAFailedReportIsRetriedUntilTheClose) {
  VigilTestBed bed;
  const QString slot = VigilTestBed::slot(11, 0);
  VigilService::persistLines(bed.preferences, {"A", "B", "C"}, slot);
  burnAt(bed, VigilTestBed::utc(11, 5));
  bed.vigil->toggleDone(0);
  bed.vigil->toggleDone(1);
  bed.settle();
  // Going down to 1 is not reported, and coming back to 2 does not exceed the 2 already
  // acknowledged. The index 5 lies outside the three checks and is ignored.
  bed.vigil->toggleDone(1);  // unticked: nothing sent
  bed.vigil->toggleDone(1);  // ticked again: acknowledged already
  bed.vigil->toggleDone(5);
  bed.settle();
  EXPECT_EQ(bed.bodies(kDone),
            (QList<QJsonObject>{{{"slot", slot}, {"done", 1}}, {{"slot", slot}, {"done", 2}}}));
  EXPECT_EQ(VigilService::persistedChecks(bed.preferences, slot), (QList<bool>{true, true, false}));

  // After a relaunch the two checks count as reported.
  bed.make();
  burnAt(bed, VigilTestBed::utc(11, 6));
  bed.play(VigilTestBed::utc(11, 7));
  EXPECT_EQ(bed.count(kDone), 2);
  // This follows `burnAt`, which sets the answer back to 200. The third tick then fails and stays
  // pending.
  bed.answer("POST", "/api/vigil/done", 500);
  bed.vigil->toggleDone(2);
  bed.settle();
  EXPECT_EQ(bed.count(kDone), 3);
  // While the vigil burns the retry waits for the tick, 30 s after the failure; the 20 s timer has
  // added nothing at 11:07:20.
  bed.play(VigilTestBed::utc(11, 7, 30));  // the next tick sends it again
  EXPECT_EQ(bed.count(kDone), 4);

  // After the finish, every 20 s until the slot closes.
  bed.room("resolved");
  bed.play(VigilTestBed::utc(11, 8));
  ASSERT_TRUE(bed.vigil->stage().is(Kind::resolved));
  // The count is taken after the finish because the report is still failing and a tick or the
  // finish may have tried it again.
  const qsizetype atFinish = bed.count(kDone);
  bed.vigil->toggleDone(0);  // outside burning: nothing
  EXPECT_EQ(bed.vigil->doneChecks(), (QList<bool>{true, true, true}));
  bed.play(VigilTestBed::utc(11, 8, 20));
  EXPECT_EQ(bed.count(kDone), atFinish + 1);
  bed.play(VigilTestBed::utc(11, 30));
  // From 11:08:20 to 11:29:40 there are 1280 s, that is 64 steps of 20 s and so 65 sends. The one
  // that would fall on 11:30:00 is not sent, and no timer stays behind.
  EXPECT_EQ(bed.count(kDone), atFinish + 65);  // 11:08:20, 11:08:40 ... 11:29:40
  bed.play(VigilTestBed::utc(11, 35));
  EXPECT_EQ(bed.count(kDone), atFinish + 65);
  EXPECT_EQ(bed.scheduler.pendingCount(), 0);
}

TEST(VigilService, CriesAreLimitedInNumberAndPaceAndEachRoomCryShowsOnce) {
  VigilTestBed bed;
  burnAt(bed, VigilTestBed::utc(11, 5));
  // An unknown key is refused before anything is counted, so it costs neither a cry nor a wait.
  bed.vigil->sendCry("pas-un-cri");
  EXPECT_TRUE(bed.vigil->canCry());
  EXPECT_FALSE(bed.vigil->cryCooldownUntil());
  bed.vigil->sendCry("courage");
  bed.settle();
  EXPECT_EQ(bed.bodies(kCry),
            (QList<QJsonObject>{{{"slot", VigilTestBed::slot(11, 0)}, {"key", "courage"}}}));
  // After 9 s the user still has to wait; one more second makes the 10 s of the pace, that second
  // included.
  for (const int wait : {9, 1}) {
    bed.clock.advance(std::chrono::seconds(wait));
    EXPECT_EQ(bed.vigil->canCry(), wait == 1);
  }
  // Twelve more tries follow the first cry, 10 s apart so that the pace refuses none of them. The
  // thirteenth cry in all meets the limit of twelve.
  for (int i = 2; i <= 13; ++i) {
    bed.vigil->sendCry("courage");
    bed.clock.advance(std::chrono::seconds(10));
  }
  bed.settle();
  EXPECT_EQ(bed.count(kCry), 12);
  EXPECT_FALSE(bed.vigil->canCry());

  // A room cry seen twice makes one toast, shown 4.5 s and gone at 4.6 s.
  const QDateTime received = bed.clock.now();
  // Two cries by the same tovik differ in their time and so make two toasts. The third has an
  // unknown key and makes none, which leaves 2 after both refreshes.
  bed.room("burning", R"(, "cries": [{"tovikName": "Lune", "key": "courage", "at": 1741086300.5},
                                     {"tovikName": "Lune", "key": "presque", "at": 1741086301},
                                     {"tovikName": "Brise", "key": "inconnu", "at": 1741086302}])");
  finish(bed.vigil->refreshRoom());
  finish(bed.vigil->refreshRoom());
  ASSERT_EQ(bed.vigil->cryToasts().size(), 2);
  EXPECT_EQ(bed.vigil->activeToast("Lune", received.addMSecs(4500))->key,
            "courage");  // the first of the room
  EXPECT_FALSE(bed.vigil->activeToast("Lune", received.addMSecs(4600)));
  EXPECT_FALSE(bed.vigil->activeToast("Brise", received));
}

// The stage follows the phase the server reports, so the fire burns at 10:53 although the slot
// starts at 11:00.
TEST(VigilService, TheStandinsDefaultScriptPlaysAWholeVigil) {
  StoreTestBed stores;
  TovikStore character(stores.folders, stores.cloud, stores.scheduler, stores.clock);
  const qint64 gold = character.payload()->gold;
  VigilTestBed bed(true, VigilTestBed::utc(10, 52));
  StandinScript::load(StandinScript::defaultScript(), bed.standin);
  bed.vigil->bind(&character);
  VigilService::persistLines(bed.preferences, {"Relire le devis"}, VigilTestBed::slot(11, 0));
  bed.vigil->joinNext();
  bed.settle();
  EXPECT_TRUE(bed.vigil->stage().is(Kind::lobby));
  EXPECT_EQ(bed.vigil->room()->roster.size(), 2);
  bed.play(VigilTestBed::utc(10, 53));
  ASSERT_TRUE(bed.vigil->stage().is(Kind::burning));
  bed.vigil->toggleDone(0);
  bed.vigil->sendCry(QStringLiteral("courage"));
  // The minute holds two burning ticks: the one of 10:53:30 sends the beat, and at 10:54 the next
  // beat is not due yet, hence exactly one.
  bed.play(VigilTestBed::utc(10, 54));
  EXPECT_EQ(bed.vigil->stage(), Stage::of(Kind::resolved, VigilTestBed::slot(11, 0)));
  EXPECT_EQ(character.payload()->gold, gold + 95);
  for (const QString& path : {kJoin, kBeat, kDone, kCry}) EXPECT_EQ(bed.count(path), 1) << path.toStdString();
}

// A 429 uses up the cry, a 500 returns it but keeps the wait, and a 404 clears the wait and stops
// further cries for this service.
TEST(VigilService, ARefusedCryIsGivenBackAndAMissingEndpointSwitchesCriesOff) {
  const struct {
    int status;
    bool cooldownStands;
    bool switchedOff;
  } cases[] = {{429, true, false}, {500, true, false}, {404, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    VigilTestBed bed;
    burnAt(bed, VigilTestBed::utc(11, 5));
    bed.answer("POST", "/api/vigil/cry", c.status);
    for (int i = 0; i < 12; ++i) {
      bed.vigil->sendCry("courage");
      bed.settle();
      bed.clock.advance(std::chrono::seconds(10));
    }
    // A 429 keeps every cry counted; the others give them back.
    EXPECT_EQ(bed.count(kCry), c.switchedOff ? 1 : 12);
    // After the 500s the count is back at zero, so this cry goes out and starts a new wait. After
    // the 429s it is refused by the limit, and the value read next is the twelfth cry's, already
    // past: a value there does not mean that a wait is running.
    bed.vigil->sendCry("courage");
    EXPECT_EQ(bed.vigil->cryCooldownUntil().has_value(), !c.switchedOff);
    EXPECT_FALSE(bed.vigil->canCry());  // twelve counted, a wait, or switched off
    bed.clock.advance(std::chrono::seconds(10));
    // With the wait over, what remains is the limit for the 429, the switch for the 404, and
    // nothing for the 500.
    EXPECT_EQ(bed.vigil->canCry(), c.status == 500);
  }
}

TEST(VigilService, SeenCriesKeepTheMostRecentSoAnOldOneComingBackShowsAgain) {
  VigilTestBed bed;
  burnAt(bed, VigilTestBed::utc(11, 5));
  QStringList events;
  // The time sets one cry apart from another, since name and key are the same throughout: the seen
  // keys run from "Lune|0" to "Lune|64".
  for (int i = 0; i < 65; ++i)
    events << QStringLiteral(R"({"tovikName": "Lune", "key": "courage", "at": %1})").arg(i);
  bed.room("burning", QByteArray(R"(, "cries": [)") + events.join(", ").toUtf8() + "]");
  finish(bed.vigil->refreshRoom());
  EXPECT_EQ(bed.vigil->cryToasts().size(), 65);
  // The 48 most recent stay seen; the first ones are forgotten.
  bed.room("burning", QByteArray(R"(, "cries": [)") + events.at(0).toUtf8() + ", " + events.at(17).toUtf8() +
                          ", " + events.at(64).toUtf8() + "]");
  finish(bed.vigil->refreshRoom());
  // Of cries 0 to 64 the last 48 are 17 to 64. So 17, the oldest still remembered, and 64 add
  // nothing, while 0 shows again: 65 and 1 make 66. The clock has not moved, so no toast has aged
  // out.
  EXPECT_EQ(bed.vigil->cryToasts().size(), 66);
  EXPECT_EQ(bed.vigil->cryToasts().last().id, "Lune|0");
}
