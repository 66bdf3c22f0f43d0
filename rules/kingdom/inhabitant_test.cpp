/*
 * Tests how an inhabitant record is read from JSON, written back and refused. fullRecord supplies
 * one complete valid record, and the tests alter a copy of it, so each failure comes from the
 * single change made. Reading is strict about required fields and types, but lenient about unknown
 * keys, absent optionals and the order of aliases.
 */
#include "rules/kingdom/inhabitant.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

namespace {

using Kind = AliasKey::Kind;

// The aliases stand out of kind order and "extra" is a key the reader does not know, so both the
// sorting and the dropping of unknown keys can be seen on writing.
QJsonObject fullRecord() {
  return Json::parse(R"({
    "id": "eml:ana@x.io", "displayName": "Ana", "pseudo": "La Reine", "spriteAssetName": "sprite-ana",
    "kind": "colleague",
    "aliases": [{"name": {"_0": "ana"}}, {"email": {"_0": "ana@x.io"}}, {"linearMember": {"_0": "L1"}}],
    "links": {"sharedMeetings": 2, "coHandledTickets": 1, "completedForYou": 1},
    "firstSeenISO": "2025-01-31T09:15:00Z", "lastSeenISO": "2025-02-01T10:00:00Z", "extra": true
  })")
      .toObject();
}

// Takes the object by value, so the caller's record keeps the key.
QJsonObject without(QJsonObject object, const QString& key) {
  object.remove(key);
  return object;
}

TEST(Inhabitant, DecodesEveryFieldAndWritesAliasesSorted) {
  const Inhabitant ana = fromJson<Inhabitant>(fullRecord());
  EXPECT_EQ(ana.id, QStringLiteral("eml:ana@x.io"));
  EXPECT_EQ(ana.pseudo, QStringLiteral("La Reine"));
  EXPECT_EQ(ana.kind, Inhabitant::Kind::colleague);
  EXPECT_EQ(ana.aliases,
            (QSet<AliasKey>{{Kind::email, "ana@x.io"}, {Kind::linearMember, "L1"}, {Kind::name, "ana"}}));
  EXPECT_EQ(ana.links, (LienTally{2, 1, 1}));
  EXPECT_EQ(ana.lastSeenISO, QStringLiteral("2025-02-01T10:00:00Z"));

  const QJsonObject written = toJson(ana).toObject();
  EXPECT_FALSE(written.contains(QStringLiteral("extra")));
  // Input order was name, e-mail, Linear; output follows kind order, with the name last. Arrays
  // compare by position, so this pins the order itself.
  EXPECT_EQ(written.value(QStringLiteral("aliases")).toArray(),
            Json::parse(R"([{"email":{"_0":"ana@x.io"}},{"linearMember":{"_0":"L1"}},{"name":{"_0":"ana"}}])")
                .toArray());
  // Writing loses nothing the type holds: reading the result gives an equal inhabitant.
  EXPECT_EQ(fromJson<Inhabitant>(written), ana);
}

TEST(Inhabitant, OptionalsMissingOrNullAreAbsentAndLeftOut) {
  QJsonObject bare = fullRecord();
  bare.remove(QStringLiteral("pseudo"));
  bare.remove(QStringLiteral("spriteAssetName"));
  // An explicit null, where the two others are missing altogether; both must read as absent.
  bare.insert(QStringLiteral("lastSeenISO"), QJsonValue::Null);
  const Inhabitant ana = fromJson<Inhabitant>(bare);
  EXPECT_FALSE(ana.pseudo || ana.spriteAssetName || ana.lastSeenISO);

  const QJsonObject written = toJson(ana).toObject();
  for (const char* key : {"pseudo", "spriteAssetName", "lastSeenISO"}) {
    EXPECT_FALSE(written.contains(QString::fromUtf8(key))) << key;
  }
}

TEST(Inhabitant, AliasArraysAreSets) {
  QJsonObject reordered = fullRecord();
  reordered.insert(QStringLiteral("aliases"),
                   Json::parse(R"([{"linearMember":{"_0":"L1"}},{"email":{"_0":"ana@x.io"}},
                                   {"name":{"_0":"ana"}},{"email":{"_0":"ana@x.io"}}])"));
  // Four entries with the e-mail twice give three aliases, equal to those of the full record
  // although the order differs.
  const Inhabitant ana = fromJson<Inhabitant>(reordered);
  EXPECT_EQ(ana, fromJson<Inhabitant>(fullRecord()));
  EXPECT_EQ(toJson(ana).toObject().value(QStringLiteral("aliases")).toArray().size(), 3);
}

TEST(Inhabitant, KeepsUnnormalisedKeysAsWritten) {
  QJsonObject record = fullRecord();
  record.insert(QStringLiteral("aliases"), Json::parse(R"([{"email":{"_0":"Ana@X.IO"}}])"));
  EXPECT_EQ(fromJson<Inhabitant>(record).aliases, (QSet<AliasKey>{{Kind::email, "Ana@X.IO"}}));
}

TEST(Inhabitant, RefusesIncompleteOrMistypedRecords) {
  QJsonObject badKind = fullRecord();
  badKind.insert(QStringLiteral("kind"), QStringLiteral("Colleague"));
  // The counters have no default when read: one left out fails the whole record, and so does a
  // number written as text.
  QJsonObject partialLinks = fullRecord();
  partialLinks.insert(QStringLiteral("links"), Json::parse(R"({"sharedMeetings":1,"coHandledTickets":0})"));
  QJsonObject textCounter = fullRecord();
  textCounter.insert(QStringLiteral("links"),
                     Json::parse(R"({"sharedMeetings":"1","coHandledTickets":0,"completedForYou":0})"));
  // The first alias is valid and the second names two kinds, so the expected path must carry index
  // 1, which shows that the failing entry is the one reported.
  QJsonObject badAlias = fullRecord();
  badAlias.insert(QStringLiteral("aliases"),
                  Json::parse(R"([{"name":{"_0":"a"}},{"name":{"_0":"b"},"email":{"_0":"c"}}])"));

  const struct {
    const char* what;
    QJsonObject record;
    const char* path;
  } cases[] = {
      {"unknown kind", badKind, "kind"},
      {"links without completedForYou", partialLinks, "links.completedForYou"},
      {"counter as text", textCounter, "links.sharedMeetings"},
      {"alias with two kinds", badAlias, "aliases[1]"},
      {"no aliases", without(fullRecord(), QStringLiteral("aliases")), "aliases"},
      {"no id", without(fullRecord(), QStringLiteral("id")), "id"},
      {"no firstSeenISO", without(fullRecord(), QStringLiteral("firstSeenISO")), "firstSeenISO"},
  };
  // Reaching ADD_FAILURE means that the record was accepted. It only records the failure, so the
  // remaining rows still run.
  for (const auto& c : cases) {
    try {
      fromJson<Inhabitant>(c.record);
      ADD_FAILURE() << c.what << " decoded";
    } catch (const DecodingError& e) {
      // The path leads to the innermost bad value, as in "links.sharedMeetings"; a missing field
      // is named as if it were there.
      EXPECT_EQ(e.path, QString::fromUtf8(c.path)) << c.what;
    }
  }
}

}  // namespace
