#pragma once
// A window's events by occurrence key ("<event id>|<start, Unix seconds>").
// The events stay in the lists they were read in, and the table keeps only
// where each one is, in a hash of its own whose buckets hold no key: an
// event's key is worked out from its id and start when it is looked for.
// A window of a hundred thousand events is then never held twice while its
// table is made (a hash of the events themselves takes room for most of
// them at its first inserts, beside the lists it is filled from), and its
// keys, as long as a fifth of its events, are not kept beside it. A key
// that is not the one its event gives is kept as it was put.
//
// Copies share the lists and the buckets, as Qt's containers do: a change
// copies only what it touches. Reading a table from several threads at
// once is safe.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "rules/core/instant.h"
#include "rules/quest/day_event.h"

class EventTable {
  struct Bucket {
    std::uint32_t hash = 0;
    std::int32_t ordinal = kEmpty;  // the event's place over the parts, one after the other
  };
  static constexpr std::int32_t kEmpty = -1;
  static constexpr std::int32_t kRemoved = -2;

 public:
  // The key an occurrence is known by.
  static QString keyOf(const QString& eventID, Instant start);

  class const_iterator {
   public:
    const_iterator() = default;
    QString key() const { return table_->keyAt(table_->buckets_.at(at_).ordinal); }
    const DayEvent& value() const { return table_->at(table_->buckets_.at(at_).ordinal); }
    const DayEvent& operator*() const { return value(); }
    const DayEvent* operator->() const { return &value(); }
    const_iterator& operator++() {
      at_ = table_->liveFrom(at_ + 1);
      return *this;
    }
    bool operator==(const const_iterator& other) const { return at_ == other.at_; }
    bool operator!=(const const_iterator& other) const { return at_ != other.at_; }

   private:
    friend class EventTable;
    const_iterator(const EventTable* table, qsizetype at) : table_(table), at_(at) {}
    const EventTable* table_ = nullptr;
    qsizetype at_ = 0;  // a bucket
  };
  using iterator = const_iterator;

  EventTable() = default;
  // The events of `parts`, one list after the other, each under the key its
  // id and start give. Of two under one key the later is the one found; the
  // earlier stays stored, reached through parts().
  explicit EventTable(QList<QList<DayEvent>> parts);
  // The same, each under its own key: `keys[i]` names the i-th event.
  EventTable(QList<QList<DayEvent>> parts, const QList<QString>& keys);
  EventTable(std::initializer_list<std::pair<QString, DayEvent>> entries) {
    for (const auto& [key, event] : entries) insert(key, event);
  }

  qsizetype size() const { return live_; }
  bool isEmpty() const { return live_ == 0; }
  bool contains(const QString& key) const { return bucketOf(key) >= 0; }
  // The event under `key`, or none.
  const DayEvent* find(const QString& key) const;
  // A copy of the event under `key`, or an empty event.
  DayEvent value(const QString& key) const;
  const_iterator constFind(const QString& key) const;

  // Puts `event` under `key`, in place of the one there.
  void insert(const QString& key, DayEvent event);
  // Takes the event under `key` away; false when there was none.
  bool remove(const QString& key);
  void reserve(qsizetype size);
  void clear() { *this = {}; }

  bool isSharedWith(const EventTable& other) const {
    return buckets_.isSharedWith(other.buckets_) && parts_.isSharedWith(other.parts_);
  }

  // The lists the events are stored in, those no key finds any more
  // included: pointers into them hold while the table is not changed.
  const QList<QList<DayEvent>>& parts() const { return parts_; }

  const_iterator begin() const { return {this, liveFrom(0)}; }
  const_iterator end() const { return {this, buckets_.size()}; }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }

 private:
  const DayEvent& at(std::int32_t ordinal) const;
  DayEvent& atForChange(std::int32_t ordinal);
  QString keyAt(std::int32_t ordinal) const;
  bool keyIs(QStringView key, std::int32_t ordinal) const;
  // The bucket holding `key`, or -1.
  qsizetype bucketOf(QStringView key) const { return bucketOf(key, hashOf(key)); }
  qsizetype bucketOf(QStringView key, std::uint32_t hash) const;
  static std::uint32_t hashOf(QStringView key);
  qsizetype liveFrom(qsizetype bucket) const;
  // Puts `ordinal` under `hash`, replacing what `key` named before.
  void place(QStringView key, std::uint32_t hash, std::int32_t ordinal);
  void grow(qsizetype live);
  // Stores the live events again in one list once most of what is stored
  // was taken away: a table changed one event at a time keeps no more
  // than about twice its events.
  void compactIfSparse();

  QList<QList<DayEvent>> parts_;
  QList<Bucket> buckets_;             // a power of two of them, at most half in use
  QHash<std::int32_t, QString> odd_;  // the keys not worked out from their event, by ordinal
  qsizetype live_ = 0;
  qsizetype used_ = 0;         // buckets live or removed
  qsizetype stored_ = 0;       // events over the parts
  bool lastPartOpen_ = false;  // the last part is where events put one at a time go
};
