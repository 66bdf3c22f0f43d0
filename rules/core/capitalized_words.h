#pragma once
// The capitalised form of a name such as a provider's identifier.

#include <QString>

namespace Text {

// Each word (a run between white space, line ends included) with its first
// character upper-cased and the rest lower-cased, locale-free; the white
// space stays as it was. "microsoft-todo" -> "Microsoft-todo".
QString capitalizedWords(const QString& text);

}  // namespace Text
