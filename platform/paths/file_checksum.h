#pragma once
// The checksum the app's own binary files end or begin with, so that a
// damaged file is never read: a word-at-a-time FNV-1a variant, quick over
// the tens of megabytes of an index or a kept window (a cryptographic
// digest takes several times longer), taken in pieces of whole words, then
// the last piece.

#include <QtGlobal>
#include <cstring>

class FileChecksum {
 public:
  // `size` a multiple of 8.
  void addWords(const char* data, qsizetype size) {
    for (qsizetype i = 0; i + 8 <= size; i += 8) {
      quint64 word;
      std::memcpy(&word, data + i, 8);
      h_ = (h_ ^ word) * 0x100000001b3ull;
      h_ ^= h_ >> 29;
    }
  }

  quint64 finish(const char* data, qsizetype size) {
    const qsizetype words = size & ~qsizetype(7);
    addWords(data, words);
    for (qsizetype i = words; i < size; ++i) h_ = (h_ ^ quint8(data[i])) * 0x100000001b3ull;
    return h_;
  }

  static quint64 of(const char* data, qsizetype size) { return FileChecksum{}.finish(data, size); }

 private:
  quint64 h_ = 0xcbf29ce484222325ull;
};
