#include "rules/kingdom/reward_receipts.h"

#include <QSet>
#include <algorithm>

#include "rules/core/text.h"

namespace WorldQuests {

QString receiptSortKey(const QString& id) {
  const qsizetype colon = id.indexOf(QLatin1Char(':'));
  return colon < 0 ? id : id.mid(colon + 1);
}

QStringList mergeReceipts(const QStringList& local, const QStringList& remote, qint64 limit) {
  if (limit < 1) return {};
  QSet<QString> unique;
  for (const QStringList* list : {&local, &remote}) {
    for (const QString& id : *list) {
      if (!id.isEmpty()) unique.insert(Text::nfc(id));
    }
  }
  QStringList merged(unique.cbegin(), unique.cend());
  std::stable_sort(merged.begin(), merged.end(), [](const QString& a, const QString& b) {
    const int byKey = Text::compareScalars(receiptSortKey(a), receiptSortKey(b));
    return byKey != 0 ? byKey < 0 : Text::scalarLess(a, b);
  });
  if (merged.size() > limit) merged = merged.last(static_cast<qsizetype>(limit));
  return merged;
}

}  // namespace WorldQuests
