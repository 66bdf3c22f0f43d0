/*
 * Runs keepIfVerified and fileName against real files in temporary folders. A Download holds an
 * item whose length, digest and signature agree with its bytes; a test writes those bytes, or an
 * altered copy, through received and hands over the path. A refusal is judged by three things
 * together: the outcome's kind, the vanished source and an empty download folder.
 */
#include "platform/updater/downloaded_update.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/updater/release_statement.h"
#include "platform/updater/testing/test_signing_key.h"

namespace {

using Kind = DownloadedUpdate::Outcome::Kind;

struct Download {
  Download() {
    bytes = QByteArray(4096, '\x07');
    item.version = QStringLiteral("1.4");
    item.build = QStringLiteral("27");
    item.url = QUrl(QStringLiteral("https://example.org/dl/Kelvara-1.4.tar.gz"));
    item.length = bytes.size();
    item.sha256 = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    // Comes after the digest and the version are set, since the signed text is built from them.
    item.signature = key.sign(ReleaseStatement::text(item.version, item.build, item.sha256));
  }
  // The file as the transfer left it in the work folder.
  QString received(const QByteArray& content) {
    const QString path = work.filePath(QStringLiteral("transfer"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    file.close();
    return path;
  }
  // Hidden and system entries count too, so a leftover under a dot name would show. A folder that
  // was never made gives an empty list.
  QStringList downloads() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System); }

  TestSigningKey key;
  QByteArray bytes;
  AppcastItem item;
  QTemporaryDir work;
  QTemporaryDir home;
  // Initialised from home, which must therefore stay declared above it. Only the path is made
  // here, not the folder, so the first test also shows that keepIfVerified creates it.
  QString folder = home.filePath(QStringLiteral("Téléchargements"));
};

TEST(DownloadedUpdate, AVerifiedFileIsMovedIntoTheDownloadFolderPrivateAndNotExecutable) {
  Download d;
  const QString path = d.received(d.bytes);
  const DownloadedUpdate::Outcome outcome =
      DownloadedUpdate::keepIfVerified(path, d.item, d.key.publicKey(), d.folder);
  ASSERT_EQ(outcome.kind, Kind::kept) << outcome.error.toStdString();
  EXPECT_EQ(outcome.path, d.folder + QStringLiteral("/Kelvara-1.4.tar.gz"));
  EXPECT_FALSE(QFile::exists(path));
  // On Unix, Qt reports the rights of the current user next to those of the owner, hence both
  // pairs for one mode. Comparing the whole set also rules out any execute, group or other bit.
  EXPECT_EQ(QFile::permissions(outcome.path),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
  QFile kept(outcome.path);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), d.bytes);
}

TEST(DownloadedUpdate, ATakenNameGetsANumberAndNothingIsReplaced) {
  Download d;
  QDir().mkpath(d.folder);
  for (const QString& taken :
       {QStringLiteral("Kelvara-1.4.tar.gz"), QStringLiteral("Kelvara-1.4 (2).tar.gz")}) {
    // The file is closed, and so flushed, at the end of each pass, before the download is moved
    // in.
    QFile file(QDir(d.folder).filePath(taken));
    file.open(QIODevice::WriteOnly);
    file.write("mine");
  }
  const DownloadedUpdate::Outcome outcome =
      DownloadedUpdate::keepIfVerified(d.received(d.bytes), d.item, d.key.publicKey(), d.folder);
  ASSERT_EQ(outcome.kind, Kind::kept);
  // The plain name and (2) are taken, so number 3 is the first free one.
  EXPECT_EQ(QFileInfo(outcome.path).fileName(), QStringLiteral("Kelvara-1.4 (3).tar.gz"));
  QFile first(QDir(d.folder).filePath(QStringLiteral("Kelvara-1.4.tar.gz")));
  first.open(QIODevice::ReadOnly);
  EXPECT_EQ(first.readAll(), QByteArray("mine"));
}

TEST(DownloadedUpdate, AWrongLengthOrSignatureDeletesTheFile) {
  struct Case {
    const char* what;
    Kind kind;
  };
  // One byte short or more gives 4095 or 4097 bytes and stops at the length test. The other three
  // cases keep 4096 bytes, so they get as far as the signature.
  for (const Case& c : {Case{"one byte short", Kind::wrongLength}, Case{"one byte more", Kind::wrongLength},
                        Case{"one byte flipped", Kind::badSignature}, Case{"another key", Kind::badSignature},
                        Case{"signed for an older version", Kind::badSignature}}) {
    Download d;
    QByteArray content = d.bytes;
    QByteArray key = d.key.publicKey();
    const std::string what = c.what;
    if (what == "one byte short") content.chop(1);
    if (what == "one byte more") content.append('\0');
    // 0x07 ^ 0x40 is 0x47: a single bit changes and the length does not.
    if (what == "one byte flipped") content[100] = char(content[100] ^ 0x40);
    if (what == "another key") key = TestSigningKey().publicKey();
    AppcastItem item = d.item;
    // The feed offers the file signed for 1.4 as 1.6, with its true digest.
    if (what == "signed for an older version") item.version = QStringLiteral("1.6");
    const QString path = d.received(content);
    const DownloadedUpdate::Outcome outcome = DownloadedUpdate::keepIfVerified(path, item, key, d.folder);
    EXPECT_EQ(outcome.kind, c.kind) << c.what;
    EXPECT_FALSE(QFile::exists(path)) << c.what;
    // These refusals come before the folder is made, so the list is empty because there is no
    // folder at all.
    EXPECT_TRUE(d.downloads().isEmpty()) << c.what;
  }
}

TEST(DownloadedUpdate, TheFileNameComesFromTheUrlAsOnePlainName) {
  struct Case {
    const char* url;
    const char* name;
  };
  // The query stays out of the name, and a URL ending in a slash has no last segment, so the
  // version is used. Encoded slashes do not lead to another folder, and a leading dot comes out as
  // %2E, so the saved file is not a hidden one.
  const Case cases[] = {
      {"https://example.org/dl/Kelvara-1.4.tar.gz", "Kelvara-1.4.tar.gz"},
      {"https://example.org/dl/Kelvara%201.4.AppImage?token=1", "Kelvara 1.4.AppImage"},
      {"https://example.org/", "Kelvara-1.4"},
      {"https://example.org/dl/..%2F..%2F.bashrc", "%2Ebashrc"},
      {"https://example.org/dl/.hidden", "%2Ehidden"},
  };
  for (const Case& c : cases) {
    AppcastItem item;
    item.version = QStringLiteral("1.4");
    item.url = QUrl(QString::fromLatin1(c.url));
    EXPECT_EQ(DownloadedUpdate::fileName(item), QString::fromLatin1(c.name)) << c.url;
  }
}

}  // namespace
