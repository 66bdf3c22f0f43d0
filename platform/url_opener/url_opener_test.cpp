/*
 * Sends links through an opener that replaces only the hand-off to the desktop, so the allow-list
 * being exercised is the real one.
 */
#include "platform/url_opener/url_opener.h"

#include <gtest/gtest.h>

#include "platform/url_opener/recording_url_opener.h"

namespace {

TEST(UrlOpener, OpensOnlyAllowListedSchemesUnchanged) {
  const struct {
    const char* link;
    bool opens;
  } cases[] = {
      {"https://example.org/a?b=c#d", true},
      {"http://example.org/", true},
      {"mailto:ana@example.org?subject=Bonjour", true},
      {"mailto:?body=https%3A%2F%2Fzoom.us%2Fj%2F1", true},
      {"mailto:", false},
      {"https://meet.google.com/abc-defg-hij", true},
      {"facetime:+33612345678", true},
      {"facetime-audio:ana@example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"smb://server/share", false},
      {"ftp://example.org/file", false},
      {"https://", false},
      {"example.org/page", false},
  };
  for (const auto& c : cases) {
    // A new opener for each row keeps the count below to this link alone.
    RecordingUrlOpener opener;
    const QUrl url(QString::fromLatin1(c.link));
    EXPECT_EQ(opener.open(url), c.opens) << c.link;
    if (c.opens) {
      ASSERT_EQ(opener.opened().size(), 1) << c.link;
      // Comparing the encoded forms would reveal a mail body whose %2F had been decoded on the
      // way.
      EXPECT_EQ(opener.opened().first().toString(QUrl::FullyEncoded), url.toString(QUrl::FullyEncoded));
    } else {
      EXPECT_TRUE(opener.opened().isEmpty()) << c.link;
    }
  }
}

}  // namespace
