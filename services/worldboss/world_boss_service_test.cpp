#include "services/worldboss/world_boss_service.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

#include "data/testing/store_test_bed.h"
#include "data/tovik_store.h"
#include "services/backend/backend_key.h"
#include "services/testing/world_boss_test_bed.h"
#include "tools/backend_standin/standin_script.h"

namespace {

// Spelled out instead of taken from WorldBossSync: these names are stored on users' machines, so
// changing a constant has to fail here.
const QString kKeyAccount = QStringLiteral("worldboss.apiKey");
const QString kEnroll = QStringLiteral("worldboss.enroll.v1");
const QString kSelfPush = QStringLiteral("worldboss.selfpush.v1");

// Needs a record in the bed, since the payload is dereferenced unchecked. Only the total changes;
// streak, name and vocation stay as they were.
void setTotalXp(WorldBossTestBed& bed, qint64 total) {
  CharacterSnapshot record = *bed.character.payload();
  record.totalXp = total;
  bed.character.setPayload(record);
}

// The clock and the argument get the same instant: the push takes its day and hour from the
// argument, while myDealtToday asks the clock. The payload is read at the call, so an XP change
// made just before is included.
void push(WorldBossTestBed& bed, const QDateTime& now, qint64 quests) {
  bed.clock.setNow(now);
  finish(bed.service->pushDailyStatsIfNeeded(bed.service->currentPayload(), quests, now));
}

const QString kNotEnlisted = QStringLiteral("Tu n'as pas encore hissé ta bannière.");

// Points the backend address at `root`; an empty text removes the preference.
void pointBackendAt(WorldBossTestBed& bed, const QString& root) {
  if (root.isEmpty()) {
    bed.preferences.remove(QString::fromLatin1(BackendSettings::kBaseURLPreference));
  } else {
    bed.preferences.set(QString::fromLatin1(BackendSettings::kBaseURLPreference), root);
  }
}

// Reads the keychain directly instead of asking the service, and so shows what a restart would
// find.
std::optional<BackendKey> heldKey(WorldBossTestBed& bed) {
  return BackendKey::decode(bed.keychain.string(kKeyAccount).value_or(QString()));
}

}  // namespace

// The bed holds a key, so the failures come from the address alone. The push gets past isEnlisted,
// which stays true without a usable root, writes its bookkeeping, and fails when keyedCall asks
// for the root; the catch then removes the day again.
TEST(WorldBossService, WithoutAUsableRootNothingIsSent) {
  for (const QString& root :
       {QString(), QStringLiteral("pas une adresse"), QStringLiteral("ftp://x.example")}) {
    SCOPED_TRACE(root.toStdString());
    WorldBossTestBed bed(true);
    // Has to be set before make(), because the service keeps its own copy of the backend settings
    // from construction on.
    bed.rootOverride = root;
    bed.make();
    const QString notConfigured = QStringLiteral("Backend non configuré.");
    EXPECT_EQ(failureText(bed.service->enlist(QStringLiteral("Anne"))), notConfigured);
    EXPECT_EQ(failureText(bed.service->fetchBoard()), notConfigured);
    push(bed, bed.paris(18, 30), 3);
    EXPECT_TRUE(bed.standin.log().isEmpty());
    EXPECT_FALSE(bed.preferences.value("worldboss.lastPushDay"));  // the next call tries again
  }
}

// Length is counted in graphemes after trimming: an e with a combining accent is two code points
// but one character, and is refused like a single letter.
TEST(WorldBossService, EnlistingTrimsThePseudoAndSendsNoBearer) {
  const struct {
    const char* name;
    std::optional<QString> pseudo;
    bool record;
    std::optional<const char*> sent;  // none: refused before sending
  } cases[] = {
      {"one letter between blanks", QStringLiteral("  a \n"), true, std::nullopt},
      {"two letters between blanks", QStringLiteral("  ab  "), true, "ab"},
      {"no pseudo: the record's name", std::nullopt, true, "Anne"},
      {"no pseudo, no record", std::nullopt, false, std::nullopt},
      {"one grapheme of two code points", QStringLiteral("e\u0301"), true, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WorldBossTestBed bed;
    if (!c.record) bed.character.setPayload(std::nullopt);
    bed.answer("POST", "/api/worldboss/enlist", 200, R"({"apiKey": "wb_new", "raiderId": "r-7"})");
    bed.answer("GET", "/api/worldboss/board", 200, worldBossBoard());
    // The refusal comes before the root is read or anything is awaited, hence the empty log.
    if (!c.sent) {
      EXPECT_EQ(failureText(bed.service->enlist(c.pseudo)),
                QStringLiteral("Choisis un pseudo d'au moins 2 caractères."));
      EXPECT_TRUE(bed.standin.log().isEmpty());
      EXPECT_FALSE(bed.service->isEnlisted());
      continue;
    }
    finish(bed.service->enlist(c.pseudo));
    // Exactly two requests: the enlistment, then the board that enlist fetches by itself.
    ASSERT_EQ(bed.standin.log().size(), 2);
    const StandinRequest& enlist = bed.standin.log().at(0);
    EXPECT_EQ(enlist.path, "/api/worldboss/enlist");
    EXPECT_EQ(bed.body(0)["tovikName"], QString::fromUtf8(*c.sent));
    EXPECT_EQ(bed.body(0)["avatar"], "tovik_heroicPapa_erudit");
    EXPECT_EQ(bed.body(0)["vocation"], "erudit");
    EXPECT_FALSE(enlist.header("authorization"));
    EXPECT_EQ(enlist.header("x-signup-secret"), QByteArray(WorldBossTestBed::kSignup));
    // The board follows with the new key.
    EXPECT_EQ(bed.standin.log().at(1).header("authorization"), "Bearer wb_new");
    EXPECT_EQ(bed.standin.log().at(1).query, "today=2025-03-04");
    EXPECT_TRUE(bed.service->isEnlisted());
    EXPECT_FALSE(bed.service->storeStatus());
    // Kept with the origin that issued it.
    EXPECT_EQ(heldKey(bed), (BackendKey{"wb_new", bed.standin.root()}));
    EXPECT_EQ(bed.preferences.stringValue("worldboss.raiderId"), "r-7");
    // Whole objects are compared, so an extra field such as the key would fail the test, while the
    // order of fields in the stored text does not matter.
    EXPECT_EQ(QJsonDocument::fromJson(*bed.cloud.dataValue(kEnroll)).object(),
              (QJsonObject{{"raiderId", "r-7"}}));
    EXPECT_TRUE(bed.service->latestBoard());
  }
}

// Success takes both a status of exactly 200 and a non-empty text as key. A 200 without a key is
// reported with its own status, and a 201 is refused although it carries one.
TEST(WorldBossService, AnEnlistmentWithoutAKeyStoresNothing) {
  const struct {
    const char* name;
    int status;
    QByteArray body;
    const char* text;
  } cases[] = {
      {"an empty key", 200, R"({"apiKey": ""})", "Erreur serveur (HTTP 200)."},
      {"no key", 200, R"({"raiderId": "r"})", "Erreur serveur (HTTP 200)."},
      {"not an object", 200, R"(["wb"])", "Erreur serveur (HTTP 200)."},
      {"a refused name", 400, R"({"error": "invalid_tovik_name"})",
       "Choisis un pseudo d'au moins 2 caractères."},
      {"201 with a key", 201, R"({"apiKey": "wb"})", "Erreur serveur (HTTP 201)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WorldBossTestBed bed;
    bed.answer("POST", "/api/worldboss/enlist", c.status, c.body);
    EXPECT_EQ(failureText(bed.service->enlist(QStringLiteral("Anne"))), QString::fromUtf8(c.text));
    EXPECT_FALSE(bed.service->isEnlisted());
    EXPECT_TRUE(bed.keychain.items().isEmpty());
    EXPECT_TRUE(bed.preferences.keys().isEmpty());
    EXPECT_FALSE(bed.cloud.value(kEnroll));
    // Only the enlistment was sent: it throws before the board is asked for.
    EXPECT_EQ(bed.standin.log().size(), 1);
  }
}

TEST(WorldBossService, TheKeyGoesOnlyToTheOriginThatIssuedIt) {
  WorldBossTestBed bed;
  bed.answer("POST", "/api/worldboss/enlist", 200, R"({"apiKey": "wb_new"})");
  bed.answer("GET", "/api/worldboss/board", 200, worldBossBoard());
  bed.answer("POST", "/api/worldboss/stats", 200, "{}");
  finish(bed.service->enlist(QStringLiteral("Anne")));
  ASSERT_TRUE(bed.service->isEnlisted());
  // A second listening server, so that a key sent to the wrong port would show up in a log instead
  // of vanishing in a refused connection.
  BackendStandin other;
  ASSERT_TRUE(other.listen());
  const QString port = QString::number(bed.standin.port());
  const struct {
    const char* name;
    QString root;
    bool sent;
  } cases[] = {
      {"the same origin under another path", bed.root() + "/v2", true},
      {"another host name for the same server", "http://localhost:" + port, false},
      {"another port", other.root().toString(), false},
      {"another scheme", "https://127.0.0.1:" + port, false},
      {"the issuing root again", QString(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bed.standin.clearLog();
    // Without this the last case would find the first case's push of the same damage, send
    // nothing, and log one request instead of two.
    bed.preferences.remove("worldboss.lastPushDay");
    QSignalSpy changed(bed.service.get(), &WorldBossService::changed);
    pointBackendAt(bed, c.root);
    EXPECT_GE(changed.size(), 1);
    EXPECT_EQ(bed.service->isEnlisted(), c.sent);

    const QString board = failureText(bed.service->fetchBoard());
    push(bed, bed.paris(19, 0), 1);
    const QString key = finish(bed.service->keyFor(QUrl(c.root.isEmpty() ? bed.root() : c.root)));
    if (!c.sent) {
      EXPECT_EQ(board, kNotEnlisted);
      EXPECT_TRUE(key.isEmpty());
      EXPECT_TRUE(bed.standin.log().isEmpty());
      EXPECT_TRUE(other.log().isEmpty());
      continue;
    }
    EXPECT_EQ(key, "wb_new");
    // The board and the push, one each; keyFor alone sends nothing.
    ASSERT_EQ(bed.standin.log().size(), 2);
    for (const StandinRequest& request : bed.standin.log())
      EXPECT_EQ(request.header("authorization"), "Bearer wb_new") << request.path.toStdString();
    EXPECT_TRUE(bed.standin.log().at(0).path.startsWith(QUrl(c.root).path() + "/api/worldboss/"));
  }

  // Enlisting on another backend replaces the key, bound there.
  other.answer("POST", "/api/worldboss/enlist",
               StandinAnswer::json(200, QByteArray(R"({"apiKey": "wb_other"})")));
  other.answer("GET", "/api/worldboss/board", StandinAnswer::json(200, worldBossBoard()));
  pointBackendAt(bed, other.root().toString());
  finish(bed.service->enlist(QStringLiteral("Anne")));
  EXPECT_TRUE(bed.service->isEnlisted());
  EXPECT_EQ(other.log().last().header("authorization"), "Bearer wb_other");
  EXPECT_EQ(heldKey(bed), (BackendKey{"wb_other", other.root()}));
  bed.standin.clearLog();
  // Only one key is held at a time: enlisting elsewhere replaced the first one, so going back to
  // the first address does not bring that enlistment back.
  pointBackendAt(bed, QString());
  EXPECT_FALSE(bed.service->isEnlisted());
  EXPECT_EQ(failureText(bed.service->fetchBoard()), kNotEnlisted);
  EXPECT_TRUE(bed.standin.log().isEmpty());
}

// Runs in both orders, to show that the first use decides the binding and not the root the
// settings were built with.
TEST(WorldBossService, AKeyKeptBeforeKeysWereBoundIsBoundToTheFirstRootItIsUsedWith) {
  BackendStandin other;
  ASSERT_TRUE(other.listen());
  for (const bool firstUsedElsewhere : {false, true}) {
    SCOPED_TRACE(firstUsedElsewhere ? "first used with another root" : "first used with the build's root");
    // This server outlives a pass while the bed does not, and the count at the end of the pass
    // adds up both logs.
    other.clearLog();
    WorldBossTestBed bed(true);  // the plain key of the secret store
    const QUrl first = firstUsedElsewhere ? other.root() : bed.standin.root();
    const QUrl then = firstUsedElsewhere ? bed.standin.root() : other.root();
    pointBackendAt(bed, first.toString());
    EXPECT_TRUE(bed.service->isEnlisted());
    // The outcome is ignored on purpose: keyFor binds the key before the request leaves, so the
    // binding holds even if the board fails.
    failureText(bed.service->fetchBoard());
    const QList<StandinRequest>& firstLog = firstUsedElsewhere ? other.log() : bed.standin.log();
    ASSERT_EQ(firstLog.size(), 1);
    EXPECT_EQ(firstLog.at(0).header("authorization"), QByteArray("Bearer ") + WorldBossTestBed::kKey);
    EXPECT_EQ(heldKey(bed), (BackendKey{WorldBossTestBed::kKey, first}));

    // Bound from then on, after a restart too.
    pointBackendAt(bed, then.toString());
    bed.make();
    EXPECT_FALSE(bed.service->isEnlisted());
    EXPECT_EQ(failureText(bed.service->fetchBoard()), kNotEnlisted);
    // Still the one request from before the address changed: neither server heard from the
    // restarted service.
    EXPECT_EQ(bed.standin.log().size() + other.log().size(), 1);
  }
}

// The key is stored and published before the board is fetched, so a 500 from the board costs only
// the board.
TEST(WorldBossService, AFailingBoardAfterEnlistingStillEnlists) {
  WorldBossTestBed bed;
  bed.answer("POST", "/api/worldboss/enlist", 200, R"({"apiKey": "wb_new"})");
  bed.answer("GET", "/api/worldboss/board", 500, R"({"error": "down"})");
  finish(bed.service->enlist(QStringLiteral("Anne")));
  EXPECT_TRUE(bed.service->isEnlisted());
  EXPECT_FALSE(bed.service->latestBoard());
  // No raider id: an empty one goes to the phone.
  EXPECT_EQ(QJsonDocument::fromJson(*bed.cloud.dataValue(kEnroll)).object(), (QJsonObject{{"raiderId", ""}}));
  // The restart shows that the key reached the keychain and was not merely in memory.
  bed.make();
  EXPECT_TRUE(bed.service->isEnlisted());
}

TEST(WorldBossService, ARefusedSecretStoreKeepsTheKeyForThisRunOnlyAndWritesNoRecord) {
  WorldBossTestBed bed;
  // Refused before enlisting, so the write of the new key reports failure and the service marks it
  // as held in memory only.
  bed.keychain.setAvailable(false);
  bed.answer("POST", "/api/worldboss/enlist", 200, R"({"apiKey": "wb_new", "raiderId": "r-7"})");
  bed.answer("GET", "/api/worldboss/board", 200, worldBossBoard());
  bed.answer("POST", "/api/worldboss/stats", 200, "{}");
  finish(bed.service->enlist(QStringLiteral("Anne")));
  EXPECT_TRUE(bed.service->isEnlisted());
  EXPECT_TRUE(bed.service->keyHeldForThisRunOnly());
  EXPECT_EQ(bed.service->storeStatus(),
            QStringLiteral("Trousseau indisponible\u00A0: clé du Fléau gardée jusqu'à la fermeture de Kelvara."));
  EXPECT_EQ(bed.standin.log().at(1).header("authorization"), "Bearer wb_new");
  push(bed, bed.paris(18, 30), 1);
  EXPECT_EQ(bed.standin.log().size(), 3);  // the push still goes out for this run
  EXPECT_FALSE(bed.cloud.value(kEnroll));
  EXPECT_FALSE(bed.preferences.value("worldboss.raiderId"));
  // The store is readable again before the restart, so the lost enlistment proves that the key was
  // never written, not that it could not be read.
  bed.keychain.setAvailable(true);
  bed.make();
  EXPECT_FALSE(bed.service->isEnlisted());
}

TEST(WorldBossService, TheRecordForThePhoneNeverCarriesTheKey) {
  WorldBossTestBed bed(true);
  bed.preferences.set("worldboss.raiderId", "r-7");
  // Written by an older version, with the key.
  bed.cloud.putFromOutside(kEnroll, QByteArray(R"({"raiderId": "r-7", "apiKey": "wb_key_1"})"));
  // The raider id already matches; the apiKey field alone forces the rewrite.
  bed.service->publishEnrollmentToKVSIfNeeded();
  EXPECT_EQ(QJsonDocument::fromJson(*bed.cloud.dataValue(kEnroll)).object(),
            (QJsonObject{{"raiderId", "r-7"}}));
  // Unchanged: nothing written again.
  const qsizetype writes = bed.cloud.log().size();
  bed.service->publishEnrollmentToKVSIfNeeded();
  EXPECT_EQ(bed.cloud.log().size(), writes);
  // Removed from outside: the next push call writes it again.
  bed.cloud.removeFromOutside(kEnroll);
  // At nine nothing is sent to the backend, but the record is published before the hour is looked
  // at.
  push(bed, bed.paris(9, 0), 0);
  EXPECT_EQ(QJsonDocument::fromJson(*bed.cloud.dataValue(kEnroll)).object(),
            (QJsonObject{{"raiderId", "r-7"}}));
  // Looks through all the cloud values, not just the enlistment record, in case the key ended up
  // under another name.
  for (const QString& key : bed.cloud.keys()) {
    SCOPED_TRACE(key.toStdString());
    EXPECT_FALSE(bed.cloud.value(key)->toByteArray().contains("wb_key_1"));
  }
}

TEST(WorldBossService, TheBoardIsFetchedAgainAfterFiveMinutesAndAFailureMovesNothing) {
  WorldBossTestBed bed(true);
  bed.answer("GET", "/api/worldboss/board", 200, worldBossBoard());
  QSignalSpy changed(bed.service.get(), &WorldBossService::changed);
  finish(bed.service->refreshBoardIfStale());
  ASSERT_EQ(bed.standin.log().size(), 1);
  EXPECT_EQ(bed.standin.log().at(0).header("authorization"), "Bearer wb_key_1");
  EXPECT_EQ(bed.service->latestBoard()->boss.key, "kraken");
  // The plain key is bound on the way without a signal of its own, so the one counted here is the
  // board's.
  EXPECT_EQ(changed.size(), 1);
  const QDateTime fetched = *bed.service->lastBoardFetch();

  bed.clock.advance(std::chrono::seconds(299));
  finish(bed.service->refreshBoardIfStale());
  EXPECT_EQ(bed.standin.log().size(), 1);
  bed.clock.advance(std::chrono::seconds(1));
  finish(bed.service->refreshBoardIfStale());
  EXPECT_EQ(bed.standin.log().size(), 2);

  // A text where hp needs a number makes decoding fail although the status is 200;
  // refreshBoardIfStale swallows the error.
  bed.answer("GET", "/api/worldboss/board", 200, R"({"boss": {"key": "kraken", "hp": "lots"}})");
  bed.clock.advance(std::chrono::seconds(300));
  finish(bed.service->refreshBoardIfStale());
  EXPECT_EQ(bed.standin.log().size(), 3);
  EXPECT_EQ(bed.service->latestBoard()->boss.hp, 15600);  // the last good board stays
  // The second fetch, 299 + 1 seconds after the first, was the last to succeed. The failed one did
  // not move the time, so the board is still 300 seconds old and the next call fetches at once.
  EXPECT_EQ(*bed.service->lastBoardFetch(), fetched.addSecs(300));
  finish(bed.service->refreshBoardIfStale());  // still stale: tried again at once
  EXPECT_EQ(bed.standin.log().size(), 4);

  // Not enlisted: nothing at all.
  WorldBossTestBed outsider;
  finish(outsider.service->refreshBoardIfStale());
  EXPECT_EQ(failureText(outsider.service->fetchBoard()),
            QStringLiteral("Tu n'as pas encore hissé ta bannière."));
  EXPECT_TRUE(outsider.standin.log().isEmpty());
}

// Follows one day: 5200 - 4800 gives 400 XP, which with 3 quests and a streak of 4 makes 495
// damage. Each further quest adds 25, hence 520 and then 545.
TEST(WorldBossService, TheEveningPushSendsTheDaysDamageOnceItGrows) {
  WorldBossTestBed bed(true);
  bed.answer("POST", "/api/worldboss/stats", 200, "{}");
  setTotalXp(bed, 4800);
  push(bed, bed.paris(9, 0), 0);  // the day's first call takes the baseline
  EXPECT_EQ(bed.preferences.integerValue("worldboss.xpBaseline"), 4800);
  setTotalXp(bed, 5200);
  // One minute early: nothing is sent, and the baseline stays at 4800 because its day is already
  // today's.
  push(bed, bed.paris(17, 59), 3);
  EXPECT_TRUE(bed.standin.log().isEmpty());
  EXPECT_EQ(bed.preferences.integerValue("worldboss.xpBaseline"), 4800);

  push(bed, bed.paris(18, 30), 3);
  ASSERT_EQ(bed.standin.log().size(), 1);
  EXPECT_EQ(bed.standin.log().at(0).path, "/api/worldboss/stats");
  EXPECT_EQ(bed.standin.log().at(0).header("authorization"), "Bearer wb_key_1");
  EXPECT_EQ(bed.body(0), (QJsonObject{{"day", "2025-03-04"},
                                      {"xp", 400},
                                      {"questsDone", 3},
                                      {"streak", 4},
                                      {"tovikName", "Anne"},
                                      {"avatar", "tovik_heroicPapa_erudit"},
                                      {"vocation", "erudit"}}));
  EXPECT_EQ(bed.preferences.integerValue("worldboss.dealtToday"), 495);
  EXPECT_EQ(bed.service->myDealtToday(), 495);

  // The same 495 again is not larger than what was sent, so the log does not grow.
  push(bed, bed.paris(18, 31), 3);
  EXPECT_EQ(bed.standin.log().size(), 1);
  push(bed, bed.paris(18, 32), 4);
  ASSERT_EQ(bed.standin.log().size(), 2);
  EXPECT_EQ(bed.body(1)["questsDone"], 4);
  EXPECT_EQ(bed.service->myDealtToday(), 520);

  // A failed push is tried again at the next call, even unchanged.
  bed.answer("POST", "/api/worldboss/stats", 500, "{}");
  // The fifth quest raises the damage to 545, so the push goes out and fails. Its day is removed
  // again, which lets the unchanged 545 be sent later, and the damage dealt stays at the accepted
  // 520.
  push(bed, bed.paris(18, 33), 5);
  EXPECT_EQ(bed.standin.log().size(), 3);
  EXPECT_FALSE(bed.preferences.value("worldboss.lastPushDay"));
  EXPECT_EQ(bed.service->myDealtToday(), 520);
  bed.answer("POST", "/api/worldboss/stats", 201, "{}");  // 201 is a failure too
  push(bed, bed.paris(18, 34), 5);
  EXPECT_EQ(bed.standin.log().size(), 4);
  EXPECT_FALSE(bed.preferences.value("worldboss.lastPushDay"));
  bed.answer("POST", "/api/worldboss/stats", 200, "{}");
  push(bed, bed.paris(18, 35), 5);
  EXPECT_EQ(bed.standin.log().size(), 5);
  EXPECT_EQ(bed.service->myDealtToday(), 545);
}

// The first push of a day has nothing to be compared with, so it goes out at 18:00 sharp even with
// no XP, quests or streak.
TEST(WorldBossService, AtSixTheDayIsPushedEvenWithoutDamageAndALostDaySendsNoXp) {
  WorldBossTestBed bed(true);
  bed.answer("POST", "/api/worldboss/stats", 200, "{}");
  CharacterSnapshot record = *bed.character.payload();
  record.streak = 0;
  bed.character.setPayload(record);
  push(bed, bed.paris(18, 0), 0);
  ASSERT_EQ(bed.standin.log().size(), 1);
  EXPECT_EQ(bed.body(0)["xp"], 0);
  EXPECT_EQ(bed.preferences.integerValue("worldboss.dealtToday"), 0);

  // The next day: XP lost since the baseline sends 0, and an absurd baseline
  // does not overflow.
  bed.preferences.set("worldboss.xpBaselineDay", "2025-03-05");
  bed.preferences.set("worldboss.xpBaseline", std::numeric_limits<qint64>::min());
  setTotalXp(bed, 1000);
  push(bed, bed.paris(19, 0, 5), 1);
  ASSERT_EQ(bed.standin.log().size(), 2);
  // Subtracting the smallest qint64 from 1000 would overflow; it saturates instead, and the
  // request body limits the XP to 1500. A wrapped, negative result would have been sent as 0.
  EXPECT_EQ(bed.body(1)["xp"], 1500);  // clamped, not wrapped
  bed.preferences.set("worldboss.xpBaselineDay", "2025-03-06");
  bed.preferences.set("worldboss.xpBaseline", 5000);
  // 1000 - 5000 is negative and is sent as 0. A new day also means that no earlier push is
  // compared, so the request goes out.
  push(bed, bed.paris(19, 0, 6), 1);
  ASSERT_EQ(bed.standin.log().size(), 3);
  EXPECT_EQ(bed.body(2)["xp"], 0);
}

// A phone push dated today stops this machine's push but not its own figure: the larger of the two
// is shown. A push of another day, or one without a damage field, changes nothing.
TEST(WorldBossService, ADayThePhonePushedItselfIsNotPushedHere) {
  WorldBossTestBed bed(true);
  bed.answer("POST", "/api/worldboss/stats", 200, "{}");
  // This machine pushed 495 earlier today.
  bed.preferences.set("worldboss.dealtDay", "2025-03-04");
  bed.preferences.set("worldboss.dealtToday", 495);
  // Needed because myDealtToday is asked before push() sets the clock.
  bed.clock.setNow(bed.paris(20, 0));
  const struct {
    const char* name;
    QByteArray record;
    bool pushes;
    qint64 dealt;
  } cases[] = {
      {"today's, larger", R"({"day": "2025-03-04", "damage": 800})", false, 800},
      {"today's, smaller", R"({"day": "2025-03-04", "damage": 100})", false, 495},
      {"another day's", R"({"day": "2025-03-03", "damage": 900})", true, 495},
      {"undecodable", R"({"day": "2025-03-04"})", true, 495},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bed.preferences.remove("worldboss.lastPushDay");
    // The baseline day serves as a probe: it is written right after the phone check, so its
    // presence tells whether the call got past that check.
    bed.preferences.remove("worldboss.xpBaselineDay");
    bed.standin.clearLog();
    bed.cloud.putFromOutside(kSelfPush, c.record);
    EXPECT_EQ(bed.service->myDealtToday(), c.dealt);
    push(bed, bed.paris(20, 0), 2);
    EXPECT_EQ(bed.standin.log().size(), c.pushes ? 1 : 0);
    EXPECT_EQ(bed.preferences.value("worldboss.xpBaselineDay").has_value(), c.pushes);
    // A successful push has replaced the prepared 495 with its own damage; the next case expects
    // 495 again.
    if (c.pushes) bed.preferences.set("worldboss.dealtToday", 495);
  }
}

// The first fetch finds no store and leaves no receipt behind, so the second pays the 173 gold.
// The third sees the same week's receipt and pays nothing.
TEST(WorldBossService, AWonWeekPaysItsGoldOnceAStoreIsHandedIn) {
  StoreTestBed stores;
  TovikStore character(stores.folders, stores.cloud, stores.scheduler, stores.clock);
  const qint64 gold = character.payload()->gold;

  WorldBossTestBed bed(true);
  bed.answer("GET", "/api/worldboss/board", 200, worldBossBoard(12345));
  finish(bed.service->fetchBoard());  // no store yet: nothing paid
  EXPECT_EQ(character.payload()->gold, gold);

  bed.service->setRewardStore(&character);
  finish(bed.service->fetchBoard());
  EXPECT_EQ(character.payload()->gold, gold + 173);
  EXPECT_TRUE(character.payload()->worldBossRewardReceiptIDs.contains("worldboss:2025-W09:victory"));
  finish(bed.service->fetchBoard());
  EXPECT_EQ(character.payload()->gold, gold + 173);

  // A won week without own damage, then a lost week with 5000: each stops at the first check,
  // before a reward is computed, so neither leaves a receipt.
  for (const QByteArray& board : {worldBossBoard(0, true), worldBossBoard(5000, false)}) {
    WorldBossTestBed other(true);
    other.answer("GET", "/api/worldboss/board", 200, board);
    StoreTestBed otherStores;
    TovikStore otherCharacter(otherStores.folders, otherStores.cloud, otherStores.scheduler,
                              otherStores.clock);
    other.service->setRewardStore(&otherCharacter);
    finish(other.service->fetchBoard());
    EXPECT_EQ(otherCharacter.payload()->gold, 0);
    EXPECT_TRUE(otherCharacter.payload()->worldBossRewardReceiptIDs.isEmpty());
  }
}

TEST(WorldBossService, TheStandinsDefaultScriptPlaysAWholeWeek) {
  WorldBossTestBed bed;
  StandinScript::load(StandinScript::defaultScript(), bed.standin);
  finish(bed.service->enlist(QStringLiteral("Stand-in")));
  ASSERT_TRUE(bed.service->latestBoard());
  const WorldBossBoard& board = *bed.service->latestBoard();
  EXPECT_EQ(board.banner->roster.size(), 5);
  EXPECT_TRUE(board.banner->roster.at(2).isYou);
  EXPECT_EQ(board.chronicle.size(), 2);
  EXPECT_TRUE(board.prevResult->victory);
  // This call also takes the day's baseline, so the XP is 0 and the damage has to come from the
  // quests and the streak.
  push(bed, bed.paris(18, 30), 2);
  EXPECT_EQ(bed.standin.log().last().path, "/api/worldboss/stats");
  EXPECT_GT(bed.service->myDealtToday(), 0);
}
