#pragma once
// A plain FNV-1a hash of UTF-16 text for the kingdom's per-rebuild tables.
// Those tables are filled and asked thousands of times a rebuild with short
// identifiers; Qt's seeded string hash costs several times this walk there.
// Keys are views: the table never outlives the strings it looks at.

#include <QStringView>
#include <cstddef>
#include <cstdint>

struct KingdomTextHash {
  std::size_t operator()(QStringView text) const noexcept {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const QChar unit : text) h = (h ^ unit.unicode()) * 0x100000001b3ULL;
    return std::size_t(h);
  }
};
