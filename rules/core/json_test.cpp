/*
 * Pins down how strict the JSON layer is in both directions: what parsing and typed reads refuse,
 * what writing refuses, and that two ways of quoting a string give the same bytes.
 */
#include "rules/core/json.h"

#include <gtest/gtest.h>

namespace {

TEST(Json, IntegersAreExactAndStrict) {
  // The big value is 2^53 + 1, which a double cannot hold, so reading it back exactly shows that
  // it was not rounded through one.
  const auto obj = Json::parse(R"({"a":2,"b":2.0,"c":2.5,"d":"2","e":true,"big":9007199254740993})");
  Json::Reader r(obj, QStringLiteral("root"));
  EXPECT_EQ(r.integer("a"), 2);
  EXPECT_EQ(r.integer("b"), 2);
  EXPECT_EQ(r.integer("big"), 9007199254740993LL);
  for (const char* key : {"c", "d", "e", "missing"}) {
    try {
      r.integer(QString::fromUtf8(key));
      ADD_FAILURE() << key << " decoded";
    } catch (const DecodingError& e) {
      // The error path joins the reader's root and the key with a dot: key "c" reports root.c.
      EXPECT_EQ(e.path, QStringLiteral("root.") + QString::fromUtf8(key));
    }
  }
}

TEST(Json, NullOrMissingIsAbsentForOptionals) {
  Json::Reader r(Json::parse(R"({"a":null})"), QString());
  EXPECT_FALSE(r.optString("a").has_value());
  EXPECT_FALSE(r.optString("b").has_value());
  EXPECT_THROW(r.string("a"), DecodingError);
}

TEST(Json, NonFiniteDoublesAreRefusedOnOutput) {
  EXPECT_THROW(Json::fromDouble(std::nan("")), EncodingError);
  EXPECT_THROW(Json::Writer().setNumber("x", INFINITY), EncodingError);
  EXPECT_EQ(Json::serialize(Json::Writer().setNumber("x", 1.5).object()), QByteArray(R"({"x":1.5})"));
}

TEST(Json, ParseFailsOnBadSyntaxAndAcceptsScalars) {
  EXPECT_THROW(Json::parse("{"), DecodingError);
  // Content after a complete value is an error, even when it is valid JSON itself.
  EXPECT_THROW(Json::parse("[1] [2]"), DecodingError);
  EXPECT_EQ(Json::parse("\"x\"").toString(), QStringLiteral("x"));
}

}  // namespace

TEST(Json, QuotedStringsAreWrittenAsSerializeWritesThem) {
  // Control characters, short escapes, a surrogate pair and unpaired surrogates are where two
  // writers could most easily disagree.
  const QString cases[] = {
      QString(),
      QStringLiteral("Réunion produit"),
      QStringLiteral("quote \" backslash \\ slash / tab \t line\nreturn\r"),
      QString::fromUtf16(u"\u0001\u001f\u007f\u00e9\u20ac"),
      QString::fromUtf16(u"emoji \U0001F409 pair"),
      QString::fromUtf16(u"lone high \xd800 and lone low \xdc00 end"),
      QString::fromUtf16(u"high at the end \xd83d"),
      QStringLiteral("\b\f"),
  };
  for (const QString& text : cases) {
    QByteArray mine;
    Json::appendQuoted(mine, text);
    EXPECT_EQ(mine, Json::serialize(QJsonValue(text))) << text.toStdString();
  }
}
