/*
 * Builds selections and compares, extends or flattens them. While whole_ is set the positions stay
 * empty and the lists are read straight through; otherwise each position counts through first_ and
 * then on into then_.
 */
#include "kingdom/core/kingdom_quest_selection.h"

KingdomQuestSelection::KingdomQuestSelection(QList<Quest> quests) : first_(std::move(quests)) {}

KingdomQuestSelection::KingdomQuestSelection(std::initializer_list<Quest> quests) : first_(quests) {}

KingdomQuestSelection::KingdomQuestSelection(QList<Quest> from, QList<qsizetype> positions)
    : first_(std::move(from)), positions_(std::move(positions)), whole_(false) {}

KingdomQuestSelection::KingdomQuestSelection(QList<Quest> first, QList<Quest> then, QList<qsizetype> positions)
    : first_(std::move(first)), then_(std::move(then)), positions_(std::move(positions)), whole_(false) {}

KingdomQuestSelection::KingdomQuestSelection(const KingdomQuestSelection& of, const QList<qsizetype>& positions)
    : first_(of.first_), then_(of.then_), whole_(false) {
  if (of.whole_) {
    positions_ = positions;
    return;
  }
  // Positions are translated to those of the lists, so selections never chain: {2, 0} of a
  // selection at {4, 7, 9} becomes {9, 4}.
  positions_.reserve(positions.size());
  for (const qsizetype position : positions) positions_.append(of.positions_.at(position));
}

bool KingdomQuestSelection::isSharedWith(const KingdomQuestSelection& other) const {
  return whole_ == other.whole_ && first_.isSharedWith(other.first_) && then_.isSharedWith(other.then_) &&
         (whole_ || positions_.isSharedWith(other.positions_));
}

void KingdomQuestSelection::append(const Quest& quest) {
  // Taken before the quest is added: with lists of 3 and 2 the new one lands at 5. Adding to the
  // last list in use leaves earlier positions valid.
  if (!whole_) positions_.append(first_.size() + then_.size());
  (then_.isEmpty() ? first_ : then_).append(quest);
}

QList<Quest> KingdomQuestSelection::toList() const {
  // Hands back the shared list itself, with no quest copied.
  if (whole_ && then_.isEmpty()) return first_;
  QList<Quest> quests;
  quests.reserve(size());
  for (const Quest& quest : *this) quests.append(quest);
  return quests;
}
