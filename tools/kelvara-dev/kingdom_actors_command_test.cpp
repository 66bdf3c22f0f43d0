// kingdom-actors, run as a separate program.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "tools/kelvara-dev/dev_run.h"

namespace {

QStringList args(const QString& mode) { return {QStringLiteral("kingdom-actors"), QStringLiteral("--mode"), mode}; }

TEST(KingdomActorsCommand, PrintsTheActorsOfTheSources) {
  // With no sources at all the list still holds one actor, the user, under the default name "Moi"
  // and with a sprite that follows the mode.
  const dev_run::Outcome alone = dev_run::run(args(QStringLiteral("heroicPapa")), "{}");
  ASSERT_EQ(alone.status, 0) << alone.err.toStdString();
  EXPECT_EQ(alone.out,
            "[{\"activities\":[],\"displayName\":\"Moi\",\"homePoint\":[234,621],\"homeRealm\":\"family\","
            "\"id\":\"me\",\"signalKeys\":[\"me\"],\"spriteAssetName\":\"tovik_heroicPapa_gardien\"}]\n");

  const dev_run::Outcome merged = dev_run::run(args(QStringLiteral("comic")), R"({
    "linearPeople": [{"id": "lin-7", "name": "Zoé Martin", "issueCount": 3, "inProgressCount": 1}],
    "familyProfiles": [{"id": "fam-2", "name": "zoe martin", "taskCount": 2, "spriteAssetName": "kid"}],
    "todoistTasks": [{"id": "t1", "assigneeName": "Ana", "projectName": "Client X"}],
    "identity": {"displayName": "Léa", "emailAliases": ["Lea@Example.org"]}
  })");
  ASSERT_EQ(merged.status, 0) << merged.err.toStdString();
  const QJsonArray actors = QJsonDocument::fromJson(merged.out).array();
  // Stops here on another count, since the actors below are read by position: the user first, then
  // the merged person, then Ana.
  ASSERT_EQ(actors.size(), 3);
  const QJsonObject me = actors[0].toObject();
  EXPECT_EQ(me["displayName"].toString(), "Léa");
  EXPECT_EQ(me["spriteAssetName"].toString(), "tovik_comic_gardien");
  EXPECT_EQ(me["signalKeys"].toArray(), (QJsonArray{"email:lea@example.org", "me"}));
  const QJsonObject zoe = actors[1].toObject();
  // The id comes from the folded name and not from either source's own id; those two survive in
  // the signal keys below, which are in alphabetical order.
  EXPECT_EQ(zoe["id"].toString(), "name:zoe martin");
  EXPECT_EQ(zoe["homeRealm"].toString(), "tickets");
  EXPECT_EQ(zoe["signalKeys"].toArray(), (QJsonArray{"family:fam-2", "linear:lin-7", "name:zoe martin"}));
  EXPECT_EQ(zoe["activities"].toArray().size(), 2);
  EXPECT_EQ(actors[2].toObject()["id"].toString(), "name:ana");
}

TEST(KingdomActorsCommand, RefusesBadInputAndModes) {
  // In turn: a mode that does not exist, an array where an object is expected, a numeric id where
  // a string is needed, and JSON cut short.
  const struct {
    const char* mode;
    QByteArray input;
  } cases[] = {
      {"heroic", "{}"},
      {"comic", "[]"},
      {"comic", R"({"linearPeople": [{"id": 7, "name": "x"}]})"},
      {"comic", "{"},
  };
  for (const auto& c : cases) {
    const dev_run::Outcome refused = dev_run::run(args(QString::fromUtf8(c.mode)), c.input);
    EXPECT_EQ(refused.status, 1) << c.input.toStdString();
    // Nothing may reach standard output before the failure, or a program reading it could take a
    // partial list for a result.
    EXPECT_TRUE(refused.out.isEmpty()) << refused.out.toStdString();
  }
}

}  // namespace
