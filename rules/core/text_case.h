#pragma once
// Case rules of text beyond lower and upper casing.

#include <QString>

namespace Text {

// Full Unicode case folding ("Straße" and "STRASSE" fold alike), the same in
// every locale.
QString caseFolded(const QString& text);

// A comparison that ignores letter case only: accents and other marks count,
// canonically equal texts are equal.
bool equalIgnoringCase(const QString& a, const QString& b);

// Each word's first character upper-cased and the rest lower-cased, words
// being separated by spaces, tabs and line ends only: "asana" -> "Asana",
// "google-calendar" -> "Google-calendar".
QString capitalized(const QString& text);

}  // namespace Text
