#include "rules/calendar/rsvp_token.h"

#include <QByteArray>
#include <QUuid>

namespace RSVPToken {
namespace {

__extension__ typedef unsigned __int128 Product;

// Lemire's multiply-and-reject: the high half of the 128-bit product is the
// index; low halves below 2^64 mod n would favour some indices and are drawn again.
quint64 uniformBelow(quint64 n, const Draw& draw) {
  const quint64 threshold = (0 - n) % n;
  for (;;) {
    const Product product = static_cast<Product>(draw()) * n;
    if (static_cast<quint64>(product) >= threshold) return static_cast<quint64>(product >> 64);
  }
}

}  // namespace

const QString& alphabet() {
  static const QString letters =
      QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
  return letters;
}

QString newToken(int length, const Draw& draw) {
  const QString& letters = alphabet();
  QString token;
  token.reserve(length);
  for (int i = 0; i < length; ++i)
    token.append(letters.at(qsizetype(uniformBelow(quint64(letters.size()), draw))));
  return token;
}

QString newUID(const Draw& draw) {
  QByteArray bytes(16, '\0');
  for (int half = 0; half < 2; ++half) {
    quint64 bits = draw();
    for (int i = 0; i < 8; ++i, bits >>= 8) bytes[half * 8 + i] = char(bits & 0xff);
  }
  bytes[6] = char((bytes[6] & 0x0f) | 0x40);  // version 4
  bytes[8] = char((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
  return QStringLiteral("olvo-") + QUuid::fromRfc4122(bytes).toString(QUuid::WithoutBraces).toLower();
}

bool isValidToken(const QString& text) {
  if (text.size() < 6 || text.size() > 24) return false;
  const QString& letters = alphabet();
  for (const QChar c : text) {
    if (!letters.contains(c)) return false;
  }
  return true;
}

}  // namespace RSVPToken
