/*
 * Applies French spacing and elision to texts put together from pieces. withNoBreakSpaces() works
 * on finished text, while elided() works on a pattern whose placeholder is still to be filled, so
 * it must run before the word is inserted.
 */
#include "rules/core/french_text.h"

#include <QStringList>

#include "rules/core/text.h"

namespace FrenchText {
namespace {

constexpr QChar kNoBreakSpace(0x00A0);

bool beginsWithVowel(const QString& word) {
  if (word.isEmpty()) return false;
  // Folding turns "É" into "e", so one list serves accented and capital letters. The ligatures
  // have no canonical decomposition and are listed themselves.
  const QString first = Text::fold(Text::prefixGraphemes(word, 1));
  return !first.isEmpty() && QStringView(u"aeiouœæ").contains(first.front());
}

bool beginsWithElidedDe(const QString& word) {
  // Something must follow the apostrophe: a bare "d'" doesn't count.
  return word.size() > 2 && (word.startsWith(u"d'") || word.startsWith(u"d\u2019"));
}

}  // namespace

QString withNoBreakSpaces(const QString& text) {
  // out stays null until the first change, so a text with nothing to change is returned as it
  // came. Each change swaps one unit for one, which keeps the indices of both strings equal.
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u' ') continue;
    const bool before = i + 1 < text.size() && QStringView(u":;!?»").contains(text[i + 1]);
    const bool after = i > 0 && text[i - 1] == u'«';
    if (!before && !after) continue;
    if (out.isNull()) out = text;
    out[i] = kNoBreakSpace;
  }
  return out.isNull() ? text : out;
}

QString quantity(qint64 count, QStringView unit) {
  QString out = QString::number(count);
  out += kNoBreakSpace;
  out += unit;
  return out;
}

QString elided(const QString& pattern, QStringView placeholder, const QString& word) {
  static const QStringList particles{QStringLiteral("de"), QStringLiteral("que"), QStringLiteral("le"),
                                     QStringLiteral("la"), QStringLiteral("jusque"), QStringLiteral("lorsque"),
                                     QStringLiteral("puisque")};
  // The first placeholder with a particle before it, and that particle.
  qsizetype at = -1, start = 0;
  QString particle;
  for (qsizetype from = 0; (at = pattern.indexOf(placeholder, from)) >= 0; from = at + placeholder.size()) {
    // A particle needs at least one letter and a space before the placeholder.
    if (at < 2 || pattern[at - 1] != u' ') continue;
    start = at - 1;
    while (start > 0 && pattern[start - 1].isLetter()) --start;
    particle = pattern.sliced(start, at - 1 - start);
    if (particles.contains(particle, Qt::CaseInsensitive)) break;
  }
  if (at < 0) return pattern;
  QString out = pattern;
  // For "La Leçon de {x}", start is 9 and at is 12, so "de " goes and the space before it stays.
  if (particle.compare(u"de", Qt::CaseInsensitive) == 0 && beginsWithElidedDe(word))
    return out.remove(start, at - start);
  if (!beginsWithVowel(word)) return out;
  // "de " becomes "d'", keeping the particle's capital.
  return out.replace(at - 2, 2, QStringLiteral("'"));
}

}  // namespace FrenchText
