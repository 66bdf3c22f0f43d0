#include "kingdom/core/kingdom_quest_selection.h"

KingdomQuestSelection::KingdomQuestSelection(QList<Quest> quests) : from_(std::move(quests)) {}

KingdomQuestSelection::KingdomQuestSelection(std::initializer_list<Quest> quests) : from_(quests) {}

KingdomQuestSelection::KingdomQuestSelection(QList<Quest> from, QList<qsizetype> positions)
    : from_(std::move(from)), positions_(std::move(positions)), whole_(false) {}

void KingdomQuestSelection::append(const Quest& quest) {
  if (!whole_) positions_.append(from_.size());
  from_.append(quest);
}

QList<Quest> KingdomQuestSelection::toList() const {
  if (whole_) return from_;
  QList<Quest> quests;
  quests.reserve(positions_.size());
  for (const qsizetype position : positions_) quests.append(from_.at(position));
  return quests;
}
