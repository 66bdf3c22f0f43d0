#pragma once
// The secrets of one local OAuth attempt with Linear: the PKCE verifier and
// its S256 challenge (RFC 7636), and the state that ties the browser's return
// to the attempt. Random bytes come in through a draw; the app passes the
// system's cryptographic source, tests a fixed one. All texts are base64url
// without "=" padding.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace LinearOAuthPKCE {

// `count` random bytes. A draw that gives any other number of bytes is
// refused: no verifier or state is built from bytes of unknown origin.
using Draw = std::function<QByteArray(qsizetype count)>;

inline constexpr qsizetype kVerifierBytes = 32;  // 43 characters
inline constexpr qsizetype kStateBytes = 24;     // 32 characters

struct Pair {
  QString verifier;
  QString challenge;

  bool operator==(const Pair&) const = default;
};

// Base64url ("-" and "_" for "+" and "/"), without "=".
QString base64Url(const QByteArray& bytes);
// SHA-256 of the verifier's text, in base64url: the S256 challenge.
QString challenge(const QString& verifier);
// Whether a text can be a verifier: 43 to 128 of A-Z, a-z, 0-9, "-", ".",
// "_" and "~".
bool isValidVerifier(const QString& verifier);

// A verifier of 32 drawn bytes and its challenge; none when the draw fails.
std::optional<Pair> makePair(const Draw& draw);
// 24 drawn bytes; none when the draw fails.
std::optional<QString> makeState(const Draw& draw);

}  // namespace LinearOAuthPKCE
