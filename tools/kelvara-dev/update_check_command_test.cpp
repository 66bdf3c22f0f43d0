// update-check, run as a separate program over a key pair and signatures
// made with the openssl command line, as a maker would make them (the
// README's recipe).
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "tools/kelvara-dev/dev_run.h"

namespace {

// Runs the openssl found on the PATH and returns its standard output. Failures are recorded but
// not fatal, so a missing tool shows up as several failed checks.
QByteArray openssl(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral("openssl"), arguments);
  EXPECT_TRUE(process.waitForFinished(30000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
  return process.readAllStandardOutput();
}

// Returns void because ASSERT_TRUE needs it. The file is closed on return, so its bytes are on
// disk before another process opens it.
void write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Gives empty bytes when the file cannot be opened, so a signature that was never written becomes
// an empty string.
QByteArray read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Its size must agree with the length="4096" that item() writes.
const QByteArray kArchive(4096, '\x33');
// Must stay below kArchive: variables in one file are initialised from top to bottom.
const QByteArray kDigest = QCryptographicHash::hash(kArchive, QCryptographicHash::Sha256).toHex();

// Builds one feed entry. The build number and digest are fixed and must match the statement that
// sign() signs, while the version and signature are free, so a test can pair a version with the
// signature of another.
QByteArray item(const QByteArray& version, const QByteArray& url, const QByteArray& signature) {
  return "<item><title>Kelvara " + version + "</title><enclosure url=\"" + url +
         "\" length=\"4096\" type=\"application/gzip\" kelvara:version=\"" + version +
         "\" kelvara:build=\"27\" kelvara:sha256=\"" + kDigest + "\" kelvara:edSignature=\"" + signature +
         "\"/></item>";
}

// The xmlns declaration binds the "kelvara:" prefix of the attributes written by item(); without
// it they would have no namespace.
QByteArray feed(const QByteArray& items) {
  return "<?xml version=\"1.0\"?><rss version=\"2.0\" xmlns:kelvara=\"urn:kelvara:appcast\"><channel>" +
         items + "</channel></rss>";
}

// Gives each test its own directory, key pair, archive and signature, so a test may alter them
// without touching the others.
class UpdateCheckCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // The maker's key pair and the signature of the archive.
    openssl({QStringLiteral("genpkey"), QStringLiteral("-algorithm"), QStringLiteral("ed25519"),
             QStringLiteral("-out"), path("private.pem")});
    // The DER form of an Ed25519 public key is 44 bytes: a 12-byte header and the 32-byte raw key.
    const QByteArray der =
        openssl({QStringLiteral("pkey"), QStringLiteral("-in"), path("private.pem"),
                 QStringLiteral("-pubout"), QStringLiteral("-outform"), QStringLiteral("DER")});
    // The raw key is the last 32 bytes of its DER form; either is taken.
    key = QString::fromLatin1(der.right(32).toBase64());
    derKey = QString::fromLatin1(der.toBase64());
    write(path("archive.tar.gz"), kArchive);
    // Comes last because signing needs the private key file made above.
    signature = sign("1.10");
  }

  // The signature of the archive's statement for `version`, build 27.
  QByteArray sign(const QByteArray& version) {
    // These exact bytes are signed, the final line break included. The signature covers the
    // archive through its digest and also ties it to one version and build, so it cannot be moved
    // to another version.
    write(path("statement"),
          "Kelvara release\nversion: " + version + "\nbuild: 27\nsha256: " + kDigest + "\n");
    // Ed25519 signs the message itself and not a digest made beforehand, hence "-rawin" and a file
    // as input.
    openssl({QStringLiteral("pkeyutl"), QStringLiteral("-sign"), QStringLiteral("-rawin"),
             QStringLiteral("-inkey"), path("private.pem"), QStringLiteral("-in"), path("statement"),
             QStringLiteral("-out"), path("statement.sig")});
    // 64 bytes of signature become 88 characters of base64.
    return read(path("statement.sig")).toBase64();
  }

  QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }

  // Writes the feed anew on each call and uses the current value of `key`, so a test can change
  // the key form between calls. Without the archive the command has nothing to hash, and
  // "verified" is missing from its output.
  dev_run::Outcome check(const QByteArray& items, const QString& current, bool withArchive = true) {
    write(path("appcast.xml"), feed(items));
    QStringList arguments{QStringLiteral("update-check"),
                          QStringLiteral("--feed"),
                          path("appcast.xml"),
                          QStringLiteral("--key"),
                          key,
                          QStringLiteral("--current"),
                          current};
    if (withArchive) arguments += {QStringLiteral("--archive"), path("archive.tar.gz")};
    return dev_run::run(arguments);
  }

  // Holds the keys, archive, statement and feed, and deletes them with the fixture.
  QTemporaryDir dir;
  // The form passed to "--key"; it starts as the raw key, and a test may replace it with derKey.
  QString key;
  QString derKey;
  QByteArray signature;
};

TEST_F(UpdateCheckCommand, TheNewestSignedItemItsNewnessAndTheArchivesSignature) {
  const QByteArray url = "https://example.org/Kelvara-1.10.tar.gz";
  QByteArray badSignature = QByteArray::fromBase64(signature);
  // Flips one bit and keeps the length, so the signature is still well formed but no longer
  // matches.
  badSignature[5] = char(badSignature[5] ^ 0x01);
  // Signs the same archive digest under another version.
  const QByteArray older = sign("1.9");
  // Versions compare by number, so 1.10 is newer than 1.9. An item whose signature does not match
  // its own version is listed in "unsigned" and passed over for the next one, as when 2.0 carries
  // the signature for 1.9. An item with an http address is dropped without being listed. "newer"
  // and "verified" are separate answers: the same version gives false and true.
  const struct {
    const char* what;
    QByteArray items;
    const char* current;
    QByteArray out;
  } cases[] = {
      {"signed and newer", item("1.10", url, signature), "1.9",
       R"({"newer":true,"unsigned":[],"verified":true,"version":"1.10"})"},
      {"the same version", item("1.10", url, signature), "1.10",
       R"({"newer":false,"unsigned":[],"verified":true,"version":"1.10"})"},
      {"one flipped byte of the signature", item("1.10", url, badSignature.toBase64()), "1.9",
       R"({"newer":false,"unsigned":["1.10"],"verified":false,"version":null})"},
      {"a release signed for 1.9 offered as 2.0", item("2.0", url, older) + item("1.10", url, signature),
       "1.9", R"({"newer":true,"unsigned":["2.0"],"verified":true,"version":"1.10"})"},
      {"the archive signed for 1.9, announced as 1.9", item("1.9", url, older), "1.8",
       R"({"newer":true,"unsigned":[],"verified":true,"version":"1.9"})"},
      {"an http enclosure is skipped",
       item("2.0", "http://example.org/Kelvara-2.0.tar.gz", signature) + item("1.10", url, signature), "1.9",
       R"({"newer":true,"unsigned":[],"verified":true,"version":"1.10"})"},
      {"nothing usable", item("2.0", "http://example.org/k", signature), "1.9",
       R"({"newer":false,"unsigned":[],"verified":false,"version":null})"},
  };
  for (const auto& c : cases) {
    const dev_run::Outcome r = check(c.items, QString::fromLatin1(c.current));
    EXPECT_EQ(r.status, 0) << c.what << ": " << r.err.constData();
    EXPECT_EQ(r.out, c.out + "\n") << c.what;
  }
  // The key as `openssl pkey -pubout -outform DER | base64` gives it, and a
  // signature as `base64` wraps it.
  key = derKey;
  // Base64 output breaks after 76 characters, leaving 12 on the second line. An XML parser turns a
  // line break inside an attribute into a space, so the decoding has to accept that space.
  EXPECT_EQ(
      check(item("1.10", url, signature.left(76) + "\n" + signature.mid(76)), QStringLiteral("1.9")).out,
      QByteArray(R"({"newer":true,"unsigned":[],"verified":true,"version":"1.10"})"
                 "\n"));
  // Without an archive the "verified" key is absent rather than false.
  EXPECT_EQ(check(item("1.10", url, signature), QStringLiteral("1.9"), false).out,
            QByteArray(R"({"newer":true,"unsigned":[],"version":"1.10"})"
                       "\n"));
}

TEST_F(UpdateCheckCommand, OneFlippedByteOfTheArchiveFailsTheSignature) {
  QByteArray archive = read(path("archive.tar.gz"));
  // Changes one bit in the middle and keeps the size at 4096, so comparing lengths would not
  // notice it.
  archive[2048] = char(archive[2048] ^ 0x80);
  write(path("archive.tar.gz"), archive);
  const dev_run::Outcome r =
      check(item("1.10", "https://example.org/k.tar.gz", signature), QStringLiteral("1.9"));
  // The feed entry is untouched and its signature still holds, so 1.10 is still offered as newer
  // and not listed as unsigned. The changed digest shows in "verified" alone.
  EXPECT_EQ(r.out, QByteArray(R"({"newer":true,"unsigned":[],"verified":false,"version":"1.10"})"
                              "\n"));
}

TEST_F(UpdateCheckCommand, BadArgumentsAreUsageErrors) {
  // A well-formed feed without items, so that the first three cases fail because of their
  // arguments and not the feed.
  write(path("appcast.xml"), feed({}));
  const QString feedPath = path("appcast.xml");
  // In turn: no "--current", a key that is not a key, a version with a suffix, and a feed file
  // that does not exist.
  const QList<QStringList> bad{
      {QStringLiteral("--feed"), feedPath, QStringLiteral("--key"), key},
      {QStringLiteral("--feed"), feedPath, QStringLiteral("--key"), QStringLiteral("short"),
       QStringLiteral("--current"), QStringLiteral("1.0")},
      {QStringLiteral("--feed"), feedPath, QStringLiteral("--key"), key, QStringLiteral("--current"),
       QStringLiteral("1.0-beta")},
      {QStringLiteral("--feed"), path("missing.xml"), QStringLiteral("--key"), key,
       QStringLiteral("--current"), QStringLiteral("1.0")},
  };
  for (const QStringList& arguments : bad) {
    EXPECT_EQ(dev_run::run(QStringList{QStringLiteral("update-check")} + arguments).status, 1)
        << arguments.join(u' ').toStdString();
  }
  // The same arguments with a feed whose tags are never closed: broken XML is an error, not an
  // empty feed.
  write(path("appcast.xml"), "<rss><channel>");
  EXPECT_EQ(dev_run::run({QStringLiteral("update-check"), QStringLiteral("--feed"), feedPath,
                          QStringLiteral("--key"), key, QStringLiteral("--current"), QStringLiteral("1.0")})
                .status,
            1);
}

}  // namespace
