/*
 * Checks the feed reader by building small RSS documents in memory and looking at what
 * Appcast::read keeps, skips or throws on. Three helpers nest: attributes() writes an enclosure's
 * attributes, item() puts them in an item, and feed() wraps the items in a whole document. The
 * defaults of attributes() make a valid enclosure, so a test spoils one field and leaves the rest
 * alone. The URL rules are exercised through read, and newest is given lists that read returned.
 */
#include "platform/updater/appcast.h"

#include <gtest/gtest.h>

namespace {

// Any 64 bytes will do, since read checks the decoded size and not what is signed. In base64 they
// take 88 characters, enough to be cut after 60 in the wrapped case below.
const QByteArray kSignature = QByteArray(64, '\x5a').toBase64();
// The byte gives hexadecimal letters, not digits, so that toUpper() below really changes the text.
const QByteArray kDigest = QByteArray(32, '\xab').toHex();

// The root declares the kelvara prefix; without it the prefixed attributes would be a namespace
// error and read would throw instead of skipping an item.
QByteArray feed(const QByteArray& items) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<rss version=\"2.0\" xmlns:kelvara=\"urn:kelvara:appcast\"><channel><title>Kelvara</title>" +
         items + "</channel></rss>";
}

// Both arguments go in as raw XML: a caller escapes what needs it, and may pass a namespace
// declaration along with the attributes.
QByteArray item(const QByteArray& enclosureAttributes, const QByteArray& inside = {}) {
  return "<item>" + inside + "<enclosure " + enclosureAttributes + "/></item>";
}

// A null argument leaves its attribute out altogether, while an empty but non-null one would still
// write it, with an empty value.
QByteArray attributes(const QByteArray& version = "1.4",
                      const QByteArray& url = "https://example.org/Kelvara-1.4.tar.gz",
                      const QByteArray& length = "1024", const QByteArray& signature = kSignature,
                      const QByteArray& build = "27", const QByteArray& digest = kDigest) {
  QByteArray out;
  if (!url.isNull()) out += "url=\"" + url + "\" ";
  if (!length.isNull()) out += "length=\"" + length + "\" ";
  if (!version.isNull()) out += "kelvara:version=\"" + version + "\" ";
  if (!build.isNull()) out += "kelvara:build=\"" + build + "\" ";
  if (!digest.isNull()) out += "kelvara:sha256=\"" + digest + "\" ";
  if (!signature.isNull()) out += "kelvara:edSignature=\"" + signature + "\" ";
  return out + "type=\"application/gzip\"";
}

TEST(Appcast, ReadsAnItemWithItsNotesAsPlainText) {
  const QList<AppcastItem> items =
      Appcast::read(feed(item(attributes(),
                              "<title>Kelvara 1.4</title><description><![CDATA[<b>Plus</b> de quêtes]]>"
                              "</description>")));
  ASSERT_EQ(items.size(), 1);
  const AppcastItem& read = items.first();
  EXPECT_EQ(read.version, QStringLiteral("1.4"));
  EXPECT_EQ(read.build, QStringLiteral("27"));
  EXPECT_EQ(read.title, QStringLiteral("Kelvara 1.4"));
  // CDATA makes the tags plain characters, so they reach the notes as written.
  EXPECT_EQ(read.notes, QStringLiteral("<b>Plus</b> de quêtes"));
  EXPECT_EQ(read.url, QUrl(QStringLiteral("https://example.org/Kelvara-1.4.tar.gz")));
  EXPECT_EQ(read.length, 1024);
  // The fields hold decoded bytes: 32 for the digest, not its 64 digits.
  EXPECT_EQ(read.sha256, QByteArray(32, '\xab'));
  EXPECT_EQ(read.signature, QByteArray(64, '\x5a'));
}

TEST(Appcast, SkipsAnItemMissingOrSpoilingADownloadField) {
  struct Case {
    const char* what;
    QByteArray item;
    bool kept;
  };
  // Default-constructed, hence null: attributes() drops the field it is passed for.
  const QByteArray none;
  // A rejected enclosure has one bad field, so the result points to that field's rule. The line
  // end is written as a character reference because XML turns a literal one in an attribute into a
  // blank. 1073741825 has ten digits, so it passes the limit on digits and fails on the size
  // itself, one byte above 1 << 30.
  const Case cases[] = {
      {"complete", item(attributes()), true},
      {"loopback http, for tests", item(attributes("1.4", "http://127.0.0.1:8080/k.tar.gz")), true},
      {"no version", item(attributes(none)), false},
      {"version with a suffix", item(attributes("1.4-beta")), false},
      {"no build", item(attributes("1.4", "https://example.org/k", "3", kSignature, none)), false},
      {"build of letters, dots and dashes",
       item(attributes("1.4", "https://example.org/k", "3", kSignature, "2025.03-rc_1")), true},
      {"build with a blank", item(attributes("1.4", "https://example.org/k", "3", kSignature, "27 b")),
       false},
      {"build with a line end",
       item(attributes("1.4", "https://example.org/k", "3", kSignature, "27&#10;sha256: 00")), false},
      {"no digest", item(attributes("1.4", "https://example.org/k", "3", kSignature, "27", none)), false},
      {"digest in upper case",
       item(attributes("1.4", "https://example.org/k", "3", kSignature, "27", kDigest.toUpper())), true},
      {"digest one digit short",
       item(attributes("1.4", "https://example.org/k", "3", kSignature, "27", kDigest.left(63))), false},
      {"digest not hexadecimal",
       item(attributes("1.4", "https://example.org/k", "3", kSignature, "27", QByteArray(64, 'g'))), false},
      {"version, build, digest and signature in another namespace",
       item("xmlns:o=\"urn:other\" url=\"https://example.org/k\" length=\"3\" o:version=\"1.4\" "
            "o:build=\"27\" o:sha256=\"" +
            kDigest + "\" o:edSignature=\"" + kSignature + "\""),
       true},
      {"version, build, digest and signature in no namespace",
       item("url=\"https://example.org/k\" length=\"3\" version=\"1.4\" build=\"27\" sha256=\"" + kDigest +
            "\" edSignature=\"" + kSignature + "\""),
       true},
      {"signature wrapped over lines",
       item(attributes("1.4", "https://example.org/k", "3", kSignature.left(60) + "\n" + kSignature.mid(60))),
       true},
      {"no URL", item(attributes("1.4", none)), false},
      {"plain http", item(attributes("1.4", "http://example.org/k.tar.gz")), false},
      {"ftp", item(attributes("1.4", "ftp://example.org/k.tar.gz")), false},
      {"relative URL", item(attributes("1.4", "/k.tar.gz")), false},
      {"no length", item(attributes("1.4", "https://example.org/k", none)), false},
      {"length zero", item(attributes("1.4", "https://example.org/k", "0")), false},
      {"negative length", item(attributes("1.4", "https://example.org/k", "-5")), false},
      {"length with letters", item(attributes("1.4", "https://example.org/k", "12a")), false},
      {"length over 1 GiB", item(attributes("1.4", "https://example.org/k", "1073741825")), false},
      {"length of 1 GiB", item(attributes("1.4", "https://example.org/k", "1073741824")), true},
      {"no signature", item(attributes("1.4", "https://example.org/k", "3", none)), false},
      {"short signature",
       item(attributes("1.4", "https://example.org/k", "3", QByteArray(63, 'x').toBase64())), false},
      {"signature not base64", item(attributes("1.4", "https://example.org/k", "3", "!!!!")), false},
      {"no enclosure", "<item><title>Kelvara 1.4</title></item>", false},
  };
  // Each case gets its own document, and a bad item must give an empty list, not an exception.
  for (const Case& c : cases) {
    EXPECT_EQ(Appcast::read(feed(c.item)).size(), c.kept ? 1 : 0) << c.what;
  }
}

TEST(Appcast, OnlyTheFirstEnclosureCounts) {
  // The first enclosure fails on its plain http URL; the valid second one must not rescue the
  // item.
  const QByteArray twice = "<item><enclosure " + attributes("1.4", "http://example.org/k") + "/><enclosure " +
                           attributes() + "/></item>";
  EXPECT_TRUE(Appcast::read(feed(twice)).isEmpty());
}

TEST(Appcast, ADocumentThatIsNotAFeedIsAnError) {
  // The root is right here, so the error surfaces after the reading loops; the next document is
  // well-formed and fails on its root's name.
  EXPECT_THROW(Appcast::read("<rss><channel><item>"), AppcastError);
  EXPECT_THROW(Appcast::read("<html><body>Not found</body></html>"), AppcastError);
  EXPECT_THROW(Appcast::read(""), AppcastError);
  EXPECT_TRUE(Appcast::read(feed({})).isEmpty());
}

TEST(Appcast, TheNewestItemHasTheGreatestVersion) {
  // As text "1.9" would sort after "1.10"; by number 10 beats 9. The second 1.10 compares equal,
  // not greater, so it doesn't replace the first, which the URL's path tells apart.
  const QList<AppcastItem> items =
      Appcast::read(feed(item(attributes("1.9")) + item(attributes("1.10", "https://example.org/first")) +
                         item(attributes("1.10", "https://example.org/second")) + item(attributes("1.2"))));
  ASSERT_EQ(items.size(), 4);
  const std::optional<AppcastItem> newest = Appcast::newest(items);
  ASSERT_TRUE(newest);
  EXPECT_EQ(newest->version, QStringLiteral("1.10"));
  EXPECT_EQ(newest->url.path(), QStringLiteral("/first"));
  EXPECT_FALSE(Appcast::newest({}));
}

}  // namespace
