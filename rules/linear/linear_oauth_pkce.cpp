/*
 * Turns drawn random bytes into base64url texts and derives the challenge from the verifier.
 * makePair and makeState share one path, drawn, which gives nothing unless the draw returns
 * exactly the bytes asked for. The challenge is computed from the finished verifier text, so the
 * two halves of a pair belong together.
 */
#include "rules/linear/linear_oauth_pkce.h"

#include <QCryptographicHash>

namespace LinearOAuthPKCE {
namespace {

std::optional<QString> drawn(const Draw& draw, qsizetype count) {
  // Calling an empty std::function would throw; an empty array fails the size check below instead.
  const QByteArray bytes = draw ? draw(count) : QByteArray();
  if (bytes.size() != count) return std::nullopt;
  return base64Url(bytes);
}

// Compares ASCII ranges rather than using isLetter, which would accept "é".
bool isUnreserved(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '.' ||
         u == '_' || u == '~';
}

}  // namespace

QString base64Url(const QByteArray& bytes) {
  return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString challenge(const QString& verifier) {
  return base64Url(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256));
}

bool isValidVerifier(const QString& verifier) {
  if (verifier.size() < 43 || verifier.size() > 128) return false;
  return std::all_of(verifier.cbegin(), verifier.cend(), isUnreserved);
}

std::optional<Pair> makePair(const Draw& draw) {
  const std::optional<QString> verifier = drawn(draw, kVerifierBytes);
  if (!verifier) return std::nullopt;
  return Pair{*verifier, challenge(*verifier)};
}

std::optional<QString> makeState(const Draw& draw) { return drawn(draw, kStateBytes); }

}  // namespace LinearOAuthPKCE
