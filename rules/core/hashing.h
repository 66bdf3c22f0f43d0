#pragma once
// Stable hashes that pick texts and seeds. Never use qHash/std::hash for these.

#include <QString>
#include <cstdint>

namespace Hashing {

// djb2 (h = h * 33 + byte, starting at 5381) over the UTF-8 bytes, in 64-bit
// wrapping arithmetic, keeping the low 31 bits: always in [0, 2^31).
std::uint32_t djb2(const QString& text);

// FNV-1a 32-bit (offset 2166136261, prime 16777619), wrapping.
std::uint32_t fnv1aUtf8(const QString& text);   // over the UTF-8 bytes
std::uint32_t fnv1aUtf16(const QString& text);  // over the UTF-16 code units: h = (h ^ unit) * prime

// The absolute value of a 32-bit hash read as signed, in 64 bits
// (0x80000000 gives 2147483648). Rules that "negate when negative" use it.
qint64 absSigned32(std::uint32_t hash);

}  // namespace Hashing
