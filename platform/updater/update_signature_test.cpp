#include "platform/updater/update_signature.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/updater/testing/test_signing_key.h"

namespace {

TEST(UpdateSignature, VerifiesOnlyTheSignedBytesByTheSigningKey) {
  const TestSigningKey key;
  const TestSigningKey other;
  const QByteArray message = "Kelvara 1.4\n";
  const QByteArray signature = key.sign(message);
  EXPECT_TRUE(UpdateSignature::verify(key.publicKey(), message, signature));

  QByteArray flipped = message;
  flipped[3] = char(flipped[3] ^ 0x01);
  EXPECT_FALSE(UpdateSignature::verify(key.publicKey(), flipped, signature));
  QByteArray badSignature = signature;
  badSignature[10] = char(badSignature[10] ^ 0x01);
  EXPECT_FALSE(UpdateSignature::verify(key.publicKey(), message, badSignature));
  EXPECT_FALSE(UpdateSignature::verify(other.publicKey(), message, signature));
  EXPECT_FALSE(UpdateSignature::verify(key.publicKey().left(31), message, signature));
  EXPECT_FALSE(UpdateSignature::verify(key.publicKey(), message, signature.left(63)));
}

TEST(UpdateSignature, AKeyIsStrictBase64OfThirtyTwoBytes) {
  const QByteArray raw(32, '\x11');
  EXPECT_EQ(UpdateSignature::publicKeyFromBase64(QString::fromLatin1(raw.toBase64())), raw);
  EXPECT_EQ(UpdateSignature::publicKeyFromBase64(QStringLiteral(" ") + QString::fromLatin1(raw.toBase64())),
            raw);
  EXPECT_FALSE(UpdateSignature::publicKeyFromBase64(QString()));
  EXPECT_FALSE(UpdateSignature::publicKeyFromBase64(QString::fromLatin1(QByteArray(31, 'a').toBase64())));
  EXPECT_FALSE(
      UpdateSignature::publicKeyFromBase64(QStringLiteral("not*base64*at*all*not*base64*at*all*xxxxxxx=")));
}

TEST(UpdateSignature, VerifiesAFileInPlace) {
  const TestSigningKey key;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Kelvara-1.4.tar.gz"));
  const QByteArray bytes(300000, '\x42');
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  file.close();
  EXPECT_TRUE(UpdateSignature::verifyFile(key.publicKey(), path, key.sign(bytes)));
  EXPECT_FALSE(UpdateSignature::verifyFile(key.publicKey(), path, key.sign(bytes.left(100))));
  EXPECT_FALSE(
      UpdateSignature::verifyFile(key.publicKey(), dir.filePath(QStringLiteral("missing")), key.sign(bytes)));
}

}  // namespace
