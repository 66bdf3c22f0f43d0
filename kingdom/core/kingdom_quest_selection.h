#pragma once
// Some quests of a list, in a given order, read where the list keeps them.
// The snapshot's realm lists are selections of the window's sorted quests:
// each holds the list (implicitly shared, so no record is copied) and the
// positions of its quests, a number per quest rather than a whole record.
// The list held is the selection's own: a list changed or replaced later
// (the next window) leaves the selection reading the quests it was made of.

#include <QList>
#include <cstddef>
#include <initializer_list>
#include <iterator>

#include "rules/quest/quest.h"

class KingdomQuestSelection {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Quest;
    using difference_type = std::ptrdiff_t;
    using pointer = const Quest*;
    using reference = const Quest&;

    const_iterator() = default;
    const_iterator(const KingdomQuestSelection* selection, qsizetype index) : selection_(selection), index_(index) {}
    reference operator*() const { return selection_->at(index_); }
    pointer operator->() const { return &selection_->at(index_); }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++index_;
      return before;
    }
    bool operator==(const const_iterator& other) const { return index_ == other.index_; }

   private:
    const KingdomQuestSelection* selection_ = nullptr;
    qsizetype index_ = 0;
  };

  KingdomQuestSelection() = default;
  // Every quest of the list, in its order.
  KingdomQuestSelection(QList<Quest> quests);  // NOLINT(google-explicit-constructor): a list is a selection of all
  KingdomQuestSelection(std::initializer_list<Quest> quests);
  // The quests at these positions of `from`, in the order of the positions.
  KingdomQuestSelection(QList<Quest> from, QList<qsizetype> positions);

  qsizetype size() const { return whole_ ? from_.size() : positions_.size(); }
  bool isEmpty() const { return size() == 0; }
  const Quest& at(qsizetype i) const { return from_.at(whole_ ? i : positions_.at(i)); }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }

  // A quest put at the end, for a selection assembled by hand: the list
  // held is copied first when it is shared.
  void append(const Quest& quest);
  QList<Quest> toList() const;

 private:
  QList<Quest> from_;
  QList<qsizetype> positions_;  // unused while whole_
  bool whole_ = true;           // every quest of from_, in its order
};
