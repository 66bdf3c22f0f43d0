/*
 * Builds a small hash table once and then answers exact word lookups. The slots hold indexes into
 * two parallel vectors, words and values, and both insertion and lookup probe forward from the
 * word's hash. The slots must be sized before the first insertion, because nothing enlarges them
 * later.
 */
#include "rules/calendar/word_table.h"

#include <cstdint>

namespace QuickParse {

namespace {

std::uint32_t hashOf(QStringView word) {
  // FNV-1a over whole UTF-16 units; the unsigned product wraps by design.
  std::uint32_t h = 2166136261u;
  for (QChar c : word) h = (h ^ c.unicode()) * 16777619u;
  return h;
}

}  // namespace

WordTable WordTable::map(std::initializer_list<std::pair<const char*, int>> entries) {
  WordTable table;
  // Five entries need 20 slots, so 32 are made; a power of two lets a mask replace the modulo.
  std::size_t capacity = 8;
  while (capacity < entries.size() * 4) capacity *= 2;
  table.slots_.assign(capacity, -1);
  for (const auto& [word, value] : entries) table.insert(QString::fromLatin1(word), value);
  return table;
}

WordTable WordTable::set(std::initializer_list<const char*> words) {
  WordTable table;
  std::size_t capacity = 8;
  while (capacity < words.size() * 4) capacity *= 2;
  table.slots_.assign(capacity, -1);
  for (const char* word : words) table.insert(QString::fromLatin1(word), 0);
  return table;
}

void WordTable::insert(const QString& word, int value) {
  if (const int at = find(word); at >= 0) {
    values_[std::size_t(at)] = value;  // a repeated word keeps its last value, like QHash::insert
    return;
  }
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = hashOf(word) & mask;
  while (slots_[slot] >= 0) slot = (slot + 1) & mask;
  slots_[slot] = int(words_.size());
  words_.push_back(word);
  values_.push_back(value);
}

int WordTable::find(QStringView word) const {
  if (slots_.empty()) return -1;
  const std::size_t mask = slots_.size() - 1;
  // Ends at an empty slot, which the low fill guarantees.
  for (std::size_t slot = hashOf(word) & mask;; slot = (slot + 1) & mask) {
    const int at = slots_[slot];
    if (at < 0) return -1;
    if (words_[std::size_t(at)] == word) return at;
  }
}

std::optional<int> WordTable::value(QStringView word) const {
  const int at = find(word);
  if (at < 0) return std::nullopt;
  return values_[std::size_t(at)];
}

}  // namespace QuickParse
