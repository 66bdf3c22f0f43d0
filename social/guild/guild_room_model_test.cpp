/*
 * Drives the model against a guild service with prepared HTTP answers, then reads both the model's
 * state and the log of requests sent. Room holds the test bed, a counter of hall openings and the
 * model; a test changes the outcome by setting another answer for the same method and path. Tests
 * that look at a request under way keep its task and pass it to finish() later.
 */
#include "social/guild/guild_room_model.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

#include "rules/core/text.h"
#include "services/testing/guild_test_bed.h"

namespace {

// The successful answer to verify, after which the tests find the player to be a member.
const QByteArray kVerified =
    R"({"memberId": "m1", "apiKey": "gk_new", "guild": {"domain": "acme.fr", "name": "Acme", "emblem": "🦊"}})";

// Every route answers with success by default, so a test states only its failures. The order of
// the fields matters: the model takes references into the bed, so the bed must be built before it
// and destroyed after it.
struct Room {
  explicit Room(bool member = false) : bed(member) {
    bed.answer("POST", "/api/guilds/join", 200, "{}");
    bed.answer("POST", "/api/guilds/verify", 200, kVerified);
    bed.answer("POST", "/api/guilds/stats", 200, "{}");
    bed.answer("DELETE", "/api/guilds/member", 200, "{}");
  }
  GuildTestBed bed;
  int halls = 0;
  // The callback captures this, so a Room has to stay where it was built.
  GuildRoomModel model{*bed.guild, bed.cloud, [this] { ++halls; }};
};

}  // namespace

TEST(GuildRoomModel, TheButtonsWaitForAnAddressAndSixCharactersAndSendThemTrimmed) {
  const struct {
    const char* email;
    bool canRequest;
  } addresses[] = {{"", false}, {"anne.acme.fr", false}, {" \tanne@acme.fr ", true}};
  for (const auto& c : addresses) {
    SCOPED_TRACE(c.email);
    Room room;
    room.model.setEmail(QString::fromUtf8(c.email));
    EXPECT_EQ(room.model.canRequestCode(), c.canRequest);
    // Called even when the button would be off: an empty log then shows that requestCode() itself
    // refuses, not just the button's state.
    finish(room.model.requestCode());
    EXPECT_EQ(room.bed.standin.log().size(), c.canRequest ? 1 : 0);
    if (c.canRequest) {
      EXPECT_EQ(room.bed.body(0)["email"], "anne@acme.fr");
    }
    EXPECT_EQ(room.model.codeSent(), c.canRequest);
  }

  // Five and seven characters fail. Spaces or tabs at the ends are dropped before counting, while
  // the space inside "12 456" counts as its sixth character.
  const struct {
    const char* code;
    bool canSubmit;
  } codes[] = {
      {"12345", false}, {"1234567", false}, {" 123456 ", true}, {"\t123456", true}, {"12 456", true}};
  for (const auto& c : codes) {
    SCOPED_TRACE(c.code);
    Room room;
    room.model.setEmail(QStringLiteral("anne@acme.fr"));
    room.model.setCode(QString::fromUtf8(c.code));
    // The code is typed before it was asked for, so for the six-character rows the missing request
    // is what holds the button back.
    EXPECT_FALSE(room.model.canSubmitCode());  // no code was sent yet
    finish(room.model.requestCode());
    EXPECT_EQ(room.model.canSubmitCode(), c.canSubmit);
    finish(room.model.submitCode());
    // Three entries are join, verify and the stats push that follows; a refused code leaves only
    // the join.
    EXPECT_EQ(room.bed.standin.log().size(), c.canSubmit ? 3 : 1);  // verify, then the first stats line
    if (c.canSubmit) {
      // Entry 0 is the join, so the verify body is at 1.
      EXPECT_EQ(room.bed.body(1)["code"], Text::trimSpacesAndTabs(QString::fromUtf8(c.code)));
    }
  }
}

TEST(GuildRoomModel, ARequestUnderWayHoldsTheButtonsAndFailuresKeepTheirStep) {
  Room room;
  // Replaces the success that Room set for this route.
  room.bed.answer("POST", "/api/guilds/join", 400, R"({"error": "public_domain"})");
  room.model.setEmail(QStringLiteral("anne@gmail.com"));
  // A QCoro task starts running at the call and goes on to its first suspension, so busy is
  // already set when the call returns. Holding the task lets the test look at the model in
  // between.
  QCoro::Task<> asking = room.model.requestCode();
  EXPECT_TRUE(room.model.busy());
  EXPECT_FALSE(room.model.canRequestCode());
  // Tasks can be moved but not copied, hence the move into finish().
  finish(std::move(asking));
  EXPECT_FALSE(room.model.busy());
  EXPECT_FALSE(room.model.codeSent());
  EXPECT_EQ(
      room.model.errorText(),
      "Une guilde est une entreprise\u00A0: utilise ton adresse email professionnelle (pas Gmail, iCloud…).");

  room.bed.answer("POST", "/api/guilds/join", 200, "{}");
  room.bed.answer("POST", "/api/guilds/verify", 400, R"({"error": "bad_or_expired_code"})");
  room.model.setEmail(QStringLiteral("anne@acme.fr"));
  finish(room.model.requestCode());
  EXPECT_FALSE(room.model.errorText());  // cleared by the new request
  room.model.setCode(QStringLiteral("000000"));
  QCoro::Task<> verifying = room.model.submitCode();
  EXPECT_TRUE(room.model.busy());
  EXPECT_FALSE(room.model.canSubmitCode());
  finish(std::move(verifying));
  // A refused code keeps the player on the code step with the typed text in place, ready to be
  // corrected.
  EXPECT_EQ(room.model.errorText(), "Code invalide ou expiré — redemande un code.");
  EXPECT_TRUE(room.model.codeSent());
  EXPECT_EQ(room.model.code(), "000000");
  EXPECT_FALSE(room.model.isMember());

  // Back to the address: the code and the error go, the address stays.
  room.model.changeAddress();
  EXPECT_FALSE(room.model.codeSent());
  EXPECT_EQ(room.model.code(), "");
  EXPECT_FALSE(room.model.errorText());
  EXPECT_EQ(room.model.email(), "anne@acme.fr");
}

TEST(GuildRoomModel, TheAddressLastUsedFillsOnlyAnEmptyField) {
  Room room;
  // With nothing stored yet, the field stays empty.
  room.model.prefillAddress();
  EXPECT_EQ(room.model.email(), "");
  // The key is written out instead of taken from the service's constant, so a change to the stored
  // name fails here.
  room.bed.cloud.set("guild_join_email", QStringLiteral("anne@acme.fr"));
  room.model.setEmail(QStringLiteral("bob@acme.fr"));
  room.model.prefillAddress();
  EXPECT_EQ(room.model.email(), "bob@acme.fr");
  room.model.setEmail(QString());
  room.model.prefillAddress();
  EXPECT_EQ(room.model.email(), "anne@acme.fr");
}

TEST(GuildRoomModel, TheMembershipShowsTheGuildWithItsFallbacks) {
  const struct {
    const char* name;
    std::optional<QString> guildName, domain, emblem, email;
    QString headline, shownEmblem;
  } cases[] = {
      {"everything", "Acme", "acme.fr", "🦊", "anne@acme.fr", "Acme", "🦊"},
      {"no name, no emblem", std::nullopt, "acme.fr", std::nullopt, std::nullopt, "acme.fr", "🏰"},
      {"nothing", std::nullopt, std::nullopt, std::nullopt, std::nullopt, "", "🏰"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Room room(true);
    const std::pair<const char*, std::optional<QString>> stored[] = {{"guild.name", c.guildName},
                                                                     {"guild.domain", c.domain},
                                                                     {"guild.emblem", c.emblem},
                                                                     {"guild.email", c.email}};
    for (const auto& [key, value] : stored) {
      // Absent values are not written at all, so the fallbacks are tested against missing keys
      // rather than empty strings.
      if (value) room.bed.preferences.set(key, *value);
    }
    room.bed.make();
    // The preferences are filled before make(), and this model is bound to the guild as it stands
    // afterwards. The Room's own model was bound earlier and is not used here.
    GuildRoomModel model(*room.bed.guild, room.bed.cloud, {});
    EXPECT_TRUE(model.isMember());
    EXPECT_EQ(model.headline(), c.headline);
    EXPECT_EQ(model.emblem(), c.shownEmblem);
    EXPECT_EQ(model.addressLine(), c.email);
    EXPECT_FALSE(model.storeStatus());
  }
}

TEST(GuildRoomModel, TheIdentitySwitchStartsOnAndTheNextPushFollowsIt) {
  Room room(true);
  EXPECT_TRUE(room.model.shareIdentity());
  // Nothing is stored yet, so the switch being on comes from the default and not from a saved
  // choice.
  EXPECT_FALSE(room.bed.preferences.value("guild.shareIdentity"));
  room.model.setShareIdentity(false);
  EXPECT_EQ(room.bed.preferences.boolValue("guild.shareIdentity"), false);
  finish(room.bed.guild->pushDailyStatsIfNeeded(room.bed.character.payload(), 1, room.bed.paris(18, 5)));
  // Stops here if nothing was sent, since the checks below read the first body.
  ASSERT_EQ(room.bed.standin.log().size(), 1);
  EXPECT_TRUE(room.bed.body(0)["avatar"].isNull());
  EXPECT_TRUE(room.bed.body(0)["identityKeys"].toArray().isEmpty());
  // Turning the switch off empties the avatar and the identity keys, but the name is still sent.
  EXPECT_EQ(room.bed.body(0)["tovikName"], "Anne");
}

TEST(GuildRoomModel, LeavingAsksFirstAndAFailureStaysUnderTheButton) {
  Room room(true);
  room.model.openHall();
  EXPECT_EQ(room.halls, 1);
  room.model.askLeave();
  EXPECT_TRUE(room.model.confirmingLeave());
  room.model.cancelLeave();
  EXPECT_FALSE(room.model.confirmingLeave());
  // Asking and cancelling stay local: no request goes out before leave().
  EXPECT_TRUE(room.bed.standin.log().isEmpty());
  EXPECT_TRUE(room.model.isMember());

  room.bed.answer("DELETE", "/api/guilds/member", 500, "{}");
  room.model.askLeave();
  finish(room.model.leave());
  EXPECT_EQ(room.model.leaveError(), "Erreur serveur (HTTP 500).");
  // A server error keeps the membership, so the player can try again.
  EXPECT_TRUE(room.model.isMember());

  room.bed.answer("DELETE", "/api/guilds/member", 200, "{}");
  // Created after the failed attempt, so it counts only the signals of the successful one.
  QSignalSpy changed(&room.model, &GuildRoomModel::changed);
  finish(room.model.leave());
  EXPECT_FALSE(room.model.isMember());
  // The earlier error is gone once leaving succeeds.
  EXPECT_FALSE(room.model.leaveError());
  // A lower bound, because the model signals for its own steps as well as for the service's
  // change.
  EXPECT_GE(changed.size(), 1);
}

TEST(GuildRoomModel, ARefusedSecretStoreIsToldOnTheMembership) {
  Room room;
  // Refused before joining, so the new key cannot be stored; the player still becomes a member,
  // and the status line says how long that lasts.
  room.bed.keychain.setAvailable(false);
  room.model.setEmail(QStringLiteral("anne@acme.fr"));
  finish(room.model.requestCode());
  room.model.setCode(QStringLiteral("123456"));
  finish(room.model.submitCode());
  EXPECT_TRUE(room.model.isMember());
  EXPECT_EQ(room.model.storeStatus(),
            "Trousseau indisponible\u00A0: clé de guilde gardée jusqu'à la fermeture de Kelvara.");
  // The join form starts afresh should the membership end.
  EXPECT_EQ(room.model.email(), "");
  // Joining emptied the form through the model's handler for a membership change.
  EXPECT_FALSE(room.model.codeSent());
}
