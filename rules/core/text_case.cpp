#include "rules/core/text_case.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include "rules/core/text.h"

namespace Text {

QString caseFolded(const QString& text) {
  if (text.isEmpty()) return text;
  const auto* source = reinterpret_cast<const UChar*>(text.utf16());
  UErrorCode status = U_ZERO_ERROR;
  const int32_t needed =
      u_strFoldCase(nullptr, 0, source, int32_t(text.size()), U_FOLD_CASE_DEFAULT, &status);
  QString out(needed, Qt::Uninitialized);
  status = U_ZERO_ERROR;
  u_strFoldCase(reinterpret_cast<UChar*>(out.data()), needed, source, int32_t(text.size()),
                U_FOLD_CASE_DEFAULT, &status);
  return U_FAILURE(status) ? text : out;
}

bool equalIgnoringCase(const QString& a, const QString& b) {
  // Folding the decomposed forms lets a folded letter and its marks recompose alike.
  return nfc(caseFolded(nfd(a))) == nfc(caseFolded(nfd(b)));
}

QString capitalized(const QString& text) {
  QString out;
  QString word;
  auto flush = [&] {
    if (word.isEmpty()) return;
    const QList<char32_t> letters = scalars(word);
    out += uppercased(fromScalar(letters.first()));
    QString rest;
    for (qsizetype i = 1; i < letters.size(); ++i) rest += fromScalar(letters.at(i));
    out += lowercased(rest);
    word.clear();
  };
  for (char32_t c : scalars(text)) {
    if (c == U' ' || c == U'\t' || isNewline(c)) {
      flush();
      out += fromScalar(c);
    } else {
      word += fromScalar(c);
    }
  }
  flush();
  return out;
}

}  // namespace Text
