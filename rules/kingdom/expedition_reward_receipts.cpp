#include "rules/kingdom/expedition_reward_receipts.h"

#include <QSet>

namespace ExpeditionRewardReceipts {

QStringList merged(const QStringList& local, const QStringList& remote, qint64 limit) {
  if (limit < 1) return {};
  QStringList out;
  QSet<QString> seen;
  for (const QStringList* list : {&local, &remote}) {
    for (const QString& id : *list) {
      if (id.isEmpty() || seen.contains(id)) continue;
      seen.insert(id);
      out.append(id);
    }
  }
  if (out.size() > limit) out = out.last(static_cast<qsizetype>(limit));
  return out;
}

QStringList appending(const QString& id, const QStringList& list, qint64 limit) {
  if (list.contains(id)) return list;
  return merged(list, QStringList{id}, limit);
}

}  // namespace ExpeditionRewardReceipts
