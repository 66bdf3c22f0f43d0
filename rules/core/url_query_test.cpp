#include "rules/core/url_query.h"

#include <gtest/gtest.h>

namespace {

QStringList written(const char* url) {
  QStringList out;
  for (const UrlQuery::Item& item : UrlQuery::items(QUrl(QString::fromUtf8(url)))) {
    out.append(item.name + (item.value ? QStringLiteral("=") + *item.value : QStringLiteral(" (no value)")));
  }
  return out;
}

TEST(UrlQuery, ItemsAsWrittenDecodedInOrder) {
  EXPECT_EQ(written("kelvara://x/p?a=1&b&c=&d=x%20y+z%26w&a=2&=v"),
            (QStringList{"a=1", "b (no value)", "c=", "d=x y+z&w", "a=2", "=v"}));
  EXPECT_EQ(written("kelvara://x/p?e=acc%C3%A8s%3D1"), QStringList{"e=accès=1"});
  EXPECT_TRUE(written("kelvara://x/p").isEmpty());
  EXPECT_TRUE(written("kelvara://x/p?").isEmpty());
}

TEST(UrlQuery, TheFirstItemOfANameGivesTheValue) {
  const QList<UrlQuery::Item> items = UrlQuery::items(QUrl(QStringLiteral("kelvara://x?a&a=1&b=2&b=3&C=4")));
  EXPECT_EQ(UrlQuery::valueOf(items, u"a"), std::nullopt);  // present, without a value
  EXPECT_EQ(UrlQuery::valueOf(items, u"b"), QStringLiteral("2"));
  EXPECT_EQ(UrlQuery::valueOf(items, u"c"), std::nullopt);
  EXPECT_EQ(UrlQuery::valueOf(items, u"C"), QStringLiteral("4"));
}

}  // namespace
