#include "services/invitations/relay_invitations.h"

#include <gtest/gtest.h>

#include "data/invite_registry.h"
#include "data/testing/quest_store_fixture.h"
#include "platform/paths/temporary_app_folders.h"
#include "platform/preferences/memory_preferences.h"
#include "services/invitations/invite_sender_post.h"
#include "services/invitations/rsvp_service.h"
#include "services/testing/standin_test_bed.h"

namespace {

using namespace std::chrono_literals;

// Gives equal content at each call, so a test can serialise it again and compare it with the bytes
// the server received. The invitee's second field is left unset, and the expected JSON accordingly
// shows "email" alone.
InviteSender::SendPayload payload() {
  InviteSender::SendPayload p;
  p.organizerEmail = QStringLiteral("moi@example.org");
  p.subject = QStringLiteral("Invitation : Revue");
  p.ics = QStringLiteral("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
  p.uid = QStringLiteral("olvo-1");
  p.token = QStringLiteral("abcdefghij");
  p.eventTitle = QStringLiteral("Revue");
  p.whenLabel = QStringLiteral("mardi");
  p.lore = QStringLiteral("Lore");
  p.invitees = {{QStringLiteral("ann@example.org"), std::nullopt}};
  return p;
}

struct Relay : StandinTestBed {
  // Declared before `relay`, which keeps a reference to it: members are built in this order and
  // destroyed in reverse.
  MemoryPreferences preferences;
  RelayInvitations relay{transport, preferences, {QString(), QStringLiteral("relay.example.org")}};
  QUrl endpoint() const { return QUrl(standin.root().toString() + QStringLiteral("/api/send-invite")); }
  // An empty string means that the post succeeded; otherwise it is the text of the failure.
  QString post(std::chrono::milliseconds timeout = 20s) {
    return failureText(InviteSender::post(transport, payload(), endpoint(), timeout));
  }
  // Counts by path alone, whatever the method or query; zero shows that a redirect's target was
  // never asked.
  int asked(const QString& path) const {
    int n = 0;
    for (const StandinRequest& r : standin.log()) n += r.path == path ? 1 : 0;
    return n;
  }
};

TEST(InviteSenderConfig, ReadsTheRelayFromThePreferences) {
  MemoryPreferences prefs;
  const InviteSender::Config::Build plain{QString(), QString()};
  const InviteSender::Config::Build built{QStringLiteral("https://relay.example.org/api/send-invite"),
                                          QStringLiteral("relay.example.org")};
  // `endpoint` and `answers` are the results expected, unset for none. A blank setting counts as
  // absent and gives way to the build's address, but an unusable one gives no endpoint even when
  // the build has an address. The answers' address swaps the last path segment: "/relay/send"
  // gives "/relay/rsvp".
  const struct {
    std::optional<QString> setting;
    InviteSender::Config::Build build;
    std::optional<QString> endpoint;
    std::optional<QString> answers;
  } cases[] = {
      {std::nullopt, plain, std::nullopt, std::nullopt},
      {QStringLiteral("   "), built, built.relayURL, QStringLiteral("https://relay.example.org/api/rsvp")},
      {QStringLiteral("pas une url"), built, std::nullopt, std::nullopt},
      {QStringLiteral("http://relay.example.org/api/send-invite"), built, std::nullopt, std::nullopt},
      {QStringLiteral("http://127.0.0.1:8080/api/send-invite"), plain,
       QStringLiteral("http://127.0.0.1:8080/api/send-invite"),
       QStringLiteral("http://127.0.0.1:8080/api/rsvp")},
      {QStringLiteral("https://r.example/relay/send"), plain, QStringLiteral("https://r.example/relay/send"),
       QStringLiteral("https://r.example/relay/rsvp")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting.value_or(QStringLiteral("<absent>")).toStdString());
    // The cases share `prefs`, so an absent setting has to be removed: a value left by an earlier
    // case would be read instead.
    if (c.setting)
      prefs.set(QString::fromLatin1(InviteSender::Config::kEndpointKey), *c.setting);
    else
      prefs.remove(QString::fromLatin1(InviteSender::Config::kEndpointKey));
    const InviteSender::Settings s = InviteSender::Config::read(prefs, c.build);
    EXPECT_EQ(s.endpoint ? std::optional(s.endpoint->toString()) : std::nullopt, c.endpoint);
    const auto answers = s.rsvpReadEndpoint();
    EXPECT_EQ(answers ? std::optional(answers->toString()) : std::nullopt, c.answers);
  }
  // A blank name must come out unset, while the address only loses the space and the newline
  // around it.
  prefs.set(QString::fromLatin1(InviteSender::Config::kOrganizerNameKey), QStringLiteral("  "));
  prefs.set(QString::fromLatin1(InviteSender::Config::kOrganizerEmailKey),
            QStringLiteral(" moi@example.org\n"));
  const InviteSender::Settings s = InviteSender::Config::read(prefs, plain);
  EXPECT_EQ(s.organizerName, std::nullopt);
  EXPECT_EQ(s.organizerEmail, QStringLiteral("moi@example.org"));
}

TEST(InviteSenderPost, JudgesTheRelaysAnswer) {
  // `failure` is the exact text expected, empty for a 2xx. Of a reply of 1000 letters only the
  // first 200 are kept, and bytes that are not valid UTF-8 add nothing after the dash.
  const struct {
    const char* name;
    StandinAnswer answer;
    QString failure;
  } cases[] = {
      {"created", StandinAnswer::json(201, QByteArray("{}")), QString()},
      {"not found", StandinAnswer::text(404, "Not found", "text/plain"),
       QStringLiteral("HTTP 404 — Not found")},
      {"long refusal", StandinAnswer::text(500, QByteArray(1000, 'e'), "text/plain"),
       QStringLiteral("HTTP 500 — ") + QString(200, QLatin1Char('e'))},
      {"not UTF-8", StandinAnswer::text(500, "\xff\xfe\xfd", "text/plain"), QStringLiteral("HTTP 500 — ")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Relay f;
    f.standin.answer("POST", QStringLiteral("/api/send-invite"), c.answer);
    EXPECT_EQ(f.post(), c.failure);
  }
}

TEST(InviteSenderPost, FollowsNoRedirectAndGivesUpInTime) {
  Relay f;
  f.standin.answer(
      "POST", QStringLiteral("/api/send-invite"),
      StandinAnswer::redirect(307, QUrl(f.standin.root().toString() + QStringLiteral("/elsewhere"))));
  // The redirect is reported as a failure with its own status, and the count below shows that its
  // target got no request.
  EXPECT_TRUE(f.post().startsWith(QStringLiteral("HTTP 307 — ")));
  EXPECT_EQ(f.asked(QStringLiteral("/elsewhere")), 0);

  f.standin.answer("POST", QStringLiteral("/api/send-invite"), StandinAnswer::none());
  // With no answer coming, the post lasts as long as its time-out: 300 ms here instead of the
  // default 20 s.
  const QString timedOut = f.post(300ms);
  EXPECT_FALSE(timedOut.isEmpty());
  // No status was received, so the text is the transport's own and lacks the prefix given to
  // refusals.
  EXPECT_FALSE(timedOut.startsWith(QStringLiteral("HTTP")));
}

TEST(InviteSenderPost, SendsTheBodyAsJSONAndNothingElseOfOurs) {
  Relay f;
  f.standin.answer("POST", QStringLiteral("/api/send-invite"), StandinAnswer::empty(200));
  EXPECT_EQ(f.post(), QString());
  // Stops the test here if nothing was logged, since first() needs an entry.
  ASSERT_EQ(f.standin.log().size(), 1);
  const StandinRequest& r = f.standin.log().first();
  EXPECT_EQ(r.body, InviteSender::toJson(payload()));
  // The two ends of the body are compared as text, which fixes the order of the keys as well as
  // their values.
  EXPECT_TRUE(
      r.body.startsWith(R"({"organizerEmail":"moi@example.org","subject":"Invitation : Revue","ics")"));
  EXPECT_TRUE(r.body.endsWith(R"("invitees":[{"email":"ann@example.org"}]})"));
  EXPECT_EQ(r.header("content-type"), QByteArray("application/json"));
  EXPECT_FALSE(r.header("authorization"));
  EXPECT_FALSE(r.header("cookie"));
}

TEST(RSVPService, ReadsAnswersAndGivesNothingOnAnyFailure) {
  Relay f;
  // The stored address carries a query of its own; the request checked below has only the token
  // and the uid, so "key=old" must not survive the change to "/api/rsvp".
  f.preferences.set(QString::fromLatin1(InviteSender::Config::kEndpointKey),
                    f.endpoint().toString() + QStringLiteral("?key=old"));
  // Waits for the coroutine to finish, so each call meets the answer set just before it.
  const auto fetch = [&] {
    return QCoro::waitFor(f.relay.fetchAnswers(QStringLiteral("olvo-1"), QStringLiteral("abcdefghij")));
  };
  f.standin.answer(
      "GET", QStringLiteral("/api/rsvp"),
      StandinAnswer::json(200, QByteArray(R"({"invitees":[{"email":"Ann@x.org","status":"accepted"}]})")));
  const std::optional<RSVPRecord> read = fetch();
  ASSERT_TRUE(read);
  // The reply names no uid: the record carries the one that was asked for.
  EXPECT_EQ(read->uid, QStringLiteral("olvo-1"));
  EXPECT_EQ(read->invitees.first().status, RSVPStatus::accepted);
  const StandinRequest& asked = f.standin.log().last();
  EXPECT_EQ(asked.query, QStringLiteral("token=abcdefghij&uid=olvo-1"));
  EXPECT_FALSE(asked.header("content-type"));

  // The body is JSON with a list of invitees, yet the 404 alone must be enough to give nothing.
  f.standin.answer("GET", QStringLiteral("/api/rsvp"),
                   StandinAnswer::json(404, QByteArray(R"({"invitees":[]})")));
  EXPECT_FALSE(fetch());
  f.standin.answer(
      "GET", QStringLiteral("/api/rsvp"),
      StandinAnswer::redirect(302, QUrl(f.standin.root().toString() + QStringLiteral("/elsewhere"))));
  EXPECT_FALSE(fetch());
  EXPECT_EQ(f.asked(QStringLiteral("/elsewhere")), 0);
  // One "respondedAt" that is not a date discards the whole record, though the status beside it is
  // valid.
  f.standin.answer(
      "GET", QStringLiteral("/api/rsvp"),
      StandinAnswer::json(
          200, QByteArray(R"({"invitees":[{"email":"a@x.org","status":"accepted","respondedAt":"hier"}]})")));
  EXPECT_FALSE(fetch());
}

TEST(RelayInvitations, ANewQuestsInviteesAreMailedThroughTheRelay) {
  Relay relay;
  relay.standin.answer("POST", QStringLiteral("/api/send-invite"),
                       StandinAnswer::json(201, QByteArray("{}")));
  QuestStoreFixture f;
  f.preferences.set(QString::fromLatin1(InviteSender::Config::kEndpointKey), relay.endpoint().toString());
  f.preferences.set(QString::fromLatin1(InviteSender::Config::kOrganizerEmailKey),
                    QStringLiteral("moi@example.org"));
  // Built on the fixture's preferences, the same ones the store receives, and not on those inside
  // `relay`, which lends only its transport and server.
  RelayInvitations invitations(relay.transport, f.preferences,
                               {QString(), QStringLiteral("relay.example.org")});
  TemporaryAppFolders folders;
  InviteRegistry registry(folders, f.clock);
  QuestStore::Services services{*f.calendars, f.preferences,  f.cloud,   f.clock,
                                f.scheduler,  f.integrations, f.notifier};
  services.invitations = &registry;
  services.invitationRelay = &invitations;
  // The store is made anew once both pointers are set, because it takes its services at
  // construction.
  f.store = std::make_unique<QuestStore>(services);
  EditedEvent e;
  e.title = QStringLiteral("Revue");
  e.start = at("2025-03-18T09:00:00Z");
  e.invitees = {{QStringLiteral("ann@example.org"), std::nullopt}};
  ASSERT_TRUE(finish(f.store->createEvent(e)));
  EXPECT_EQ(f.store->inviteToast(), QStringLiteral("Invitation envoyée à ann@example.org."));
  // One invitee makes one request; the assertion also guards the first() below.
  ASSERT_EQ(relay.asked(QStringLiteral("/api/send-invite")), 1);
  const QByteArray body = relay.standin.log().first().body;
  EXPECT_TRUE(body.contains(R"("subject":"Invitation : Revue")"));
  EXPECT_TRUE(body.endsWith(R"("invitees":[{"email":"ann@example.org"}]})"));
  // The invitation must be recorded as well as mailed, so that its answers can be asked for later.
  EXPECT_EQ(registry.allRecords().size(), 1);
}

}  // namespace
