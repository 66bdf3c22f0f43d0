/*
 * Builds the text that a release's signature covers and checks items and files against it.
 * isSigned fills it with the digest the item announces, so a feed can be sorted out before
 * anything is downloaded; coversFile fills it with the digest of the file on disk. Both go through
 * text, where changing one byte would invalidate signatures already made.
 */
#include "platform/updater/release_statement.h"

#include <QCryptographicHash>
#include <QFile>
#include <algorithm>

#include "platform/updater/update_signature.h"
#include "platform/updater/update_version.h"

namespace ReleaseStatement {

QByteArray text(const QString& version, const QString& build, const QByteArray& sha256) {
  return "Kelvara release\nversion: " + version.toUtf8() + "\nbuild: " + build.toUtf8() +
         "\nsha256: " + sha256.toHex() + '\n';
}

bool isSigned(const AppcastItem& item, const QByteArray& publicKey) {
  // A digest that is not exactly 32 raw bytes is refused before any signature check.
  return item.sha256.size() == 32 &&
         UpdateSignature::verify(publicKey, text(item.version, item.build, item.sha256), item.signature);
}

std::optional<AppcastItem> newestSigned(const QList<AppcastItem>& items, const QByteArray& publicKey) {
  // From the greatest version down, so that an honest feed costs one check.
  QList<AppcastItem> byVersion = items;
  // The sort is stable, so among equal versions, such as 1.4 and 1.4.0, the one listed first is
  // tried first.
  std::stable_sort(byVersion.begin(), byVersion.end(), [](const AppcastItem& a, const AppcastItem& b) {
    return UpdateVersion::compare(a.version, b.version) > 0;
  });
  for (const AppcastItem& item : byVersion) {
    if (isSigned(item, publicKey)) return item;
  }
  return std::nullopt;
}

std::optional<QByteArray> fileSha256(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!hash.addData(&file)) return std::nullopt;
  return hash.result();
}

bool coversFile(const AppcastItem& item, const QByteArray& publicKey, const QString& path) {
  // An unreadable file has no digest and is therefore not covered.
  const std::optional<QByteArray> sha256 = fileSha256(path);
  return sha256 &&
         UpdateSignature::verify(publicKey, text(item.version, item.build, *sha256), item.signature);
}

}  // namespace ReleaseStatement
