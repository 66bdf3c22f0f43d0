/*
 * Checks that only URLs of the app's own scheme get through, first from launch arguments and then
 * through an encoded message and back. Both routes share the same filter, as decode() hands its
 * lines to callbackUrls().
 */
#include "platform/instance/instance_urls.h"

#include <gtest/gtest.h>

namespace {

TEST(InstanceUrls, OnlyKelvaraUrlsAreTaken) {
  const QStringList args = {QStringLiteral("/usr/bin/kelvara"),
                            QStringLiteral("kelvara://todoist/backend/callback?connected=1"),
                            QStringLiteral("https://example.com/x"),
                            QStringLiteral("--platform"),
                            QStringLiteral("file:///etc/passwd"),
                            QStringLiteral("KELVARA://linear/oauth/callback?code=a&state=b"),
                            QStringLiteral("kelvarax://nope")};
  // The upper-case scheme is accepted and comes out lower-case because QUrl normalises it. The
  // last argument fails because the scheme must be followed directly by a colon.
  const auto urls = InstanceUrls::callbackUrls(args);
  ASSERT_EQ(urls.size(), 2);
  EXPECT_EQ(urls[0].host(), QStringLiteral("todoist"));
  EXPECT_EQ(urls[1].host(), QStringLiteral("linear"));
  EXPECT_EQ(urls[1].scheme(), QStringLiteral("kelvara"));
}

TEST(InstanceUrls, MessagesCarryCallbacksOnly) {
  const QList<QUrl> urls = {QUrl(QStringLiteral("kelvara://asana/backend/callback?connected=1")),
                            QUrl(QStringLiteral("https://example.com")),
                            QUrl(QStringLiteral("kelvara://notion/backend/callback?error=denied%20here"))};
  // The https entry is already skipped here, so the message holds two lines; the encoded space
  // keeps the last URL on one line.
  const QByteArray message = InstanceUrls::encode(urls);
  EXPECT_EQ(InstanceUrls::decode(message), (QList<QUrl>{urls[0], urls[2]}));
  EXPECT_TRUE(InstanceUrls::decode("").isEmpty());
  // The first two lines are dropped for their form or scheme, and the final newline only leaves an
  // empty piece that is skipped.
  EXPECT_EQ(InstanceUrls::decode("garbage\nhttp://x\nkelvara://linear/backend/callback\n").size(), 1);
}

}  // namespace
