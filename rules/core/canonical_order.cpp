/*
 * Compares and sorts texts by their NFC forms while handing back the originals.
 */
#include "rules/core/canonical_order.h"

#include <QList>
#include <algorithm>
#include <utility>

#include "rules/core/text.h"

namespace Text {

int compareCanonically(const QString& a, const QString& b) {
  // Skips normalising for identical texts; different spellings, such as a composed and a
  // decomposed "é", can still compare as 0 below.
  if (a == b) return 0;
  return compareScalars(nfc(a), nfc(b));
}

QStringList sortedCanonically(const QStringList& texts) {
  QList<std::pair<QString, qsizetype>> keyed;
  keyed.reserve(texts.size());
  // The index leads back to the text as given, not its normalised key.
  for (qsizetype i = 0; i < texts.size(); ++i) keyed.append({nfc(texts[i]), i});
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return scalarLess(a.first, b.first); });
  QStringList sorted;
  sorted.reserve(texts.size());
  for (const auto& entry : keyed) sorted.append(texts[entry.second]);
  return sorted;
}

}  // namespace Text
