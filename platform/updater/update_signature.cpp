#include "platform/updater/update_signature.h"

#include <dlfcn.h>
// Only OpenSSL's declarations: the library is opened at the first check.
#include <openssl/evp.h>

#include <QtGlobal>
#include <memory>

namespace UpdateSignature {

namespace {

constexpr qsizetype kKeyBytes = 32;
constexpr qsizetype kSignatureBytes = 64;

// libcrypto is opened when a first signature is checked rather than at
// every start: only an update's statement needs it, and loading and binding
// it cost each start of the app about 3 ms. The entries keep the types of
// OpenSSL's own declarations.
struct Crypto {
  decltype(&EVP_PKEY_new_raw_public_key) newRawPublicKey = nullptr;
  decltype(&EVP_PKEY_free) freeKey = nullptr;
  decltype(&EVP_MD_CTX_new) newContext = nullptr;
  decltype(&EVP_MD_CTX_free) freeContext = nullptr;
  decltype(&EVP_DigestVerifyInit) verifyInit = nullptr;
  decltype(&EVP_DigestVerify) verify = nullptr;

  bool complete() const {
    return newRawPublicKey && freeKey && newContext && freeContext && verifyInit && verify;
  }
};

template <typename Entry>
void bind(void* library, Entry& entry, const char* name) {
  entry = reinterpret_cast<Entry>(dlsym(library, name));
}

// Opened once and kept (threads may check at the same time). A library that
// does not open checks nothing: every signature is refused, and said so.
const Crypto& crypto() {
  static const Crypto loaded = [] {
    Crypto c;
    void* library = dlopen(KELVARA_LIBCRYPTO, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      qWarning("update signatures: %s does not open (%s): no update is accepted", KELVARA_LIBCRYPTO, dlerror());
      return c;
    }
    bind(library, c.newRawPublicKey, "EVP_PKEY_new_raw_public_key");
    bind(library, c.freeKey, "EVP_PKEY_free");
    bind(library, c.newContext, "EVP_MD_CTX_new");
    bind(library, c.freeContext, "EVP_MD_CTX_free");
    bind(library, c.verifyInit, "EVP_DigestVerifyInit");
    bind(library, c.verify, "EVP_DigestVerify");
    if (!c.complete()) qWarning("update signatures: %s lacks Ed25519: no update is accepted", KELVARA_LIBCRYPTO);
    return c;
  }();
  return loaded;
}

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
  const Crypto& c = crypto();
  if (!c.complete()) return false;
  const std::unique_ptr<EVP_PKEY, decltype(c.freeKey)> key(
      c.newRawPublicKey(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(publicKey.constData()),
                        size_t(publicKey.size())),
      c.freeKey);
  if (!key) return false;
  const std::unique_ptr<EVP_MD_CTX, decltype(c.freeContext)> context(c.newContext(), c.freeContext);
  // Ed25519 takes no digest of its own: the digest argument stays null.
  if (!context || c.verifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
  // An empty view may have no data pointer; OpenSSL wants one.
  static const unsigned char kNothing = 0;
  const auto* bytes = message.isEmpty() ? &kNothing : reinterpret_cast<const unsigned char*>(message.data());
  return c.verify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                  size_t(signature.size()), bytes, size_t(message.size())) == 1;
}

}  // namespace UpdateSignature
