/*
 * Changes letter case one scalar at a time for whole texts, or on the first grapheme alone.
 */
#include "rules/core/capitalized_words.h"

#include "rules/core/text.h"

namespace Text {

QString capitalizedWords(const QString& text) {
  QString out;
  out.reserve(text.size());
  bool atWordStart = true;
  for (qsizetype i = 0; i < text.size();) {
    // A surrogate without its partner is taken as a single unit, so the loop still advances.
    const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
    const char32_t scalar = pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
    const QString piece = text.mid(i, pair ? 2 : 1);
    if (isWhitespace(scalar)) {
      out += piece;
      atWordStart = true;
    } else {
      out += atWordStart ? piece.toUpper() : piece.toLower();
      atWordStart = false;
    }
    i += pair ? 2 : 1;
  }
  return out;
}

QString capitalizedFirst(const QString& text) {
  // The slice below relies on this being an exact prefix of the text.
  const QString first = prefixGraphemes(text, 1);
  return uppercased(first) + text.sliced(first.size());
}

}  // namespace Text
