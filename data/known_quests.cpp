#include "data/known_quests.h"

void KnownQuests::add(const QList<Quest>& quests, const QList<QuestEngine::InputSignature>& signatures) {
  Q_ASSERT(quests.size() == signatures.size());
  if (quests.isEmpty()) return;
  const qsizetype list = lists_.size();
  lists_.append(quests);
  places_.reserve(places_.size() + quests.size());
  bool used = false;
  for (qsizetype i = 0; i < signatures.size(); ++i) {
    Place& place = places_[signatures.at(i)];
    if (place.list >= 0) continue;
    place = {list, i};
    used = true;
  }
  if (!used) lists_.removeLast();
}

const Quest* KnownQuests::find(const QuestEngine::InputSignature& signature) const {
  const auto place = places_.constFind(signature);
  if (place == places_.cend()) return nullptr;
  return &lists_.at(place->list).at(place->index);
}
