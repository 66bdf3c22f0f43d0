#pragma once
// Rules of French typography that texts built from pieces must follow.
//
// The space that French puts before ":", ";", "!", "?" and "»" and after "«"
// is a no-break space (U+00A0), so that a line never begins with the sign.
// The bundled faces have no narrow no-break space (U+202F), which would be
// drawn from another face.
//
// A particle ("de", "que", "le", "la"…) loses its vowel before a word that
// begins with one: "de" + "Annuel" is "d'Annuel". A word that carries its
// own elided "d'" ("d'hiver", taken from "Cours d'hiver") takes the place of
// a "de" before it.

#include <QString>
#include <QStringView>

namespace FrenchText {

// The text with every plain space at those places made a no-break space.
QString withNoBreakSpaces(const QString& text);

// A count and its unit ("24 h", "18 min"), bound by a no-break space so that
// a line never parts them, as French writes them (English too).
QString quantity(qint64 count, QStringView unit);

// `pattern` with the particle before the first `placeholder` that follows
// one elided as `word`, which will take that placeholder's place, asks: "La
// Leçon de {x}" with "Annuel" gives "La Leçon d'{x}", with "d'hiver" "La
// Leçon {x}". The pattern as it is when no particle comes before a
// placeholder or the word begins with a consonant (an "h" is taken as
// aspirated).
QString elided(const QString& pattern, QStringView placeholder, const QString& word);

}  // namespace FrenchText
