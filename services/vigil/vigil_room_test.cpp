/*
 * Checks how the backend's answers are read: the room's defaults and type errors, then the text
 * shown for refused answers. Both tests feed literal JSON through the real decoders, without any
 * network.
 */
#include "services/vigil/vigil_room.h"

#include <gtest/gtest.h>

#include "services/vigil/vigil_error.h"

TEST(VigilRoom, MissingKeysTakeTheirDefaultsAndAWrongTypeFailsTheWholeRoom) {
  const VigilRoom empty = fromJson<VigilRoom>(Json::parse("{}"));
  EXPECT_EQ(empty, VigilRoom{});
  EXPECT_EQ(empty.slot, "");
  EXPECT_EQ(empty.phase, "lobby");
  EXPECT_EQ(empty.capacity, 4);
  EXPECT_EQ(empty.minToLight, 3);
  EXPECT_FALSE(empty.you);
  EXPECT_FALSE(empty.result);
  EXPECT_FALSE(empty.startsInSec);

  // Empty objects inside lists and optionals must still produce entries filled with defaults, and
  // the unknown key "x" must not disturb the rest.
  const VigilRoom entries = fromJson<VigilRoom>(
      Json::parse(R"({"roster": [{}], "cries": [{}], "you": {}, "result": {}, "phase": "ember", "x": 1})"));
  ASSERT_EQ(entries.roster.size(), 1);
  EXPECT_EQ(entries.roster[0], (VigilRoom::Candle{"?", std::nullopt, std::nullopt, "out", 0, 0}));
  ASSERT_EQ(entries.cries.size(), 1);
  EXPECT_EQ(entries.cries[0], (VigilRoom::CryEvent{"?", "", 0}));
  // Comparing the optional with a plain You also proves it is set: an empty optional equals no
  // value.
  EXPECT_EQ(entries.you, VigilRoom::You{});
  EXPECT_EQ(entries.result, VigilRoom::Result{});
  EXPECT_EQ(entries.phase, "ember");  // kept as sent

  // One wrong type for each depth: a field of the room, a list entry, the optional object and a
  // cry's time.
  for (const char* wrong : {R"({"phase": 2})", R"({"roster": [{"pledged": "2"}]})", R"({"you": {"held": 1}})",
                            R"({"cries": [{"at": "now"}]})"}) {
    SCOPED_TRACE(wrong);
    EXPECT_THROW(fromJson<VigilRoom>(Json::parse(wrong)), DecodingError);
  }
}

// The first row holds the order of the checks: a 503 wins over the code in its body.
TEST(VigilError, ARefusedAnswerMapsToItsCase) {
  const struct {
    int status;
    QByteArray body;
    const char* text;
  } cases[] = {
      {503, R"({"error": "rate_limited"})", "La veillée se scelle — réessaie dans un instant."},
      {503, "", "La veillée se scelle — réessaie dans un instant."},
      {429, R"({"error": "rate_limited"})", "Trop d'appels — on ralentit un instant."},
      {409, R"({"error": "locked"})", "La veillée se scelle — réessaie dans un instant."},
      {400, R"({"error": "room_full"})", "Erreur serveur (room_full)."},
      {500, "", "Erreur serveur (HTTP 500)."},
      {404, R"({"error": 7})", "Erreur serveur (HTTP 404)."},
      {401, "[]", "Erreur serveur (HTTP 401)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body.toStdString());
    EXPECT_EQ(QString::fromUtf8(VigilError::mapError(c.body, c.status).what()), QString::fromUtf8(c.text));
  }
}
