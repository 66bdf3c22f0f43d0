#include "services/guild/guild_service.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSignalSpy>

#include "rules/quest/xp.h"
#include "services/backend/backend_key.h"
#include "services/guild/guild_identity.h"

#include "services/testing/counting_keychain.h"
#include "services/testing/guild_test_bed.h"
#include "tools/backend_standin/standin_script.h"

namespace {

// A complete verify answer: every field readVerified() takes, with a name that differs from the
// domain so the fallback cannot hide.
const QByteArray kVerified =
    R"({"memberId": "m1", "apiKey": "gk_new", "guild": {"domain": "acme.fr", "name": "Acme", "emblem": "🦊"}})";

QStringList membershipPreferences() {
  return {"guild.memberId", "guild.email", "guild.domain", "guild.name", "guild.emblem"};
}

const QString kNotMember = QStringLiteral("Tu n'as pas encore rejoint de guilde.");

// Points the backend address at `root`; an empty text removes the preference.
void pointBackendAt(GuildTestBed& bed, const QString& root) {
  if (root.isEmpty()) {
    bed.preferences.remove(QString::fromLatin1(BackendSettings::kBaseURLPreference));
  } else {
    bed.preferences.set(QString::fromLatin1(BackendSettings::kBaseURLPreference), root);
  }
}

}  // namespace

// Membership follows what the secret store yields: absent and empty keys both leave the player
// outside, and the calls that need a key then fail before the transport.
TEST(GuildService, APlayerIsAMemberWhileTheSecretStoreHoldsAGuildKey) {
  const struct {
    const char* name;
    std::optional<QString> key;
    bool member;
  } cases[] = {
      {"no key", std::nullopt, false},
      {"an empty key", QString(), false},
      {"a key", QStringLiteral("gk_123"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GuildTestBed bed;
    // Counts the calls made on the interface thread, so the test can tell whether the service
    // reads from there.
    CountingKeychain keychain;
    if (c.key) keychain.set(*c.key, QStringLiteral("guild.apiKey"));
    // The set() above runs on this thread and may count, so the later check compares with this
    // figure, not with 0.
    const int setUp = keychain.onInterfaceThread;
    // No Run is passed, so the default onWorker applies; the thread check below depends on it.
    GuildService guild({keychain, bed.preferences, bed.cloud, bed.transport, bed.clock, bed.character,
                        nullptr, BackendSettings{bed.root(), QString::fromLatin1(GuildTestBed::kSignup)}});
    QCoro::waitFor(guild.refreshMembership());
    EXPECT_EQ(guild.isMember(), c.member);
    // Read from a worker, never on the interface thread.
    EXPECT_EQ(keychain.onInterfaceThread, setUp);
    EXPECT_FALSE(guild.guildName());
    EXPECT_FALSE(guild.currentSeason());
    // Without a key nothing is sent.
    if (!c.member) {
      // Both go through memberCall(), which throws notMember once memberKey() comes back empty.
      EXPECT_EQ(failureText(guild.fetchBoard()), "Tu n'as pas encore rejoint de guilde.");
      EXPECT_EQ(failureText(guild.leave()), "Tu n'as pas encore rejoint de guilde.");
      EXPECT_TRUE(bed.standin.log().isEmpty());
    }
  }

  // A call made before the first read has ended waits for it: the key goes out.
  {
    GuildTestBed bed;
    bed.answer("GET", "/api/guilds/board", 200, threeMemberBoard());
    CountingKeychain keychain;
    keychain.set(QStringLiteral("gk_early"), QStringLiteral("guild.apiKey"));
    GuildService guild({keychain, bed.preferences, bed.cloud, bed.transport, bed.clock, bed.character,
                        nullptr, BackendSettings{bed.root(), QString()}});
    // No refresh is awaited first, so memberKey() may find key_ unset and must then read the store
    // itself.
    finish(guild.fetchBoard());
    EXPECT_EQ(bed.standin.log().at(0).header("authorization"), "Bearer gk_early");
  }

  // Joining later: the next read says so, once.
  CountingKeychain keychain;
  GuildTestBed bed;
  GuildService guild(
      {keychain, bed.preferences, bed.cloud, bed.transport, bed.clock, bed.character, nullptr, {}},
      SecretCalls::Run::inPlace);
  EXPECT_FALSE(guild.isMember());
  QSignalSpy changed(&guild, &GuildService::changed);
  keychain.set(QStringLiteral("gk_1"), QStringLiteral("guild.apiKey"));
  QCoro::waitFor(guild.refreshMembership());
  // The second read finds the same key and isMember() does not move, so changed() stays at one
  // emission.
  QCoro::waitFor(guild.refreshMembership());
  EXPECT_TRUE(guild.isMember());
  EXPECT_EQ(changed.size(), 1);
}

TEST(GuildService, JoiningSendsTheAddressAsTypedWithTheSignupValueAndVerifyingKeepsTheMembership) {
  GuildTestBed bed;
  bed.answer("POST", "/api/guilds/join", 200, "{}");
  // Neither name nor emblem, which exercises the fallbacks checked further down.
  bed.answer("POST", "/api/guilds/verify", 200,
             R"({"memberId": "m1", "apiKey": "gk_new", "guild": {"domain": "acme.fr"}})");
  // The stats push that verify() makes on its own must fail here, to show that the failure stays
  // inside verify().
  bed.answer("POST", "/api/guilds/stats", 500, R"({"error": "boom"})");

  // Outer spaces and capitals must reach the backend untouched; only the address kept after
  // verify() is lower-cased.
  finish(bed.guild->join(QStringLiteral(" A@B.fr ")));
  ASSERT_EQ(bed.standin.log().size(), 1);
  const StandinRequest& join = bed.standin.log().at(0);
  EXPECT_EQ(join.body, R"({"email":" A@B.fr "})");
  EXPECT_EQ(join.header("x-signup-secret"), QByteArray(GuildTestBed::kSignup));
  EXPECT_FALSE(join.header("authorization"));
  EXPECT_EQ(join.header("content-type"), "application/json");
  EXPECT_FALSE(bed.guild->isMember());  // nothing is held between the two calls
  // The sign-up value is a secret bound to the root's origin, and the whole
  // exchange ends after 15 seconds.
  ASSERT_EQ(bed.transport.sent.size(), 1);
  const HttpRequest& sent = bed.transport.sent.at(0);
  EXPECT_EQ(sent.timeout, std::chrono::seconds(15));
  // The sign-up value must travel in this list and not among the plain headers, which hold the
  // content type alone.
  ASSERT_EQ(sent.secrets.size(), 1);
  EXPECT_EQ(sent.secrets.at(0).origin, bed.standin.root());
  EXPECT_TRUE(sent.headers.size() == 1 && sent.headers.at(0).first == "content-type");

  QSignalSpy changed(bed.guild.get(), &GuildService::changed);
  finish(bed.guild->verify(QStringLiteral("Anne.Martin@Acme.FR"), QStringLiteral("123456")));
  const StandinRequest& verify = bed.standin.log().at(1);
  EXPECT_EQ(bed.body(1), (QJsonObject{{"email", "Anne.Martin@Acme.FR"}, {"code", "123456"}}));
  EXPECT_TRUE(verify.header("x-signup-secret"));
  EXPECT_FALSE(verify.header("authorization"));

  EXPECT_TRUE(bed.guild->isMember());
  EXPECT_FALSE(bed.guild->keyHeldForThisRunOnly());
  // Kept with the origin that issued it, in the record the account's key uses.
  EXPECT_EQ(BackendKey::decode(bed.keychain.string("guild.apiKey").value_or(QString())),
            (BackendKey{"gk_new", bed.standin.root()}));
  EXPECT_EQ(bed.preferences.stringValue("guild.memberId"), "m1");
  EXPECT_EQ(bed.preferences.stringValue("guild.email"), "anne.martin@acme.fr");
  EXPECT_EQ(bed.cloud.stringValue("guild_join_email"), "anne.martin@acme.fr");
  // No name: the domain stands for it; no emblem: none.
  EXPECT_EQ(bed.guild->guildName(), "acme.fr");
  EXPECT_EQ(bed.preferences.stringValue("guild.name"), "acme.fr");
  EXPECT_FALSE(bed.guild->guildEmblem());
  EXPECT_FALSE(bed.preferences.value("guild.emblem"));
  EXPECT_GE(changed.size(), 1);

  // The first stats line of today went out with the new key, xp 0, and its
  // failure did not fail the verification.
  ASSERT_EQ(bed.standin.log().size(), 3);
  const StandinRequest& first = bed.standin.log().at(2);
  EXPECT_EQ(first.path, "/api/guilds/stats");
  EXPECT_EQ(first.header("authorization"), "Bearer gk_new");
  EXPECT_FALSE(first.header("x-signup-secret"));
  EXPECT_EQ(bed.body(2)["day"], "2025-03-04");
  EXPECT_EQ(bed.body(2)["xp"], 0);
  EXPECT_EQ(bed.body(2)["questsDone"], 0);
  EXPECT_EQ(bed.body(2)["streak"], 4);

  // A new run reads the membership back.
  bed.make();
  // The name and domain come from preferences in the constructor, the key from the secret store.
  EXPECT_TRUE(bed.guild->isMember());
  EXPECT_EQ(bed.guild->guildName(), "acme.fr");
  EXPECT_EQ(bed.guild->guildDomain(), "acme.fr");
}

// Each row scripts one answer and expects its text and no trace in any store. Rows with a string
// error code show that code's text, or the code itself when it is unknown; the rest show the
// status.
TEST(GuildService, RefusedAnswersSayWhatTheBackendMeantAndStoreNothing) {
  const struct {
    const char* name;
    const char* path;
    int status;
    QByteArray body;
    const char* text;
  } cases[] = {
      {"verify without key", "/api/guilds/verify", 200,
       R"({"memberId": "m1", "guild": {"domain": "acme.fr"}})", "Erreur serveur (HTTP 200)."},
      {"verify without domain", "/api/guilds/verify", 200,
       R"({"memberId": "m1", "apiKey": "k", "guild": {}})", "Erreur serveur (HTTP 200)."},
      {"verify 201", "/api/guilds/verify", 201, kVerified, "Erreur serveur (HTTP 201)."},
      {"join 201", "/api/guilds/join", 201, "{}", "Erreur serveur (HTTP 201)."},
      {"join 204", "/api/guilds/join", 204, "", "Erreur serveur (HTTP 204)."},
      {"unknown code", "/api/guilds/join", 400, R"({"error": "x"})", "Erreur serveur (x)."},
      {"not JSON", "/api/guilds/join", 502, "<html>Bad gateway</html>", "Erreur serveur (HTTP 502)."},
      {"code not a string", "/api/guilds/join", 400, R"({"error": 7})", "Erreur serveur (HTTP 400)."},
      {"public domain", "/api/guilds/join", 400, R"({"error": "public_domain"})",
       "Une guilde est une entreprise\u00A0: utilise ton adresse email professionnelle (pas Gmail, iCloud…)."},
      {"invalid e-mail", "/api/guilds/join", 400, R"({"error": "invalid_email"})",
       "Cette adresse email n'a pas l'air valide."},
      {"bad code", "/api/guilds/verify", 400, R"({"error": "bad_or_expired_code"})",
       "Code invalide ou expiré — redemande un code."},
      {"rate limited", "/api/guilds/verify", 429, R"({"error": "rate_limited"})",
       "Trop de tentatives — réessaie dans une heure."},
      {"founder only", "/api/guilds/join", 403, R"({"error": "founder_only"})",
       "Seul le fondateur de la guilde peut la renommer."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GuildTestBed bed;
    bed.answer("POST", c.path, c.status, c.body);
    const QString email = QStringLiteral("anne@acme.fr");
    // The path's ending selects the call: join takes the address alone, verify also the code.
    const QString text = QString::fromLatin1(c.path).endsWith("join")
                             ? failureText(bed.guild->join(email))
                             : failureText(bed.guild->verify(email, QStringLiteral("123456")));
    EXPECT_EQ(text, QString::fromUtf8(c.text));
    EXPECT_FALSE(bed.guild->isMember());
    EXPECT_TRUE(bed.keychain.items().isEmpty());
    EXPECT_TRUE(bed.preferences.keys().isEmpty());
    EXPECT_FALSE(bed.cloud.value("guild_join_email"));
  }
}

// Root and sign-up value are checked before sending, root first, so the rows with a root problem
// report the missing backend even though a sign-up value is set.
TEST(GuildService, WithoutAUsableRootOrSignupValueNothingIsSent) {
  const struct {
    const char* name;
    QString root;
    QString signup;
    bool member;
    // The default serves the three rows with an unusable root; the last row overrides it.
    const char* joining = "Backend non configuré.";  // what a join or a code check says
  } cases[] = {
      {"no root", QString(), QString::fromLatin1(GuildTestBed::kSignup), false},
      {"blank root", QStringLiteral("  "), QString::fromLatin1(GuildTestBed::kSignup), true},
      {"plain http away from this machine", QStringLiteral("http://backend.example"),
       QString::fromLatin1(GuildTestBed::kSignup), true},
      {"no sign-up value", QStringLiteral("standin"), QString(), false,
       "Le secret d'inscription du serveur Kelvara n'est pas réglé — voir le README"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GuildTestBed bed(c.member);
    // The word standin means the bed's own working root; other texts, the null one included,
    // replace it.
    if (c.root != "standin") bed.rootOverride = c.root;
    bed.guild = std::make_unique<GuildService>(
        GuildService::Services{bed.keychain, bed.preferences, bed.cloud, bed.transport, bed.clock,
                               bed.character, nullptr, BackendSettings{bed.root(), c.signup}},
        SecretCalls::Run::inPlace);
    const QString notConfigured = QStringLiteral("Backend non configuré.");
    EXPECT_EQ(failureText(bed.guild->join(QStringLiteral("a@b.fr"))), QString::fromUtf8(c.joining));
    EXPECT_EQ(failureText(bed.guild->verify(QStringLiteral("a@b.fr"), QStringLiteral("123456"))),
              QString::fromUtf8(c.joining));
    if (c.member) {
      EXPECT_EQ(failureText(bed.guild->fetchBoard()), notConfigured);
      EXPECT_EQ(failureText(bed.guild->leave()), notConfigured);
      // isMember() has no root to compare the key with, so the key alone decides.
      EXPECT_TRUE(bed.guild->isMember());
    }
    // Checked at the transport as well as at the server: a request to an unreachable address would
    // leave the server's log empty.
    EXPECT_TRUE(bed.transport.sent.isEmpty());
    EXPECT_TRUE(bed.standin.log().isEmpty());
  }
}

// Origin means scheme, host name and port; the path does not count. The rows move the backend
// address after the bed's root has issued a key.
TEST(GuildService, TheMemberKeyGoesOnlyToTheOriginThatIssuedIt) {
  GuildTestBed bed;
  bed.answer("POST", "/api/guilds/verify", 200, kVerified);
  bed.answer("POST", "/api/guilds/stats", 200, "{}");
  finish(bed.guild->verify(QStringLiteral("anne@acme.fr"), QStringLiteral("123456")));
  ASSERT_TRUE(bed.guild->isMember());
  // A second server that is really listening, so a key sent there would show in its log.
  BackendStandin other;
  ASSERT_TRUE(other.listen());
  // Lets the localhost and https rows name the same port under another origin: host names are
  // compared as written, and localhost is not taken for 127.0.0.1.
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
    bed.transport.sent.clear();
    QSignalSpy changed(bed.guild.get(), &GuildService::changed);
    pointBackendAt(bed, c.root);
    // Every row alters the address preference, and the constructor's connection emits for that
    // even when membership stays the same.
    EXPECT_GE(changed.size(), 1);
    EXPECT_EQ(bed.guild->isMember(), c.sent);

    const QString board = failureText(bed.guild->fetchBoard());
    const QString stats =
        failureText(bed.guild->pushStats(QStringLiteral("2025-03-04"), 10, 1, 1, *bed.character.payload()));
    // At 19:00 a push would be due, so in the refused rows it is isMember() that stops it.
    finish(bed.guild->pushDailyStatsIfNeeded(bed.character.payload(), 1, bed.paris(19, 0)));
    if (!c.sent) {
      EXPECT_EQ(board, kNotMember);
      EXPECT_EQ(stats, kNotMember);
      EXPECT_TRUE(bed.transport.sent.isEmpty());
      EXPECT_TRUE(bed.standin.log().isEmpty());
      EXPECT_TRUE(other.log().isEmpty());
      continue;
    }
    // The board and the stats line at least; the daily push may add a third.
    ASSERT_GE(bed.standin.log().size(), 2);
    for (const StandinRequest& request : bed.standin.log())
      EXPECT_EQ(request.header("authorization"), "Bearer gk_new") << request.path.toStdString();
    // The root's own path must come before the API path, as in /v2/api/guilds/board; for the
    // issuing root the added path is empty.
    EXPECT_TRUE(bed.standin.log().at(0).path.startsWith(QUrl(c.root).path() + "/api/guilds/"));
  }

  // Joining on another backend replaces the key, bound there.
  other.answer("POST", "/api/guilds/verify", StandinAnswer::json(200, kVerified));
  other.answer("POST", "/api/guilds/stats", StandinAnswer::json(200, QByteArray("{}")));
  pointBackendAt(bed, other.root().toString());
  finish(bed.guild->verify(QStringLiteral("anne@acme.fr"), QStringLiteral("123456")));
  EXPECT_TRUE(bed.guild->isMember());
  EXPECT_EQ(other.log().last().header("authorization"), "Bearer gk_new");
  // One key is held at a time: verifying on the second server overwrote the record of the first.
  EXPECT_EQ(BackendKey::decode(bed.keychain.string("guild.apiKey").value_or(QString()))->origin,
            other.root());
  bed.standin.clearLog();
  pointBackendAt(bed, QString());
  // Going back does not restore the earlier membership; the held key now belongs to the second
  // server.
  EXPECT_EQ(failureText(bed.guild->fetchBoard()), kNotMember);
  EXPECT_TRUE(bed.standin.log().isEmpty());
}

// A plain stored key has no origin yet. The first call that uses it fixes one, whichever root is
// set at the time.
TEST(GuildService, AKeyKeptBeforeKeysWereBoundIsBoundToTheFirstRootItIsUsedWith) {
  BackendStandin other;
  ASSERT_TRUE(other.listen());
  const struct {
    const char* name;
    bool firstUsedElsewhere;
  } cases[] = {{"first used with the build's root", false}, {"first used with another root", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    other.clearLog();
    GuildTestBed bed(true);  // the plain key of the secret store
    const QUrl first = c.firstUsedElsewhere ? other.root() : bed.standin.root();
    const QUrl then = c.firstUsedElsewhere ? bed.standin.root() : other.root();
    pointBackendAt(bed, first.toString());
    // An unbound key may go to either root, so it counts before its first use.
    EXPECT_TRUE(bed.guild->isMember());
    // No answer is scripted and the result is ignored: binding happens in memberKey(), before the
    // request leaves.
    failureText(bed.guild->fetchBoard());
    const QList<StandinRequest>& firstLog = c.firstUsedElsewhere ? other.log() : bed.standin.log();
    ASSERT_EQ(firstLog.size(), 1);
    EXPECT_EQ(firstLog.at(0).header("authorization"), QByteArray("Bearer ") + GuildTestBed::kMemberKey);
    // The stored item changed from the plain key to a record holding key and origin.
    EXPECT_EQ(BackendKey::decode(bed.keychain.string("guild.apiKey").value_or(QString())),
              (BackendKey{GuildTestBed::kMemberKey, first}));

    // Bound from then on, after a restart too.
    pointBackendAt(bed, then.toString());
    // The new service knows the binding only from the stored item, which shows that it was
    // written.
    bed.make();
    EXPECT_FALSE(bed.guild->isMember());
    EXPECT_EQ(failureText(bed.guild->fetchBoard()), kNotMember);
    // Both logs together: the one request of the first use, and none since.
    EXPECT_EQ(bed.standin.log().size() + other.log().size(), 1);
  }
}

// Covers the run-only membership: verify() succeeds, but with the store refusing the key no
// preference or cloud entry may claim a membership.
TEST(GuildService, ASecretStoreRefusingTheKeyKeepsTheMembershipForThisRunOnly) {
  GuildTestBed bed;
  bed.answer("POST", "/api/guilds/verify", 200, kVerified);
  bed.answer("POST", "/api/guilds/stats", 200, "{}");
  // Closed before verify(), so its secrets_.set() reports failure and keyInMemoryOnly_ is set.
  bed.keychain.setAvailable(false);
  finish(bed.guild->verify(QStringLiteral("Anne@Acme.fr"), QStringLiteral("123456")));
  EXPECT_TRUE(bed.guild->isMember());
  EXPECT_TRUE(bed.guild->keyHeldForThisRunOnly());
  EXPECT_EQ(bed.guild->guildName(), "Acme");
  EXPECT_EQ(bed.guild->memberEmail(), "anne@acme.fr");
  // Nothing of the membership is stored anywhere.
  for (const QString& key : membershipPreferences())
    EXPECT_FALSE(bed.preferences.value(key)) << key.toStdString();
  EXPECT_FALSE(bed.cloud.value("guild_join_email"));
  // Reopened before the items are listed, so that an empty list means nothing was stored.
  bed.keychain.setAvailable(true);
  EXPECT_TRUE(bed.keychain.items().isEmpty());
  // The key in memory serves the calls of this run.
  EXPECT_EQ(bed.standin.log().last().header("authorization"), "Bearer gk_new");

  bed.make();
  EXPECT_FALSE(bed.guild->isMember());
  EXPECT_FALSE(bed.guild->guildName());
}

// Only 200 and 401 count as leaving. On the other statuses the key, the preferences and the
// membership stay.
TEST(GuildService, LeavingForgetsTheMembershipButKeepsTheBoardAndWhatOutlivesIt) {
  const struct {
    int status;
    QByteArray body;
    bool left;
  } cases[] = {
      {200, "{}", true},
      {401, R"({"error": "unauthorized"})", true},
      {500, R"({"error": "rate_limited"})", false},
      {204, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    GuildTestBed bed(true);
    bed.answer("GET", "/api/guilds/board", 200, threeMemberBoard());
    bed.answer("DELETE", "/api/guilds/member", c.status, c.body);
    // Five details here, then two days, a baseline, the pushed XP and the sharing choice: ten
    // preferences in all, the number a refused leave must still find.
    for (const QString& key : membershipPreferences()) bed.preferences.set(key, QStringLiteral("v"));
    bed.preferences.set("guild.email", QStringLiteral("anne@example.com"));
    for (const char* key : {"guild.lastPushDay", "guild.xpBaselineDay"})
      bed.preferences.set(key, "2025-03-04");
    bed.preferences.set("guild.xpBaseline", 900);
    bed.preferences.set("guild.pushedXp", 120);
    bed.preferences.set("guild.shareIdentity", false);
    bed.cloud.set("guild_join_email", QStringLiteral("anne@example.com"));
    // Rebuilt because the constructor reads the guild's details once; the preferences were set
    // after the first service was made.
    bed.make();
    finish(bed.guild->fetchBoard());

    const QString text = failureText(bed.guild->leave());
    const StandinRequest& sent = bed.standin.log().last();
    EXPECT_EQ(sent.method, "DELETE");
    EXPECT_EQ(sent.header("authorization"), QByteArray("Bearer ") + GuildTestBed::kMemberKey);
    EXPECT_TRUE(sent.body.isEmpty());
    if (!c.left) {
      // The 500 row's body names rate_limited, yet the status is shown: leave() does not read the
      // code.
      EXPECT_EQ(text, QStringLiteral("Erreur serveur (HTTP %1).").arg(c.status));
      EXPECT_TRUE(bed.guild->isMember());
      EXPECT_EQ(bed.preferences.keys().size(), 10);
      continue;
    }
    EXPECT_EQ(text, "");
    EXPECT_FALSE(bed.guild->isMember());
    EXPECT_FALSE(bed.keychain.string("guild.apiKey"));
    EXPECT_FALSE(bed.guild->guildName());
    EXPECT_FALSE(bed.guild->guildDomain());
    EXPECT_FALSE(bed.guild->guildEmblem());
    // The push mark, the baseline and the five details are gone; these two are not in leave()'s
    // list.
    EXPECT_EQ(bed.preferences.keys(), (QStringList{"guild.pushedXp", "guild.shareIdentity"}));
    EXPECT_EQ(bed.cloud.stringValue("guild_join_email"), "anne@example.com");
    // The board stays until the app closes: colleagues are still known.
    EXPECT_TRUE(bed.guild->latestBoard());
    EXPECT_TRUE(bed.guild->currentSeason());
    // Bob's address is matched through the directory built from the board, which leave() does not
    // clear.
    EXPECT_TRUE(bed.guild->memberProfile({QStringLiteral("bob@example.com")}));
    EXPECT_EQ(bed.guild->linearSpriteProfiles().size(), 3);
  }
}

TEST(GuildService, TheBoardDecodesStrictlyAndABadOneKeepsThePrevious) {
  GuildTestBed bed(true);
  bed.answer("GET", "/api/guilds/board", 200, threeMemberBoard());
  const GuildService::Board board = finish(bed.guild->fetchBoard());
  const StandinRequest& sent = bed.standin.log().last();
  EXPECT_EQ(sent.path, "/api/guilds/board");
  EXPECT_EQ(sent.query, "today=2025-03-04");
  EXPECT_EQ(sent.header("authorization"), QByteArray("Bearer ") + GuildTestBed::kMemberKey);
  EXPECT_EQ(board.guild.name, "Acme");
  EXPECT_EQ(board.guild.totalXpAllTime, 90000);
  EXPECT_EQ(board.days.size(), 2);
  ASSERT_EQ(board.board.size(), 3);
  EXPECT_EQ(board.board[1].avatar, "tovik_darkEpic_gardien");
  EXPECT_EQ(board.board[2].todayXp, 0);
  EXPECT_FALSE(board.board[2].identityKeys);
  EXPECT_EQ(board.season->boss.hpLeft, 3550);
  EXPECT_TRUE(board.chronicle[0].slain);
  EXPECT_EQ(board.titles.value("m1"), QStringList{"early_bird"});
  EXPECT_EQ(bed.guild->latestBoard(), board);
  EXPECT_EQ(bed.guild->currentSeason(), board.season);
  EXPECT_EQ(bed.guild->guildName(), "Acme");
  EXPECT_EQ(bed.preferences.stringValue("guild.emblem"), "🦊");

  // A sparse board that still decodes: lastWeekXp, days and chronicle are left out, and season,
  // titles, todayXp and streak are null.
  const QByteArray minimal =
      R"({"guild": {"domain": "acme.fr", "name": "Acme", "memberCount": 1, "future": 1}, "week": "2025-W10",
          "totalXp": 10, "board": [{"memberId": "m1", "tovikName": "A", "mode": "comic", "vocation": "",
          "weekXp": 10, "isYou": true, "todayXp": null, "streak": null}], "season": null, "titles": null})";
  // Each failing row is the sparse board with one fragment replaced, so the error can only come
  // from that field.
  const struct {
    const char* name;
    QByteArray body;
    bool decodes;
  } cases[] = {
      {"defaults, null season, unknown keys", minimal, true},
      {"a row without tovikName", QByteArray(minimal).replace(R"("tovikName": "A", )", ""), false},
      {"a string level", QByteArray(minimal).replace(R"("todayXp": null)", R"("level": "3")"), false},
      {"a wrong type where a default applies",
       QByteArray(minimal).replace(R"("totalXp": 10,)", R"("totalXp": 10, "lastWeekXp": "1",)"), false},
      {"a required null", QByteArray(minimal).replace(R"("week": "2025-W10")", R"("week": null)"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The full board is fetched again first, so each row starts from the same previous state.
    bed.answer("GET", "/api/guilds/board", 200, threeMemberBoard());
    finish(bed.guild->fetchBoard());
    bed.answer("GET", "/api/guilds/board", 200, c.body);
    if (!c.decodes) {
      EXPECT_THROW(finish(bed.guild->fetchBoard()), DecodingError);
      EXPECT_EQ(bed.guild->latestBoard(), board);
      EXPECT_EQ(bed.guild->currentSeason(), board.season);
      continue;
    }
    const GuildService::Board decoded = finish(bed.guild->fetchBoard());
    // Defaults for what was left out or null: 0 for numbers, empty for lists and maps.
    EXPECT_EQ(decoded.lastWeekXp, 0);
    EXPECT_TRUE(decoded.days.isEmpty());
    EXPECT_TRUE(decoded.chronicle.isEmpty());
    EXPECT_TRUE(decoded.titles.isEmpty());
    EXPECT_EQ(decoded.board[0].todayXp, 0);
    EXPECT_EQ(decoded.board[0].streak, 0);
    EXPECT_FALSE(bed.guild->currentSeason());
    // No emblem on the board: none is kept.
    EXPECT_FALSE(bed.guild->guildEmblem());
    EXPECT_FALSE(bed.preferences.value("guild.emblem"));
  }

  // Any status but 200 fails.
  for (int status : {201, 204, 404}) {
    // The body is a valid board, so it is the status alone that fails the call.
    bed.answer("GET", "/api/guilds/board", status, threeMemberBoard());
    EXPECT_EQ(failureText(bed.guild->fetchBoard()), QStringLiteral("Erreur serveur (HTTP %1).").arg(status));
  }
}

TEST(GuildService, TheSeasonIsRefetchedOnlyOnceHalfAnHourOld) {
  GuildTestBed bed(true);
  bed.answer("GET", "/api/guilds/board", 500, "{}");
  finish(bed.guild->refreshSeasonIfStale());
  EXPECT_EQ(bed.standin.log().size(), 1);
  // A swallowed failure kept no fetch time: the next call tries again.
  bed.answer("GET", "/api/guilds/board", 200, threeMemberBoard());
  finish(bed.guild->refreshSeasonIfStale());
  EXPECT_EQ(bed.standin.log().size(), 2);
  EXPECT_TRUE(bed.guild->currentSeason());

  // At 1799 seconds the age is still under kSeasonStaleSeconds; one second more makes it 1800,
  // which is no longer under, and the board is fetched.
  bed.clock.advance(std::chrono::seconds(1799));
  finish(bed.guild->refreshSeasonIfStale());
  EXPECT_EQ(bed.standin.log().size(), 2);
  bed.clock.advance(std::chrono::seconds(1));
  finish(bed.guild->refreshSeasonIfStale());
  EXPECT_EQ(bed.standin.log().size(), 3);

  // Not a member: nothing.
  GuildTestBed stranger;
  finish(stranger.guild->refreshSeasonIfStale());
  EXPECT_TRUE(stranger.standin.log().isEmpty());
}

TEST(GuildService, SpriteProfilesFollowTheBoardAndOnlyTheUsersRowCarriesTheAddress) {
  GuildTestBed bed(true);
  EXPECT_TRUE(bed.guild->linearSpriteProfiles().isEmpty());
  // memberEmail() reads the preference at each call, so no rebuild is needed.
  bed.preferences.set("guild.email", QStringLiteral("anne@example.com"));
  bed.answer("GET", "/api/guilds/board", 200, threeMemberBoard());
  finish(bed.guild->fetchBoard());
  // Rows keep the board's order; the second field is the address, absent for the two colleagues,
  // and the last is isYou.
  const QList<KingdomLinearSpriteProfile> expected{
      {"Anne", QStringLiteral("anne@example.com"), "heroicPapa", "erudit", true},
      {"Bruno", std::nullopt, "darkEpic", "gardien", false},
      {QStringLiteral("Chloé"), std::nullopt, "comic", "", false},
  };
  EXPECT_EQ(bed.guild->linearSpriteProfiles(), expected);
}

// Plays two days of ticks in sequence; each step depends on the baseline, the day mark and the
// pushed gain that the earlier ones left.
TEST(GuildService, TheEveningPushSendsTheDaysGainOnceItGrows) {
  GuildTestBed bed(true);
  bed.answer("POST", "/api/guilds/stats", 200, "{}");
  CharacterSnapshot record = *bed.character.payload();
  // One tick of the menu-bar clock with the given total XP, at a Paris time of March 4 unless
  // another day is given.
  const auto tick = [&](qint64 total, int hour, int minute, int day = 4) {
    record.totalXp = total;
    finish(bed.guild->pushDailyStatsIfNeeded(record, 3, bed.paris(hour, minute, day)));
  };
  const auto sentXp = [&] { return bed.body(bed.standin.log().size() - 1)["xp"].toInteger(); };

  tick(1000, 17, 59);  // the day's first call: the baseline, nothing sent
  EXPECT_EQ(bed.preferences.stringValue("guild.xpBaselineDay"), "2025-03-04");
  EXPECT_EQ(bed.preferences.integerValue("guild.xpBaseline"), 1000);
  EXPECT_TRUE(bed.standin.log().isEmpty());
  tick(1000, 18, 0);  // the evening's first line, even with nothing gained
  ASSERT_EQ(bed.standin.log().size(), 1);
  EXPECT_EQ(sentXp(), 0);
  EXPECT_EQ(bed.body(0)["questsDone"], 3);
  // 1120 less the baseline of 1000 is 120, above the 0 sent before.
  tick(1120, 18, 30);
  EXPECT_EQ(sentXp(), 120);
  tick(1120, 18, 31);  // nothing new
  EXPECT_EQ(bed.standin.log().size(), 2);
  // 1150 less 1000 is 150, which exceeds 120; the line carries the whole day's gain, not the 30
  // since the last push.
  tick(1150, 19, 0);
  EXPECT_EQ(bed.standin.log().size(), 3);
  EXPECT_EQ(sentXp(), 150);
  EXPECT_EQ(bed.preferences.integerValue("guild.pushedXp"), 150);

  // A failed push repeats at the next call; a successful one does not.
  bed.answer("POST", "/api/guilds/stats", 503, "{}");
  // The gain of 200 passes 150 and is sent, but the 503 removes the day mark and leaves the pushed
  // XP at 150.
  tick(1200, 20, 0);
  EXPECT_EQ(bed.standin.log().size(), 4);
  EXPECT_FALSE(bed.preferences.value("guild.lastPushDay"));
  EXPECT_EQ(bed.preferences.integerValue("guild.pushedXp"), 150);
  bed.answer("POST", "/api/guilds/stats", 200, "{}");
  // The missing mark lets the same gain of 200 go again; after success it equals the pushed XP and
  // the next tick is silent.
  tick(1200, 20, 1);
  EXPECT_EQ(bed.standin.log().size(), 5);
  EXPECT_EQ(sentXp(), 200);
  tick(1200, 20, 2);
  EXPECT_EQ(bed.standin.log().size(), 5);

  // A new day: a new baseline; a total under it sends 0.
  tick(1300, 9, 0, 5);
  EXPECT_EQ(bed.preferences.integerValue("guild.xpBaseline"), 1300);
  // 1250 is 50 under the new baseline, so the gain is held at 0; it is sent because the last push
  // belongs to the day before.
  tick(1250, 18, 0, 5);
  EXPECT_EQ(bed.standin.log().size(), 6);
  EXPECT_EQ(sentXp(), 0);
  EXPECT_EQ(bed.body(5)["day"], "2025-03-05");

  // Without a membership or a record nothing is stored or sent.
  GuildTestBed stranger;
  // 19:00 is past the push hour, so it is the missing key or record that stops these ticks, before
  // the baseline is written.
  finish(stranger.guild->pushDailyStatsIfNeeded(record, 0, stranger.paris(19, 0)));
  GuildTestBed noRecord(true);
  finish(noRecord.guild->pushDailyStatsIfNeeded(std::nullopt, 0, noRecord.paris(19, 0)));
  for (GuildTestBed* b : {&stranger, &noRecord}) {
    EXPECT_TRUE(b->preferences.keys().isEmpty());
    EXPECT_TRUE(b->standin.log().isEmpty());
  }
}

TEST(GuildService, AStatsLineCarriesElevenKeysClampedAndTheIdentityOnlyWhenShared) {
  const struct {
    const char* name;
    std::optional<bool> share;
    std::optional<QString> vocation;
  } cases[] = {
      {"sharing by default", std::nullopt, QStringLiteral("erudit")},
      {"not sharing", false, QStringLiteral("erudit")},
      {"no vocation", true, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GuildTestBed bed(true);
    bed.answer("POST", "/api/guilds/stats", 200, "{}");
    if (c.share) bed.preferences.set("guild.shareIdentity", *c.share);
    // Spaces, capitals and a line break vanish in the key: the first alias is the same address and
    // is skipped, leaving two keys.
    bed.preferences.set("guild.email", QStringLiteral(" Anne@Example.COM\n"));
    bed.identity.setEmailAliasesText(QStringLiteral("anne@example.com, bob@example.com"));
    // pushStats() takes the mode from this synced preference, not from the payload.
    bed.preferences.set("rpg_mode", QStringLiteral("comic"));
    CharacterSnapshot record = *bed.character.payload();
    record.vocation = c.vocation;
    record.totalXp = 98765;
    // Each figure lies above its limit: 7000, 150 and 4000 must arrive as 5000, 100 and 3650.
    finish(bed.guild->pushStats(QStringLiteral("2025-03-04"), 7000, 150, 4000, record));
    const QJsonObject line = bed.body(0);
    EXPECT_EQ(bed.standin.log().at(0).header("content-type"), "application/json");
    EXPECT_EQ(line["xp"], 5000);
    EXPECT_EQ(line["questsDone"], 100);
    EXPECT_EQ(line["streak"], 3650);
    EXPECT_EQ(line["totalXp"], 98765);
    EXPECT_EQ(line["level"], Xp::levelFromTotalXp(98765).level);
    EXPECT_EQ(line["tovikName"], "Anne");
    EXPECT_EQ(line["day"], "2025-03-04");
    EXPECT_EQ(line["mode"], "comic");
    const bool share = c.share.value_or(true);
    // Not sharing sends a null avatar and an empty key list; the fields themselves stay in the
    // line.
    EXPECT_EQ(line["avatar"], share ? QJsonValue("🦉") : QJsonValue(QJsonValue::Null));
    const QJsonArray keys{"e4be104d1e1603b7d0371b344b0c906782053c7a4f04c33526c5d57b435b70bd",
                          "5ff860bf1190596c7188ab851db691f0f3169c453936e9e1eba2f9a47f7a0018"};
    EXPECT_EQ(line["identityKeys"], share ? keys : QJsonArray());
    EXPECT_EQ(line.contains("vocation"), c.vocation.has_value());
    // Seven come from the aggregate with a vocation (day, xp, questsDone, streak, tovikName, mode,
    // vocation) and four are added by pushStats(): totalXp, level, avatar and identityKeys.
    EXPECT_EQ(line.size(), c.vocation ? 11 : 10);
  }
}

TEST(GuildService, IdentityKeysStartWithTheGuildAddressAndStopAtEight) {
  GuildTestBed bed;
  QStringList aliases;
  // Ten distinct aliases and the guild address make eleven candidates, more than maxKeys allows.
  for (int i = 0; i < 10; ++i) aliases.append(QStringLiteral("person%1@example.com").arg(i));
  bed.preferences.set("guild.email", QStringLiteral("lead@example.com"));
  // The first alias repeats the guild address in capitals and must take no place. Line breaks and
  // spaces both separate aliases.
  bed.identity.setEmailAliasesText(QStringLiteral("LEAD@example.com\n") + aliases.join(u' '));
  const QStringList keys = bed.guild->identityKeys();
  ASSERT_EQ(keys.size(), 8);
  EXPECT_EQ(keys[0], GuildIdentity::key(QStringLiteral("lead@example.com")));
  // The aliases in the order they were written, not a set's.
  EXPECT_EQ(keys[1], GuildIdentity::key(QStringLiteral("person0@example.com")));
  // Place 0 is the guild address and 1 to 7 are person0 to person6, so person7 to person9 are cut.
  EXPECT_EQ(keys[7], GuildIdentity::key(QStringLiteral("person6@example.com")));
  for (const QString& k : keys) EXPECT_TRUE(QRegularExpression("^[0-9a-f]{64}$").match(k).hasMatch());
}

TEST(GuildService, TheStandinsDefaultScriptPlaysAWholeMembership) {
  GuildTestBed bed;
  // The default script answers each call of the sequence below, so no answers are set by hand.
  StandinScript::load(StandinScript::defaultScript(), bed.standin);
  finish(bed.guild->join(QStringLiteral("standin@example.com")));
  finish(bed.guild->verify(QStringLiteral("standin@example.com"), QStringLiteral("123456")));
  EXPECT_TRUE(bed.guild->isMember());
  EXPECT_EQ(bed.guild->guildName(), "Les Compagnons d'Example");
  const GuildService::Board board = finish(bed.guild->fetchBoard());
  EXPECT_EQ(board.board.size(), 3);
  EXPECT_TRUE(board.season);
  EXPECT_FALSE(board.days.isEmpty());
  EXPECT_FALSE(board.titles.isEmpty());
  // The user's own row is theirs by the hashed address.
  EXPECT_EQ(bed.guild->memberProfile({QStringLiteral("Standin@Example.com")})->tovikName, "Stand-in");
  finish(bed.guild->pushStats(QStringLiteral("2025-03-04"), 10, 1, 1, *bed.character.payload()));
  finish(bed.guild->leave());
  EXPECT_FALSE(bed.guild->isMember());
}
