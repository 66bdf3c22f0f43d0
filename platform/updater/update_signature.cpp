#include "platform/updater/update_signature.h"

#include <openssl/evp.h>

#include <memory>

namespace UpdateSignature {

namespace {

constexpr qsizetype kKeyBytes = 32;
constexpr qsizetype kSignatureBytes = 64;

}  // namespace

std::optional<QByteArray> publicKeyFromBase64(const QString& text) {
  const auto decoded =
      QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  if (decoded.decoded.size() == kKeyBytes) return decoded.decoded;
  // The DER form `openssl pkey -pubout -outform DER` writes (and the body of
  // its PEM form): a fixed header naming Ed25519, then the same 32 bytes.
  static const QByteArray kDerHeader = QByteArray::fromHex("302a300506032b6570032100");
  if (decoded.decoded.size() == kDerHeader.size() + kKeyBytes && decoded.decoded.startsWith(kDerHeader))
    return decoded.decoded.mid(kDerHeader.size());
  return std::nullopt;
}

bool verify(const QByteArray& publicKey, QByteArrayView message, const QByteArray& signature) {
  if (publicKey.size() != kKeyBytes || signature.size() != kSignatureBytes) return false;
  const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                  reinterpret_cast<const unsigned char*>(publicKey.constData()),
                                  size_t(publicKey.size())),
      &EVP_PKEY_free);
  if (!key) return false;
  const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  // Ed25519 takes no digest of its own: the digest argument stays null.
  if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
    return false;
  // An empty view may have no data pointer; OpenSSL wants one.
  static const unsigned char kNothing = 0;
  const auto* bytes = message.isEmpty() ? &kNothing : reinterpret_cast<const unsigned char*>(message.data());
  return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                          size_t(signature.size()), bytes, size_t(message.size())) == 1;
}

}  // namespace UpdateSignature
