#pragma once
// djb2 over the UTF-8 bytes (h = h * 33 + byte from 5381), kept whole in 64-bit
// wrapping arithmetic. Hashing::djb2 is the same walk cut to its low 31 bits.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace Hashing {

inline std::uint64_t djb2Wide(const QString& text) {
  std::uint64_t h = 5381;
  for (const char byte : text.toUtf8()) h = h * 33 + static_cast<unsigned char>(byte);
  return h;
}

}  // namespace Hashing
