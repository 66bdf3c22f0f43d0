#pragma once
// FNV-1a 64-bit over the UTF-8 bytes (offset 0xcbf29ce484222325, prime
// 0x100000001b3), wrapping. Hashing::fnv1aUtf8 is the 32-bit walk; a rule
// that names a 64-bit hash takes this one, so that its remainders pick the
// same rows on every device.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace Hashing {

inline std::uint64_t fnv1aWide(const QString& text) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (const char byte : text.toUtf8()) h = (h ^ static_cast<unsigned char>(byte)) * 0x100000001b3ULL;
  return h;
}

}  // namespace Hashing
