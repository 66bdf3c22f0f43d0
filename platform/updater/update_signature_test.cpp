/*
 * Checks the verification of signatures and the reading of public keys. Signatures come from fresh
 * TestSigningKey pairs, and each refusal spoils one input while the other two stay valid. The key
 * cases expect either the 32 raw bytes or none.
 */
#include "platform/updater/update_signature.h"

#include <gtest/gtest.h>

#include "platform/updater/testing/test_signing_key.h"

namespace {

TEST(UpdateSignature, VerifiesOnlyTheSignedBytesByTheSigningKey) {
  const TestSigningKey key;
  const TestSigningKey other;
  const QByteArray message = "Kelvara 1.4\n";
  const QByteArray signature = key.sign(message);
  EXPECT_TRUE(UpdateSignature::verify(key.publicKey(), message, signature));

  QByteArray flipped = message;
  // Turns the "v" of the message (0x76) into "w" (0x77), a change of one bit.
  flipped[3] = char(flipped[3] ^ 0x01);
  EXPECT_FALSE(UpdateSignature::verify(key.publicKey(), flipped, signature));
  QByteArray badSignature = signature;
  badSignature[10] = char(badSignature[10] ^ 0x01);
  EXPECT_FALSE(UpdateSignature::verify(key.publicKey(), message, badSignature));
  EXPECT_FALSE(UpdateSignature::verify(other.publicKey(), message, signature));
  // A key of 31 bytes or a signature of 63 is refused by its size, before OpenSSL is called.
  EXPECT_FALSE(UpdateSignature::verify(key.publicKey().left(31), message, signature));
  EXPECT_FALSE(UpdateSignature::verify(key.publicKey(), message, signature.left(63)));
}

TEST(UpdateSignature, AKeyIsTheRawThirtyTwoBytesOrTheirDerForm) {
  const QByteArray raw(32, '\x11');
  const QByteArray der = QByteArray::fromHex("302a300506032b6570032100") + raw;
  QByteArray otherAlgorithm = der;
  otherAlgorithm[10] = '\x6e';  // X25519's identifier, not Ed25519's
  // The DER form is 12 header bytes and 32 key bytes, 44 in all, so its first 43 bytes fit neither
  // accepted size, and nor do 31 bytes. Blanks around the text are trimmed before decoding, while
  // a character outside the base64 alphabet stops it.
  const struct {
    QString text;
    std::optional<QByteArray> key;
  } cases[] = {
      {QString::fromLatin1(raw.toBase64()), raw},
      {QStringLiteral(" ") + QString::fromLatin1(raw.toBase64()) + QStringLiteral("\n"), raw},
      {QString::fromLatin1(der.toBase64()), raw},
      {QString::fromLatin1(otherAlgorithm.toBase64()), std::nullopt},
      {QString::fromLatin1(der.left(43).toBase64()), std::nullopt},
      {QString(), std::nullopt},
      {QString::fromLatin1(QByteArray(31, 'a').toBase64()), std::nullopt},
      {QStringLiteral("not*base64*at*all*not*base64*at*all*xxxxxxx="), std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UpdateSignature::publicKeyFromBase64(c.text), c.key) << c.text.toStdString();
}

}  // namespace
