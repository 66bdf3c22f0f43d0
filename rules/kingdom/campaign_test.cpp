/*
 * Covers a campaign's derived progress, the rules for making chapters, anchors of known and
 * unknown kinds, and the file form. Small builders give valid objects, and the refusal test then
 * breaks one member at a time and checks the path the decoder reports. The round trips matter
 * because files may hold kinds and statuses this code does not know.
 */
#include "rules/kingdom/campaign.h"

#include <gtest/gtest.h>

#include "rules/quest/record_test_support.h"

namespace {

using Campaigns::Anchor;
using Campaigns::Campaign;
using Campaigns::Chapter;

// An observed chapter with a target of 3, which make() accepts; value() would throw if it did not.
// The flag is set afterwards, so a chapter can be completed without any items.
Chapter chapter(const QString& id, bool completed) {
  Chapter c =
      Chapter::make(id, "Chapitre " + id, Anchor::calendar("work"), {}, 3, std::nullopt, 50, 10).value();
  c.completed = completed;
  return c;
}

// Status keeps its default, active.
Campaign campaignOf(QList<Chapter> chapters) {
  Campaign c;
  c.id = "c1";
  c.title = "Refonte du site";
  c.intent = "Livrer la nouvelle version";
  c.realm = WorldQuests::Realm::tickets;
  c.chapters = std::move(chapters);
  return c;
}

TEST(Campaign, ActiveChapterIsTheFirstNotCompleted) {
  const struct {
    QList<bool> completed;
    std::optional<qint64> active;
    bool complete;
  } cases[] = {
      {{}, std::nullopt, false},
      {{true, true}, std::nullopt, true},
      {{false, true}, 0, false},
      {{true, false, false}, 1, false},
  };
  for (const auto& c : cases) {
    QList<Chapter> chapters;
    // Each chapter's id is its index as text, which lets the check below match the active chapter
    // against the expected index.
    for (qsizetype i = 0; i < c.completed.size(); ++i)
      chapters.append(chapter(QString::number(i), c.completed[i]));
    const Campaign campaign = campaignOf(chapters);
    EXPECT_EQ(campaign.activeChapterIndex(), c.active);
    EXPECT_EQ(campaign.activeChapter().has_value(), c.active.has_value());
    if (c.active) {
      EXPECT_EQ(campaign.activeChapter()->id, QString::number(*c.active));
    }
    EXPECT_EQ(campaign.isComplete(), c.complete);
  }
}

TEST(Campaign, ChapterManualFlagFollowsTheAnchorUnlessGiven) {
  EXPECT_TRUE(Chapter::make("a", "A", Anchor::manual(), {}, 0, std::nullopt, 0, 0)->isManual);
  EXPECT_FALSE(Chapter::make("b", "B", Anchor::calendar("x"), {}, 1, std::nullopt, 0, 0)->isManual);
  // The explicit flag makes this calendar chapter manual, so a target of 0 is allowed.
  EXPECT_TRUE(Chapter::make("c", "C", Anchor::calendar("x"), {}, 0, std::nullopt, 0, 0, false, false, true)
                  ->isManual);
  // Observed with nothing to count: it could never complete.
  EXPECT_EQ(Chapter::make("d", "D", Anchor::vaultList("Maison.md"), {}, 0, std::nullopt, 0, 0), std::nullopt);
  // The reverse case: the explicit false makes a manual anchor's chapter observed, and its target
  // of 0 is then refused.
  EXPECT_EQ(Chapter::make("e", "E", Anchor::manual(), {}, 0, std::nullopt, 0, 0, false, false, false),
            std::nullopt);
}

TEST(Campaign, AnchorsCompareByTypeAndPayload) {
  EXPECT_NE(Anchor::linearProject("x"), Anchor::linearLabel("x"));
  EXPECT_EQ(Anchor::unknown("board", "x"), Anchor::unknown("board", "x"));
  EXPECT_NE(Anchor::unknown("board", "x"), Anchor::unknown("board", "y"));
  // An unknown anchor's own kind text takes part in the comparison, not just its value.
  EXPECT_NE(Anchor::unknown("board", "x"), Anchor::unknown("column", "x"));
  EXPECT_EQ(Anchor::manual().value(), "");
  EXPECT_EQ(Anchor::vaultList("Listes/Courses.md").kind(), "vaultList");
}

// Written text may differ from the text read: a manual anchor loses its value and a missing or
// null value comes back as "". "Calendar" with a capital is not the known kind, so it stays
// unknown with its spelling intact.
TEST(Campaign, AnchorObjectsReadAndWriteBack) {
  const struct {
    const char* json;
    Anchor read;
    const char* written;
  } cases[] = {
      {R"({"kind":"manual","value":"ignored"})", Anchor::manual(), R"({"kind":"manual","value":""})"},
      {R"({"kind":"trelloBoard","value":"b7"})", Anchor::unknown("trelloBoard", "b7"),
       R"({"kind":"trelloBoard","value":"b7"})"},
      {R"({"kind":"calendar"})", Anchor::calendar(""), R"({"kind":"calendar","value":""})"},
      {R"({"kind":"Calendar","value":null})", Anchor::unknown("Calendar", ""),
       R"({"kind":"Calendar","value":""})"},
      {R"({"kind":"linearProject","value":"Refonte"})", Anchor::linearProject("Refonte"),
       R"({"kind":"linearProject","value":"Refonte"})"},
  };
  for (const auto& c : cases) {
    const Anchor anchor = fromJson<Anchor>(Json::parse(c.json));
    EXPECT_EQ(anchor, c.read) << c.json;
    // Compared as parsed values, so the layout of the text does not matter.
    EXPECT_EQ(toJson(anchor), Json::parse(c.written)) << c.json;
  }
  EXPECT_EQ(decodeFailurePath<Anchor>(R"({"kind":"calendar","value":7})"), "value");
  EXPECT_EQ(decodeFailurePath<Anchor>(R"({"value":"x"})"), "kind");
}

TEST(Campaign, FileFormRoundTripsUnknownAnchorsAndSleepsUnknownStatuses) {
  // Holds several tolerated oddities at once: an unknown status, a null date, a member nobody
  // reads, an unknown anchor kind and a repeated baseline id.
  const QByteArray file = R"({
    "id": "c1", "title": "Refonte", "intent": "Livrer", "realm": "tickets", "status": "paused",
    "finalCredited": false, "createdAt": 760000000.123456789, "targetDate": null, "futureKey": 1,
    "chapters": [{"id": "ch1", "title": "Maquettes", "anchor": {"kind": "figmaFile", "value": "f1"},
                  "baselineIDs": ["a", "a"], "targetCount": 2, "xpReward": 50, "goldReward": 10,
                  "completed": false, "credited": false, "isManual": false}]})";
  const Campaign campaign = fromJson<Campaign>(Json::parse(file));
  EXPECT_EQ(campaign.status, Campaign::Status::dormant);
  EXPECT_EQ(campaign.targetDate, std::nullopt);
  EXPECT_EQ(campaign.createdAt, Instant{760000000.123456789});
  EXPECT_EQ(campaign.chapters.at(0).anchor, Anchor::unknown("figmaFile", "f1"));

  const QJsonValue written = toJson(campaign);
  // The original word "paused" is not kept, unlike the unknown anchor kind below, which is written
  // back unchanged.
  EXPECT_EQ(written["status"], "dormant");
  EXPECT_EQ(written["chapters"][0]["anchor"], Json::parse(R"({"kind":"figmaFile","value":"f1"})"));
  // "futureKey" and the empty dates are gone from the written object.
  EXPECT_EQ(memberNames(written), (QStringList{"chapters", "createdAt", "finalCredited", "id", "intent",
                                               "realm", "status", "title"}));
  // Goes through real text, so the fractional seconds of createdAt must survive printing and
  // parsing.
  EXPECT_EQ(fromJson<Campaign>(Json::parse(Json::serialize(written))), campaign);
}

TEST(Campaign, RefusesBadCampaignsWhole) {
  Campaign good = campaignOf({chapter("ch1", true)});
  good.chapters[0].completedAt = Instant{1.5};
  const QJsonValue json = toJson(good);
  QJsonObject chapterWithoutFlag = json["chapters"][0].toObject();
  // The anchor put in below is manual, so a reader that guessed the flag from it would succeed;
  // decoding must fail instead.
  chapterWithoutFlag.remove("isManual");
  chapterWithoutFlag.insert("anchor", QJsonObject{{"kind", "manual"}, {"value", ""}});
  const struct {
    QByteArray json;
    QString path;
  } cases[] = {
      {with(json, "realm", "factions"), "realm"},
      {with(json, "status", 1), "status"},
      {with(json, "chapters", QJsonArray{chapterWithoutFlag}), "chapters[0].isManual"},
      {without(json, "finalCredited"), "finalCredited"},
      {with(json, "createdAt", "2025-01-01"), "createdAt"},
  };
  // The path names the exact member, with the index for a member inside a list.
  for (const auto& c : cases) EXPECT_EQ(decodeFailurePath<Campaign>(c.json), c.path) << c.json.constData();
  // The untouched object decodes, so each failure above comes from its one change.
  EXPECT_EQ(fromJson<Campaign>(json), good);
}

}  // namespace
