#include "rules/core/text.h"

#include "rules/core/grapheme_walk.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <memory>

namespace Text {
namespace {

const UChar* icuChars(const QString& text) { return reinterpret_cast<const UChar*>(text.utf16()); }

// ICU's normalisers are process-wide singletons owned by ICU; never closed.
QString normalize(const QString& text, const UNormalizer2* normalizer) {
  if (normalizer == nullptr || text.isEmpty()) return text;
  // ASCII is in every normal form: identifiers, most of what is normalised,
  // skip the library's check.
  const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
  if (std::all_of(units, units + text.size(), [](char16_t c) { return c < 0x80; })) return text;
  UErrorCode status = U_ZERO_ERROR;
  if (unorm2_isNormalized(normalizer, icuChars(text), static_cast<int32_t>(text.size()), &status) &&
      U_SUCCESS(status)) {
    return text;
  }
  status = U_ZERO_ERROR;
  const int32_t needed =
      unorm2_normalize(normalizer, icuChars(text), static_cast<int32_t>(text.size()), nullptr, 0, &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return text;
  QString out(needed, Qt::Uninitialized);
  status = U_ZERO_ERROR;
  unorm2_normalize(normalizer, icuChars(text), static_cast<int32_t>(text.size()),
                   reinterpret_cast<UChar*>(out.data()), needed, &status);
  return U_SUCCESS(status) ? out : text;
}

const UNormalizer2* nfcInstance() {
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* n = unorm2_getNFCInstance(&status);
  return U_SUCCESS(status) ? n : nullptr;
}

const UNormalizer2* nfdInstance() {
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* n = unorm2_getNFDInstance(&status);
  return U_SUCCESS(status) ? n : nullptr;
}

bool isWhitespaceOrNewline(char32_t c) { return isWhitespace(c); }
bool isWhitespaceNotNewline(char32_t c) { return isWhitespace(c) && !isNewline(c); }

// Trims whole scalars from both ends; none of the trimmed sets reaches above
// the BMP, but a surrogate pair is still read as one scalar.
template <class Pred>
QString trimmed(const QString& text, Pred trims) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end) {
    const char32_t c = QChar::isHighSurrogate(text.at(begin).unicode()) && begin + 1 < end &&
                               QChar::isLowSurrogate(text.at(begin + 1).unicode())
                           ? QChar::surrogateToUcs4(text.at(begin), text.at(begin + 1))
                           : text.at(begin).unicode();
    if (!trims(c)) break;
    begin += c > 0xFFFF ? 2 : 1;
  }
  while (end > begin) {
    const char32_t c = QChar::isLowSurrogate(text.at(end - 1).unicode()) && end - 2 >= begin &&
                               QChar::isHighSurrogate(text.at(end - 2).unicode())
                           ? QChar::surrogateToUcs4(text.at(end - 2), text.at(end - 1))
                           : text.at(end - 1).unicode();
    if (!trims(c)) break;
    end -= c > 0xFFFF ? 2 : 1;
  }
  return text.mid(begin, end - begin);
}

struct BreakIteratorCloser {
  void operator()(UBreakIterator* it) const { ubrk_close(it); }
};

// One segmenter per thread, opened once: opening one costs far more than
// segmenting a title.
UBreakIterator* characterIterator() {
  thread_local const std::unique_ptr<UBreakIterator, BreakIteratorCloser> it = [] {
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* opened = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
    if (U_FAILURE(status) && opened) {
      ubrk_close(opened);
      opened = nullptr;
    }
    return std::unique_ptr<UBreakIterator, BreakIteratorCloser>(opened);
  }();
  return it.get();
}

// The UTF-16 offsets where grapheme clusters start, plus the end.
QList<qsizetype> graphemeBoundaries(const QString& text) {
  QList<qsizetype> bounds;
  if (text.isEmpty()) return bounds;
  // Where no code point can join another, the clusters are the code points.
  if (scalarsAreClusters(text)) {
    bounds.reserve(text.size() + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
      const bool joined = (text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()) ||
                          (text.at(i) == QLatin1Char('\n') && i > 0 && text.at(i - 1) == QLatin1Char('\r'));
      if (!joined) bounds.append(i);
    }
    bounds.append(text.size());
    return bounds;
  }
  UErrorCode status = U_ZERO_ERROR;
  UBreakIterator* it = characterIterator();
  if (it) ubrk_setText(it, icuChars(text), static_cast<int32_t>(text.size()), &status);
  if (!it || U_FAILURE(status)) {
    // Without ICU's segmenter, fall back to scalars rather than fail.
    bounds.append(0);
    for (qsizetype i = 1; i < text.size(); ++i) {
      if (!(text.at(i).isLowSurrogate() && text.at(i - 1).isHighSurrogate())) bounds.append(i);
    }
    bounds.append(text.size());
    return bounds;
  }
  for (int32_t pos = ubrk_first(it); pos != UBRK_DONE; pos = ubrk_next(it)) bounds.append(pos);
  return bounds;
}

}  // namespace

// What each code point of the Latin blocks (U+0080...U+024F) folds to before
// lower-casing: its canonical decomposition without non-spacing marks, when
// that is one code unit (é -> e, œ -> œ); 0 when it is anything else.
const std::array<char16_t, 0x250 - 0x80>& latinFolds() {
  static const std::array<char16_t, 0x250 - 0x80> table = [] {
    std::array<char16_t, 0x250 - 0x80> out{};
    const UNormalizer2* nfd = nfdInstance();
    for (char16_t c = 0x80; c < 0x250; ++c) {
      const QString decomposed = normalize(QString(QChar(c)), nfd);
      QString kept;
      for (QChar unit : decomposed) {
        if (u_charType(unit.unicode()) != U_NON_SPACING_MARK) kept.append(unit);
      }
      if (kept.size() == 1) out[c - 0x80] = kept.at(0).unicode();
    }
    return out;
  }();
  return table;
}

// The whole fold of each code point below U+0250, lower-casing included
// (É -> e, A -> a), when it is one code unit; 0 when it is anything else.
// Lower-casing goes code point by code point, so a text of these folds
// unit by unit.
const std::array<char16_t, 0x250>& latinLowerFolds() {
  static const std::array<char16_t, 0x250> table = [] {
    std::array<char16_t, 0x250> out{};
    const auto& folds = latinFolds();
    for (char16_t c = 0; c < 0x250; ++c) {
      const char16_t folded = c < 0x80 ? c : folds[c - 0x80];
      if (folded == 0) continue;
      const QString lower = QString(QChar(folded)).toLower();
      if (lower.size() == 1) out[c] = lower.at(0).unicode();
    }
    return out;
  }();
  return table;
}

QString fold(const QString& text) {
  // Plain ASCII and the Latin letters (most keywords, titles and paths)
  // fold unit by unit through one table; a text that folds to itself is
  // handed back as it is.
  {
    const auto& folds = latinLowerFolds();
    const qsizetype size = text.size();
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    qsizetype i = 0;
    while (i < size && in[i] < 0x250 && folds[in[i]] == in[i]) ++i;
    if (i == size) return text;
    bool latin = true;
    for (qsizetype k = i; k < size && latin; ++k) latin = in[k] < 0x250 && folds[in[k]] != 0;
    if (latin) {
      QString out(size, Qt::Uninitialized);
      char16_t* to = reinterpret_cast<char16_t*>(out.data());
      std::copy(in, in + i, to);
      for (qsizetype k = i; k < size; ++k) to[k] = folds[in[k]];
      return out;
    }
  }
  // Most titles fold code point by code point: the Latin letters through the
  // table, and any other code point that has no decomposition, is no mark and
  // never composes with what precedes it stays as it is. Nothing then needs
  // recomposing.
  {
    const auto& folds = latinFolds();
    QString out(text.size(), Qt::Uninitialized);
    bool simple = true;
    for (qsizetype i = 0; i < text.size() && simple; ++i) {
      const char16_t c = text.at(i).unicode();
      if (c < 0x250) {
        const char16_t folded = c < 0x80 ? c : folds[c - 0x80];
        simple = folded != 0;
        out[i] = QChar(folded);
        continue;
      }
      UChar32 scalar = c;
      const bool pair =
          text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
      if (pair) scalar = static_cast<UChar32>(QChar::surrogateToUcs4(text.at(i), text.at(i + 1)));
      simple = u_getIntPropertyValue(scalar, UCHAR_NFD_QUICK_CHECK) == UNORM_YES &&
               u_getIntPropertyValue(scalar, UCHAR_NFC_QUICK_CHECK) == UNORM_YES &&
               u_getCombiningClass(scalar) == 0 && u_charType(scalar) != U_NON_SPACING_MARK;
      out[i] = text.at(i);
      if (pair) {
        ++i;
        out[i] = text.at(i);
      }
    }
    if (simple) return std::move(out).toLower();
  }
  static const UNormalizer2* const nfdNormalizer = nfdInstance();
  static const UNormalizer2* const nfcNormalizer = nfcInstance();
  const QString decomposed = normalize(text, nfdNormalizer);
  QString kept;
  kept.reserve(decomposed.size());
  for (qsizetype i = 0; i < decomposed.size(); ++i) {
    const QChar unit = decomposed.at(i);
    if (unit.isHighSurrogate() && i + 1 < decomposed.size() && decomposed.at(i + 1).isLowSurrogate()) {
      const char32_t c = QChar::surrogateToUcs4(unit, decomposed.at(i + 1));
      if (u_charType(static_cast<UChar32>(c)) != U_NON_SPACING_MARK) {
        kept.append(unit);
        kept.append(decomposed.at(i + 1));
      }
      ++i;
    } else if (u_charType(unit.unicode()) != U_NON_SPACING_MARK) {
      kept.append(unit);
    }
  }
  return normalize(kept, nfcNormalizer).toLower();
}

QString lowercased(const QString& text) { return text.toLower(); }
QString uppercased(const QString& text) { return text.toUpper(); }

QString trimWhitespaceAndNewlines(const QString& text) { return trimmed(text, isWhitespaceOrNewline); }
QString trimSpacesAndTabs(const QString& text) { return trimmed(text, isWhitespaceNotNewline); }

int graphemeCount(const QString& text) {
  const auto bounds = graphemeBoundaries(text);
  return bounds.isEmpty() ? 0 : static_cast<int>(bounds.size() - 1);
}

QStringList graphemes(const QString& text) {
  const auto bounds = graphemeBoundaries(text);
  QStringList out;
  for (qsizetype i = 0; i + 1 < bounds.size(); ++i)
    out.append(text.mid(bounds[i], bounds[i + 1] - bounds[i]));
  return out;
}

QString prefixGraphemes(const QString& text, int count) {
  if (count <= 0) return QString();
  const auto bounds = graphemeBoundaries(text);
  if (bounds.size() - 1 <= count) return text;
  return text.left(bounds[count]);
}

QString nfc(const QString& text) {
  static const UNormalizer2* const normalizer = nfcInstance();
  return normalize(text, normalizer);
}

QString nfd(const QString& text) {
  static const UNormalizer2* const normalizer = nfdInstance();
  return normalize(text, normalizer);
}

bool canonicallyEqual(const QString& a, const QString& b) { return a == b || nfc(a) == nfc(b); }

int compareScalars(const QString& a, const QString& b) {
  // Code-point order fixes up the surrogate range so that U+10000.. sorts
  // above U+E000..U+FFFF, as scalar values do.
  const int32_t r = u_strCompare(icuChars(a), static_cast<int32_t>(a.size()), icuChars(b),
                                 static_cast<int32_t>(b.size()), true);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

bool isLetter(char32_t scalar) { return u_hasBinaryProperty(static_cast<UChar32>(scalar), UCHAR_ALPHABETIC); }

bool isNumber(char32_t scalar) {
  return u_getIntPropertyValue(static_cast<UChar32>(scalar), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool isUppercase(char32_t scalar) {
  return u_hasBinaryProperty(static_cast<UChar32>(scalar), UCHAR_UPPERCASE);
}

bool isWhitespace(char32_t scalar) {
  return u_hasBinaryProperty(static_cast<UChar32>(scalar), UCHAR_WHITE_SPACE);
}

bool isNewline(char32_t scalar) {
  switch (scalar) {
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x85:
    case 0x2028:
    case 0x2029:
      return true;
    default:
      return false;
  }
}

QList<char32_t> scalars(const QString& text) {
  QList<char32_t> out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar unit = text.at(i);
    if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      out.append(QChar::surrogateToUcs4(unit, text.at(i + 1)));
      ++i;
    } else if (unit.isSurrogate()) {
      out.append(0xFFFD);
    } else {
      out.append(unit.unicode());
    }
  }
  return out;
}

QString fromScalar(char32_t scalar) {
  if (scalar > 0x10FFFF || (scalar >= 0xD800 && scalar <= 0xDFFF)) return QString(QChar(0xFFFD));
  if (scalar <= 0xFFFF) return QString(QChar(static_cast<char16_t>(scalar)));
  const QChar pair[2] = {QChar(QChar::highSurrogate(scalar)), QChar(QChar::lowSurrogate(scalar))};
  return QString(pair, 2);
}

qsizetype firstInvalidUtf8(QByteArrayView bytes) {
  const auto at = [&](qsizetype i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u; };
  for (qsizetype i = 0; i < bytes.size();) {
    const unsigned lead = at(i);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // The range of the second byte depends on the lead: it rules out overlong
    // forms (E0, F0), surrogates (ED) and scalars past U+10FFFF (F4).
    qsizetype length = 0;
    unsigned low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return i;
    }
    if (at(i + 1) < low || at(i + 1) > high) return i;
    for (qsizetype k = 2; k < length; ++k) {
      if (at(i + k) < 0x80 || at(i + k) > 0xBF) return i;
    }
    i += length;
  }
  return -1;
}

}  // namespace Text
