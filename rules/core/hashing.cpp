/*
 * Turns a text into a number that depends on nothing but its characters, so the same text gives
 * the same pick in every run. The functions keep no state.
 */
#include "rules/core/hashing.h"

#include <QByteArray>

namespace Hashing {
namespace {

constexpr std::uint32_t kFnvOffset = 2166136261u;
constexpr std::uint32_t kFnvPrime = 16777619u;

}  // namespace

std::uint32_t djb2(const QString& text) {
  std::uint64_t h = 5381;
  // char may be signed; without the cast, bytes from 0x80 up would be added as negative numbers.
  for (const char byte : text.toUtf8()) h = h * 33 + static_cast<unsigned char>(byte);
  return static_cast<std::uint32_t>(h & 0x7FFFFFFFu);
}

std::uint32_t fnv1aUtf8(const QString& text) {
  std::uint32_t h = kFnvOffset;
  for (const char byte : text.toUtf8()) h = (h ^ static_cast<unsigned char>(byte)) * kFnvPrime;
  return h;
}

std::uint32_t fnv1aUtf16(const QString& text) {
  std::uint32_t h = kFnvOffset;
  for (const QChar unit : text) h = (h ^ unit.unicode()) * kFnvPrime;
  return h;
}

qint64 absSigned32(std::uint32_t hash) {
  // Widened before the sign changes, since 2^31 doesn't fit in 32 signed bits.
  const qint64 value = static_cast<std::int32_t>(hash);
  return value < 0 ? -value : value;
}

}  // namespace Hashing
