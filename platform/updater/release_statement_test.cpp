/*
 * Checks what a release's signature vouches for, using throwaway keys and items signed by release.
 * The tests on items start from an honest one and change announced values without signing again,
 * so the result shows whether the signature covers them. The text itself is compared with a
 * literal, because release signs with the same ReleaseStatement::text as the code under test, and
 * a change of format would pass unnoticed in the other tests.
 */
#include "platform/updater/release_statement.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/updater/testing/test_signing_key.h"

namespace {

// Gives the 32 raw bytes that the item carries; ReleaseStatement::text turns them into
// hexadecimal.
QByteArray sha256(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// An item as the maker publishes it: the statement of its version, build and
// file signed by `key`.
AppcastItem release(const TestSigningKey& key, const QString& version, const QByteArray& file) {
  AppcastItem item;
  item.version = version;
  item.build = QStringLiteral("27");
  item.url = QUrl(QStringLiteral("https://example.org/Kelvara-") + version + QStringLiteral(".tar.gz"));
  item.length = file.size();
  item.sha256 = sha256(file);
  // Signed last, since the text takes in the version, build and digest set above. The URL and the
  // length are not part of it.
  item.signature = key.sign(ReleaseStatement::text(item.version, item.build, item.sha256));
  return item;
}

// Makers sign this text with the shell (the README's recipe): its bytes are
// part of the feed's format.
TEST(ReleaseStatement, TheSignedTextNamesTheVersionTheBuildAndTheDigest) {
  // The digest of "abc" is a well-known SHA-256 test value, so the expected text does not depend
  // on the code under test.
  EXPECT_EQ(ReleaseStatement::text(QStringLiteral("1.4"), QStringLiteral("27"), sha256("abc")),
            QByteArray("Kelvara release\n"
                       "version: 1.4\n"
                       "build: 27\n"
                       "sha256: ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n"));
}

TEST(ReleaseStatement, AnItemIsSignedOnlyForTheVersionBuildAndDigestItAnnounces) {
  const TestSigningKey key;
  const AppcastItem honest = release(key, QStringLiteral("1.4"), "Kelvara 1.4");
  struct Case {
    const char* what;
    std::function<void(AppcastItem&)> change;
    QByteArray publicKey;
    bool isSigned;
  };
  // A new URL leaves the signature good because the statement does not name it. The version is
  // signed as written, so 1.4.0 fails here although UpdateVersion::compare holds it equal to 1.4.
  // A cleared digest fails on its size alone.
  const Case cases[] = {
      {"as signed", [](AppcastItem&) {}, key.publicKey(), true},
      {"another URL and length",
       [](AppcastItem& i) { i.url = QUrl(QStringLiteral("https://mirror.example/k")); }, key.publicKey(),
       true},
      {"a higher version", [](AppcastItem& i) { i.version = QStringLiteral("9.0"); }, key.publicKey(), false},
      {"the same version written longer", [](AppcastItem& i) { i.version = QStringLiteral("1.4.0"); },
       key.publicKey(), false},
      {"another build", [](AppcastItem& i) { i.build = QStringLiteral("28"); }, key.publicKey(), false},
      {"another digest", [](AppcastItem& i) { i.sha256 = sha256("Kelvara 9.0"); }, key.publicKey(), false},
      {"no digest", [](AppcastItem& i) { i.sha256.clear(); }, key.publicKey(), false},
      {"another key", [](AppcastItem&) {}, TestSigningKey().publicKey(), false},
  };
  for (const Case& c : cases) {
    // Each case changes its own copy, so no change carries over to the next.
    AppcastItem item = honest;
    c.change(item);
    EXPECT_EQ(ReleaseStatement::isSigned(item, c.publicKey), c.isSigned) << c.what;
  }
}

TEST(ReleaseStatement, AnOldReleaseRelabelledAsNewerIsNeverTheNewest) {
  const TestSigningKey key;
  const AppcastItem old = release(key, QStringLiteral("1.2"), "Kelvara 1.2");
  const AppcastItem current = release(key, QStringLiteral("1.3"), "Kelvara 1.3");
  // Keeps the signature made for 1.2 while claiming 9.0. It therefore sorts first and must fail
  // its own check before 1.3 is reached.
  AppcastItem relabelled = old;
  relabelled.version = QStringLiteral("9.0");
  const std::optional<AppcastItem> newest =
      ReleaseStatement::newestSigned({old, relabelled, current}, key.publicKey());
  ASSERT_TRUE(newest);
  EXPECT_EQ(newest->version, QStringLiteral("1.3"));
  // With nothing else to choose, the answer is none rather than the relabelled item.
  EXPECT_FALSE(ReleaseStatement::newestSigned({relabelled}, key.publicKey()));
}

TEST(ReleaseStatement, AFileIsCoveredOnlyUnderTheVersionItWasSignedFor) {
  const TestSigningKey key;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Kelvara-1.4.tar.gz"));
  const QByteArray bytes(300000, '\x42');
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  // Closed before the check, so that buffered bytes are on disk when coversFile opens the path for
  // itself.
  file.close();
  const AppcastItem item = release(key, QStringLiteral("1.4"), bytes);
  EXPECT_TRUE(ReleaseStatement::coversFile(item, key.publicKey(), path));

  AppcastItem relabelled = item;
  relabelled.version = QStringLiteral("1.5");
  EXPECT_FALSE(ReleaseStatement::coversFile(relabelled, key.publicKey(), path));
  // A feed that announces the digest of the file it serves does not help a
  // file the maker never signed.
  const AppcastItem other = release(key, QStringLiteral("1.4"), bytes.left(100));
  // The signature was made over the digest of the first 100 bytes, while the item now announces
  // that of all 300000. coversFile hashes the file itself and so checks the signature against a
  // statement it was not made for.
  AppcastItem claimed = other;
  claimed.sha256 = item.sha256;
  EXPECT_FALSE(ReleaseStatement::coversFile(claimed, key.publicKey(), path));
  // A missing file gives plain false, even with an honest item and the right key.
  EXPECT_FALSE(ReleaseStatement::coversFile(item, key.publicKey(), dir.filePath(QStringLiteral("missing"))));
}

}  // namespace
