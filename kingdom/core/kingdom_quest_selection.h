#pragma once
// Some quests of a list, in a given order, read where the list keeps them.
// The snapshot's quests are a selection of the quest store's two lists of the
// window (all-day and timed, read one after the other), in start order, and
// its realm lists are selections of those: each holds the lists (implicitly
// shared, so no record is copied) and the positions of its quests, a number
// per quest rather than a whole record. The lists held are the selection's
// own: a list changed or replaced later (the next window) leaves the
// selection reading the quests it was made of.

#include <QList>
#include <cstddef>
#include <initializer_list>
#include <iterator>

#include "rules/quest/quest.h"

class KingdomQuestSelection {
 public:
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Quest;
    using difference_type = std::ptrdiff_t;
    using pointer = const Quest*;
    using reference = const Quest&;

    const_iterator() = default;
    const_iterator(const KingdomQuestSelection* selection, qsizetype index) : selection_(selection), index_(index) {}
    reference operator*() const { return selection_->at(index_); }
    pointer operator->() const { return &selection_->at(index_); }
    reference operator[](difference_type n) const { return selection_->at(index_ + n); }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++index_;
      return before;
    }
    const_iterator& operator--() {
      --index_;
      return *this;
    }
    const_iterator operator--(int) {
      const_iterator before = *this;
      --index_;
      return before;
    }
    const_iterator& operator+=(difference_type n) {
      index_ += n;
      return *this;
    }
    const_iterator& operator-=(difference_type n) {
      index_ -= n;
      return *this;
    }
    friend const_iterator operator+(const_iterator at, difference_type n) { return at += n; }
    friend const_iterator operator+(difference_type n, const_iterator at) { return at += n; }
    friend const_iterator operator-(const_iterator at, difference_type n) { return at -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) { return a.index_ - b.index_; }
    bool operator==(const const_iterator& other) const { return index_ == other.index_; }
    auto operator<=>(const const_iterator& other) const { return index_ <=> other.index_; }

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
  // The quests at these positions of the two lists read one after the
  // other (the first of `then` at position first.size()).
  KingdomQuestSelection(QList<Quest> first, QList<Quest> then, QList<qsizetype> positions);
  // The quests at these positions of another selection, in the order of the
  // positions: read where that one reads them.
  KingdomQuestSelection(const KingdomQuestSelection& of, const QList<qsizetype>& positions);

  qsizetype size() const { return whole_ ? first_.size() + then_.size() : positions_.size(); }
  bool isEmpty() const { return size() == 0; }
  const Quest& at(qsizetype i) const {
    const qsizetype position = whole_ ? i : positions_.at(i);
    return position < first_.size() ? first_.at(position) : then_.at(position - first_.size());
  }
  const Quest& first() const { return at(0); }
  const Quest& last() const { return at(size() - 1); }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }
  // Both read the same quests of the same lists: equal without a look at
  // the quests.
  bool isSharedWith(const KingdomQuestSelection& other) const;

  // A quest put at the end, for a selection assembled by hand: the list
  // held is copied first when it is shared.
  void append(const Quest& quest);
  QList<Quest> toList() const;

 private:
  QList<Quest> first_;
  QList<Quest> then_;
  QList<qsizetype> positions_;  // unused while whole_
  bool whole_ = true;           // every quest of the lists, in their order
};
