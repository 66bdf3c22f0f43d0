#pragma once
// The capitalised form of a name such as a provider's identifier.

#include <QString>

namespace Text {

// Each word (a run between white space, line ends included) with its first
// character upper-cased and the rest lower-cased, locale-free; the white
// space stays as it was. "microsoft-todo" -> "Microsoft-todo".
QString capitalizedWords(const QString& text);
// The text with its first character upper-cased and the rest as it is: a
// sentence that begins with a date keeps the month in lower case, as French
// writes it ("Mardi 29 décembre").
QString capitalizedFirst(const QString& text);

}  // namespace Text
