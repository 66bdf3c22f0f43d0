#pragma once
// Walking a text character by character (extended grapheme clusters) without
// building a list, for the rules that look at each character's first code
// point. Most titles need no segmenter at all: when no code point can join a
// cluster (no combining mark, joiner, spacing mark, prepended sign, Hangul
// jamo or regional indicator), every code point stands alone but LF after CR.

#include <QString>
#include <QStringView>

#include "rules/core/text.h"

namespace Text {

// True when each code point of text is a cluster of its own, CR LF aside.
bool scalarsAreClusters(const QString& text);

// visit(char32_t) for each code point (surrogate pairs joined; a lone
// surrogate is U+FFFD).
template <class Visit>
void forEachScalar(QStringView text, Visit&& visit) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar unit = text.at(i);
    if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      visit(static_cast<char32_t>(QChar::surrogateToUcs4(unit, text.at(i + 1))));
      ++i;
    } else {
      visit(unit.isSurrogate() ? char32_t(0xFFFD) : char32_t(unit.unicode()));
    }
  }
}

// visit(QStringView cluster, char32_t firstScalar) for each cluster, in order.
template <class Visit>
void forEachGrapheme(const QString& text, Visit&& visit) {
  if (!scalarsAreClusters(text)) {
    for (const QString& cluster : graphemes(text)) {
      char32_t first = 0xFFFD;
      forEachScalar(QStringView(cluster).first(std::min<qsizetype>(cluster.size(), 2)), [&](char32_t c) {
        if (first == 0xFFFD) first = c;
      });
      visit(QStringView(cluster), first);
    }
    return;
  }
  const QStringView view(text);
  qsizetype i = 0;
  while (i < view.size()) {
    qsizetype length = 1;
    char32_t first = view.at(i).unicode();
    if (view.at(i).isHighSurrogate() && i + 1 < view.size() && view.at(i + 1).isLowSurrogate()) {
      first = QChar::surrogateToUcs4(view.at(i), view.at(i + 1));
      length = 2;
    } else if (view.at(i).isSurrogate()) {
      first = 0xFFFD;
    } else if (view.at(i) == QLatin1Char('\r') && i + 1 < view.size() &&
               view.at(i + 1) == QLatin1Char('\n')) {
      length = 2;
    }
    visit(view.sliced(i, length), first);
    i += length;
  }
}

}  // namespace Text
