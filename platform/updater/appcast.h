#pragma once
// The update feed: an RSS document whose items each announce one version of
// the app and the file to download for it.
//
//   <rss version="2.0" xmlns:kelvara="urn:kelvara:appcast">
//     <channel>
//       <item>
//         <title>Kelvara 1.4</title>
//         <description>What changed, as plain text.</description>
//         <enclosure url="https://example.org/Kelvara-1.4.tar.gz" length="5242880"
//                    type="application/gzip" kelvara:version="1.4" kelvara:build="27"
//                    kelvara:sha256="(64 hexadecimal digits: the file's SHA-256)"
//                    kelvara:edSignature="(base64 of the Ed25519 signature of the
//                                          release's statement, ReleaseStatement)"/>
//       </item>
//     </channel>
//   </rss>
//
// The reader is strict: an item is skipped unless its first enclosure has a
// valid version (UpdateVersion), a build of at most 64 letters, digits, '.',
// '_' and '-', an https URL (plain http only to this machine, for tests), a
// length from 1 byte to 1 GiB written in digits, a digest of 64 hexadecimal
// digits and a signature that decodes to exactly 64 bytes. The version,
// build, digest and signature are found by their local names in whatever
// namespace the feed's maker chose (Kelvara's own is kNamespace). Nothing in
// the feed is trusted beyond that: an item is offered only once its
// signature covers its version, build and digest, and its file is kept only
// once it has that digest.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>
#include <stdexcept>

struct AppcastItem {
  QString version;
  QString build;
  QString title;  // may be empty
  QString notes;  // the item's description, shown as plain text
  QUrl url;
  qint64 length = 0;
  QByteArray sha256;     // 32 bytes: the file's digest, as announced
  QByteArray signature;  // 64 bytes

  bool operator==(const AppcastItem&) const = default;
};

// A feed that is not a readable RSS document.
class AppcastError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace Appcast {

// The namespace of the version, build, digest and signature in Kelvara's own
// feeds.
inline constexpr const char* kNamespace = "urn:kelvara:appcast";
// The largest file an item may announce.
inline constexpr qint64 kLargestDownload = qint64(1) << 30;

// The valid items, in the feed's order. Throws AppcastError when the document
// is not well-formed XML or its root is not <rss>.
QList<AppcastItem> read(const QByteArray& xml);

// The item with the greatest version (the first of equals); none for none.
std::optional<AppcastItem> newest(const QList<AppcastItem>& items);

// https with a host, or http to 127.0.0.0/8, ::1 or "localhost".
bool isAllowedUrl(const QUrl& url);

}  // namespace Appcast
