#pragma once
// Unicode text semantics the rules rely on: one definition of each, used everywhere.
// Texts are QString (UTF-16); "characters" means grapheme clusters.

#include <QString>
#include <QStringList>

namespace Text {

// Locale-free fold: canonical NFD (not NFKD), non-spacing marks (Mn) dropped,
// recomposed to NFC, then full lower-casing (QString::toLower, never a locale).
// "École" -> "ecole", "Œuvre" -> "œuvre", "Straße" -> "straße".
QString fold(const QString& text);

// Full lower/upper casing, locale-free.
QString lowercased(const QString& text);
QString uppercased(const QString& text);

// The three trims. Pick the one the rule names.
QString trimWhitespaceAndNewlines(const QString& text);  // Unicode white space incl. line ends
QString trimSpacesAndTabs(const QString& text);          // U+0020 and U+0009 only
QString trimWhitespaceKeepingLineEnds(const QString& text);  // Unicode white space except CR, LF, U+0085, U+2028, U+2029

// Grapheme clusters (extended, emoji ZWJ sequences count as one).
int graphemeCount(const QString& text);
QStringList graphemes(const QString& text);
// The first `count` grapheme clusters of text.
QString prefixGraphemes(const QString& text, int count);

// Canonical equivalence: Swift's String ==.
QString nfc(const QString& text);
QString nfd(const QString& text);
bool canonicallyEqual(const QString& a, const QString& b);

// Order by Unicode scalar values (not UTF-16 units). Returns <0, 0, >0.
int compareScalars(const QString& a, const QString& b);
inline bool scalarLess(const QString& a, const QString& b) { return compareScalars(a, b) < 0; }

// Unicode classes through ICU (Alphabetic, Numeric_Type != None, Uppercase, White_Space).
bool isLetter(char32_t scalar);
bool isNumber(char32_t scalar);
bool isUppercase(char32_t scalar);
bool isWhitespace(char32_t scalar);
bool isNewline(char32_t scalar);  // LF, VT, FF, CR, NEL, LS, PS

// The scalars of a text (surrogate pairs joined; a lone surrogate becomes U+FFFD).
QList<char32_t> scalars(const QString& text);
QString fromScalar(char32_t scalar);

}  // namespace Text
