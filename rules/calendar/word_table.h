#pragma once
// A fixed vocabulary of short normalised words with a value each. The
// quick-add parser asks about every word of the sentence on every keystroke,
// many tables per word: a plain FNV hash of the UTF-16 text costs a fraction
// of QHash's seeded hash on such short keys.

#include <QString>
#include <QStringView>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace QuickParse {

class WordTable {
 public:
  // Each word worth its value.
  static WordTable map(std::initializer_list<std::pair<const char*, int>> entries);
  // Each word worth 0: a set.
  static WordTable set(std::initializer_list<const char*> words);

  bool contains(QStringView word) const { return find(word) >= 0; }
  std::optional<int> value(QStringView word) const;
  qsizetype size() const { return qsizetype(words_.size()); }

 private:
  void insert(const QString& word, int value);
  // Index of the word in words_, or -1.
  int find(QStringView word) const;

  std::vector<QString> words_;
  std::vector<int> values_;
  std::vector<int> slots_;  // open addressing, -1 empty; a power of two, at most a quarter full
};

}  // namespace QuickParse
