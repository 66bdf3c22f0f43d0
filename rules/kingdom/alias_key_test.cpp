/*
 * Pins down how person keys are cleaned, compared, ordered and coded. Most tests run a table of
 * raw inputs through the public functions and print the failing row. The name table matters most,
 * since keys already on disk are matched against freshly computed ones.
 */
#include "rules/kingdom/alias_key.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

using Kind = AliasKey::Kind;

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// Stored keys are compared with fresh ones: any change to this table breaks
// every inhabitant file already written.
TEST(AliasKey, NameFoldIsFrozen) {
  const struct {
    const char* raw;
    const char* expected;
  } cases[] = {
      {" \u00C0B  \t\n\u00C7d ", "ab cd"},
      {"\u00C9cole", "ecole"},
      {"\u00C9T\u00C9", "ete"},
      {"E\u0301lodie", "elodie"},  // combining acute
      {"Na\u00EFs Fran\u00E7ois", "nais francois"},
      {"\u00D1and\u00FA", "nandu"},
      {"Stra\u00DFe", "stra\u00DFe"},    // ß stays: no expansion to ss
      {"\u0152UVRE", "\u0153uvre"},      // œ lower-cased, not expanded
      {"\u00C6sir", "\u00E6sir"},        // æ likewise
      {"\uFB01lou", "\uFB01lou"},        // compatibility ligatures stay
      {"O\u2019Brien", "o\u2019brien"},  // typographic apostrophe stays
      {"D'Artagnan", "d'artagnan"},      // and differs from the plain one
      {"Jean-Luc St. Pierre", "jean-luc st. pierre"},
      {"Zo\u00EB\u00A0Dupont", "zoe dupont"},  // no-break space separates
      {"\u0141ukasz", "\u0142ukasz"},          // a stroke is not a mark
      {"-", "-"},
      {"Dupont Jean", "dupont jean"},
  };
  for (const auto& c : cases) {
    const QString once = AliasNormalization::name(u(c.raw));
    EXPECT_EQ(once, u(c.expected)) << c.raw;
    // A second pass must change nothing, because normalized() may be applied to a value that is
    // already clean.
    EXPECT_EQ(AliasNormalization::name(once), once) << "not idempotent: " << c.raw;
  }
}

TEST(AliasKey, ConstructorsNormaliseByKind) {
  const struct {
    Kind kind;
    const char* raw;
    std::optional<const char*> expected;
  } cases[] = {
      {Kind::email, " \u00A0Alice@Example.COM\n", "alice@example.com"},
      {Kind::email, "\u00C9lodie@Exemple.fr", "\u00E9lodie@exemple.fr"},
      {Kind::email, "a b@x", "a b@x"},
      {Kind::email, " \t\r\n", std::nullopt},
      {Kind::linearMember, "  USR-Abc  ", "USR-Abc"},
      {Kind::familyProfile, "papa", "papa"},
      {Kind::todoistAssignee, "", std::nullopt},
      {Kind::name, "\t\n  ", std::nullopt},
      {Kind::name, "-", "-"},
  };
  for (const auto& c : cases) {
    const auto key = AliasKey::make(c.kind, u(c.raw));
    // An assertion rather than an expectation: it stops the test on a mismatch, so the expected
    // text read below is present whenever a key is.
    ASSERT_EQ(key.has_value(), c.expected.has_value()) << c.raw;
    if (key) {
      EXPECT_EQ(key->kind, c.kind);
      EXPECT_EQ(key->value, u(*c.expected)) << c.raw;
    }
  }
}

// make() drops a key whose cleaned value is empty, while normalized() has to return one and so
// keeps the empty value.
TEST(AliasKey, NormalizedKeepsAnEmptyValueWhereTheConstructorGivesNone) {
  EXPECT_EQ((AliasKey{Kind::name, "   "}.normalized()), (AliasKey{Kind::name, ""}));
  EXPECT_FALSE(AliasKey::name("   ").has_value());
}

TEST(AliasKey, EqualityComparesKindAndCanonicalValue) {
  const AliasKey composed{Kind::name, u("\u00E9lodie")};
  const AliasKey decomposed{Kind::name, u("e\u0301lodie")};
  EXPECT_EQ(composed, decomposed);
  // The lookup needs qHash and operator== to agree: the two spellings differ in code units but
  // must land on the same entry.
  EXPECT_TRUE(QSet<AliasKey>{composed}.contains(decomposed));

  EXPECT_EQ(AliasKey::email("Bob@X.io"), AliasKey::email(" bob@x.io"));
  // Identifiers are only trimmed, so case separates them; e-mails above are lower-cased as well.
  EXPECT_NE(AliasKey::linearMember("abc"), AliasKey::linearMember("ABC"));
  // Word order is part of a name: the pieces are joined as found, not sorted.
  EXPECT_NE(AliasKey::name("Jean Dupont"), AliasKey::name("Dupont Jean"));
  EXPECT_NE((AliasKey{Kind::linearMember, "x"}), (AliasKey{Kind::todoistAssignee, "x"}));
}

// U+1F600 is stored in UTF-16 as a surrogate pair starting with D83D, which is below FF5E.
// Comparing code units would put it before U+FF5E; comparing scalars puts it after.
TEST(AliasKey, OrdersByKindThenScalarValue) {
  const QList<AliasKey> sorted = sortedAliasKeys({
      {Kind::name, "b"},
      {Kind::todoistAssignee, "t"},
      {Kind::name, u("\U0001F600")},  // above U+FFFF: after U+FF5E in scalar order
      {Kind::name, u("\uFF5E")},
      {Kind::email, "z@x"},
      {Kind::linearMember, "l"},
      {Kind::familyProfile, "f"},
  });
  const QList<AliasKey> expected = {
      {Kind::email, "z@x"},          {Kind::linearMember, "l"}, {Kind::familyProfile, "f"},
      {Kind::todoistAssignee, "t"},  {Kind::name, "b"},         {Kind::name, u("\uFF5E")},
      {Kind::name, u("\U0001F600")},
  };
  EXPECT_EQ(sorted, expected);
}

TEST(AliasKey, CodesAsOneMemberObjectAndKeepsValuesAsWritten) {
  const AliasKey key{Kind::linearMember, "USR-1"};
  EXPECT_EQ(Json::serialize(toJson(key)), QByteArray(R"({"linearMember":{"_0":"USR-1"}})"));
  EXPECT_EQ(fromJson<AliasKey>(toJson(key)), key);

  // The unknown member "note" is skipped, and the spaces and capitals survive decoding until
  // normalized() is called.
  const auto decoded = fromJson<AliasKey>(Json::parse(R"({"email":{"_0":" Bob@X.IO"},"note":1})"));
  EXPECT_EQ(decoded.value, QStringLiteral(" Bob@X.IO"));
  EXPECT_EQ(decoded.normalized().value, QStringLiteral("bob@x.io"));
}

TEST(AliasKey, DecodingRefusesMalformedObjects) {
  // Two kinds, no kind and an unknown kind all miss the count of exactly one, so they share one
  // message and the path of the object itself.
  for (const char* text : {R"({"email":{"_0":"a"},"name":{"_0":"b"}})", R"({})", R"({"phone":{"_0":"1"}})"}) {
    try {
      fromJson<AliasKey>(Json::parse(text), QStringLiteral("aliases[0]"));
      // Without this line an input that decodes would pass the test silently.
      ADD_FAILURE() << text << " decoded";
    } catch (const DecodingError& e) {
      EXPECT_EQ(e.message, QStringLiteral("Invalid number of keys found, expected one.")) << text;
      EXPECT_EQ(e.path, QStringLiteral("aliases[0]"));
    }
  }
  // The first three name one valid kind but carry a bad payload: no "_0", a number, a bare string.
  // The last is not an object at all.
  for (const char* text : {R"({"name":{}})", R"({"name":{"_0":3}})", R"({"name":"x"})", R"(["name"])"}) {
    EXPECT_THROW(fromJson<AliasKey>(Json::parse(text)), DecodingError) << text;
  }
}

}  // namespace
