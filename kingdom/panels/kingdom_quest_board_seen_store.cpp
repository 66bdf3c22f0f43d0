#include "kingdom/panels/kingdom_quest_board_seen_store.h"

#include <algorithm>

#include "rules/core/text.h"

namespace {

QString key() { return QString::fromLatin1(KingdomQuestBoardSeenStore::kKey); }

}  // namespace

KingdomQuestBoardSeenStore::KingdomQuestBoardSeenStore(Preferences& preferences, QObject* parent)
    : QObject(parent), preferences_(preferences) {
  const QStringList stored = preferences.stringListValue(key()).value_or(QStringList());
  seen_ = QSet<QString>(stored.cbegin(), stored.cend());
}

void KingdomQuestBoardSeenStore::markSeen(const QStringList& offerIDs) {
  const qsizetype before = seen_.size();
  for (const QString& id : offerIDs) seen_.insert(id);
  if (seen_.size() == before) return;
  QStringList sorted(seen_.cbegin(), seen_.cend());
  std::sort(sorted.begin(), sorted.end(), Text::scalarLess);
  preferences_.set(key(), sorted);
  emit seenChanged();
}
