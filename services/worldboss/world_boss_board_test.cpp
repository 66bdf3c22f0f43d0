/*
 * Feeds small JSON texts to the board's decoder and checks defaults, refusals, identities and the
 * choice of language, then checks how a refused answer becomes a WorldBossError. Boards go through
 * decode(), which lets DecodingError pass so that the refusal test can expect it. The message and
 * name tests build their values directly, without JSON. Expected rage texts come from the same
 * table the code reads.
 */
#include "services/worldboss/world_boss_board.h"

#include <gtest/gtest.h>

#include "rules/core/loc.h"
#include "rules/kingdom/world_boss.h"
#include "services/worldboss/world_boss_error.h"

namespace {

WorldBossBoard decode(const char* json) { return fromJson<WorldBossBoard>(Json::parse(QByteArray(json))); }

// Looking the text up keeps these tests independent of its wording. If "bridge" left the table
// this would give an empty string, and the case without messages would fail, as the code would
// then fall back to the key.
QString rageMessage(const char* key, bool french) {
  for (const WorldBoss::RageEvent& event : WorldBoss::rageEvents()) {
    if (event.key == QLatin1String(key)) return french ? event.messageFR : event.messageEN;
  }
  return {};
}

}  // namespace

TEST(WorldBossBoard, MissingKeysAndNullsTakeTheirDefaults) {
  // The same expectations run on both bodies, one leaving the keys out and one setting them to
  // null, so the two have to decode alike.
  for (const char* json : {R"({"boss": {"key": "kraken"}})",
                           R"({"boss": {"key": "kraken", "hp": null, "emoji": null, "status": null},
                               "week": null, "banner": null, "chronicle": null, "prevResult": null})"}) {
    SCOPED_TRACE(json);
    const WorldBossBoard board = decode(json);
    const WorldBossBoard::Boss& boss = board.boss;
    EXPECT_EQ(boss.emoji, QStringLiteral("☄️"));
    EXPECT_EQ(boss.nameFR, "kraken");
    EXPECT_EQ(boss.nameEN, "kraken");
    EXPECT_EQ(boss.hp, 0);
    EXPECT_EQ(boss.dealt, 0);
    EXPECT_EQ(boss.rage, 0);
    EXPECT_EQ(boss.enlisted, 0);
    EXPECT_EQ(boss.status, "active");
    EXPECT_FALSE(board.week);
    EXPECT_FALSE(board.banner);
    EXPECT_TRUE(board.chronicle.isEmpty());
    EXPECT_FALSE(board.prevResult);
  }

  // An empty object is a present value: the roster gets one member made of defaults and prevResult
  // is set, whereas null above left it unset.
  const WorldBossBoard board = decode(R"({"boss": {"key": "k", "status": "resting"},
      "banner": {"roster": [{}]}, "prevResult": {}})");
  EXPECT_EQ(board.boss.status, "resting");  // kept as sent
  ASSERT_EQ(board.banner->roster.size(), 1);
  EXPECT_EQ(board.banner->roster.at(0),
            (WorldBossBoard::RosterMember{"?", std::nullopt, std::nullopt, 0, false}));
  EXPECT_FALSE(board.banner->nameFR);
  EXPECT_EQ(*board.prevResult, (WorldBossBoard::PrevResult{QString(), false, 0}));
}

TEST(WorldBossBoard, AValueOfTheWrongTypeOrAMissingBossFailsTheWholeBoard) {
  // Besides a missing boss and a boss without a key, the bodies hold a string for a number, an
  // object for a list, 1 for a boolean, 2.5 for an integer and an array at the top. The wrong
  // "isYou" sits inside a roster member, which shows that a deep error also fails the whole board.
  for (const char* json : {R"({"boss": {"key": "k", "hp": "5000"}})", R"({"boss": {"emoji": "🐙"}})",
                           R"({"week": "2025-W10"})", R"({"boss": {"key": "k"}, "chronicle": {}})",
                           R"({"boss": {"key": "k"}, "banner": {"roster": [{"isYou": 1}]}})",
                           R"({"boss": {"key": "k"}, "prevResult": {"dealt": 2.5}})", R"([])"}) {
    SCOPED_TRACE(json);
    EXPECT_THROW(decode(json), DecodingError);
  }
}

TEST(WorldBossBoard, AKeylessChronicleEntryGetsAFreshIdentityAtEachDecoding) {
  const char* json = R"({"boss": {"key": "k"}, "chronicle": [{"day": "2025-03-04"}, {"key": "bridge"},
                         {"key": "bridge", "day": "2025-03-07"}]})";
  const WorldBossBoard first = decode(json);
  const WorldBossBoard second = decode(json);
  // Both ids start with the same day, so the difference comes from the generated key alone.
  EXPECT_NE(first.chronicle.at(0).id(), second.chronicle.at(0).id());
  const QString generated = first.chronicle.at(0).key;
  EXPECT_EQ(generated, generated.toUpper());
  // A UUID without braces has 32 hexadecimal digits and 4 hyphens.
  EXPECT_EQ(generated.size(), 36);
  EXPECT_TRUE(first.chronicle.at(0).id().startsWith("2025-03-04:"));
  EXPECT_EQ(first.chronicle.at(1).id(), "bridge");
  EXPECT_EQ(first.chronicle.at(2).id(), "2025-03-07:bridge");
}

// Each entry is read in both languages, since the fallback is not symmetric: "" with "Sky" stays
// "" in French and gives "Sky" in English. An empty message gives way to a rage event's text for
// "bridge" but not for "comet", which the table does not name.
TEST(WorldBossBoard, AChronicleMessageFallsBackByLanguage) {
  using Entry = WorldBossBoard::ChronicleEntry;
  const struct {
    const char* name;
    Entry entry;
    QString french;
    QString english;
  } cases[] = {
      {"both messages", {"bridge", "2025-03-07", 75, "Pont", "Bridge"}, "Pont", "Bridge"},
      {"a rage event's key, no message",
       {"bridge", "2025-03-07", 75, std::nullopt, std::nullopt},
       rageMessage("bridge", true),
       rageMessage("bridge", false)},
      {"an empty message of a rage event",
       {"bridge", std::nullopt, 0, "", ""},
       rageMessage("bridge", true),
       rageMessage("bridge", false)},
      {"an unknown key, no message",
       {"comet", std::nullopt, 0, std::nullopt, std::nullopt},
       "comet",
       "comet"},
      {"an empty French message stays empty", {"comet", std::nullopt, 0, "", "Sky"}, "", "Sky"},
      {"only French", {"comet", std::nullopt, 0, "Ciel", std::nullopt}, "Ciel", "Ciel"},
      {"only English", {"comet", std::nullopt, 0, std::nullopt, "Sky"}, "Sky", "Sky"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.entry.localizedMessage("fr"), c.french);
    EXPECT_EQ(c.entry.localizedMessage("en"), c.english);
  }
}

TEST(WorldBossBoard, TheBannerNameFallsBackToTheOtherLanguage) {
  using Banner = WorldBossBoard::Banner;
  EXPECT_EQ(Banner({"Héron", "Heron", {}}).localizedName("fr"), "Héron");
  EXPECT_EQ(Banner({"Héron", "Heron", {}}).localizedName("en"), "Heron");
  EXPECT_EQ(Banner({std::nullopt, "Heron", {}}).localizedName("fr"), "Heron");
  EXPECT_EQ(Banner({"", "Heron", {}}).localizedName("fr"), "");  // an empty name counts
  EXPECT_EQ(Banner({"Héron", std::nullopt, {}}).localizedName("en"), "Héron");
  // With neither name there is nothing to fall back to, so the result is unset rather than empty.
  EXPECT_FALSE(Banner().localizedName("fr"));
}

// The expected texts are the French ones the code passes to Loc::text(), so they hold while the
// current language leaves those unchanged. The same code at 400 and 200 gives the same error; the
// status shows only when no string code is found, as for 7, a top-level array or an empty body.
TEST(WorldBossError, ARefusedAnswerSaysWhatTheBackendMeant) {
  const struct {
    const char* name;
    QByteArray body;
    int status;
    WorldBossErr err;
    const char* text;
  } cases[] = {
      {"invalid name at 400", R"({"error": "invalid_tovik_name"})", 400, WorldBossErr::invalidPseudo,
       "Choisis un pseudo d'au moins 2 caractères."},
      {"invalid name at 200", R"({"error": "invalid_tovik_name"})", 200, WorldBossErr::invalidPseudo,
       "Choisis un pseudo d'au moins 2 caractères."},
      {"invalid pseudo at 500", R"({"error": "invalid_pseudo"})", 500, WorldBossErr::invalidPseudo,
       "Choisis un pseudo d'au moins 2 caractères."},
      {"rate limited", R"({"error": "rate_limited"})", 429, WorldBossErr::rateLimited,
       "Trop de tentatives — réessaie dans une heure."},
      {"another code", R"({"error": "boom"})", 500, WorldBossErr::server, "Erreur serveur (boom)."},
      {"a numeric code", R"({"error": 7})", 400, WorldBossErr::server, "Erreur serveur (HTTP 400)."},
      {"a top-level array", R"([{"error": "rate_limited"}])", 502, WorldBossErr::server,
       "Erreur serveur (HTTP 502)."},
      {"an empty body", "", 204, WorldBossErr::server, "Erreur serveur (HTTP 204)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WorldBossError error = WorldBossError::error(c.body, c.status);
    EXPECT_EQ(error.err(), c.err);
    // what() holds UTF-8 bytes, so both sides are decoded before comparing accented letters.
    EXPECT_EQ(QString::fromUtf8(error.what()), QString::fromUtf8(c.text));
  }
}
