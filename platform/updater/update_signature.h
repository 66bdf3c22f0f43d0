#pragma once
// Ed25519 signatures of updates, checked with OpenSSL. The key is the raw
// 32-byte public key the build carries (44 characters of base64); a
// signature covers the message as it is (pure Ed25519, no digest first), as
// `openssl pkeyutl -sign -rawin` makes it. What is signed for a release is
// its statement (ReleaseStatement).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace UpdateSignature {

// The 32 key bytes of a base64 text, surrounding blanks ignored: the raw key
// (44 characters) or its DER public-key form as OpenSSL writes it (60
// characters, the body of its PEM form); none for anything else.
std::optional<QByteArray> publicKeyFromBase64(const QString& text);

// Whether `signature` (64 bytes) is the signature of `message` by the key.
// Any malformed input gives false.
bool verify(const QByteArray& publicKey, QByteArrayView message, const QByteArray& signature);

}  // namespace UpdateSignature
