#pragma once
// Quests already forged, found by what they were forged from. A window holds
// tens of thousands of quests: each is kept once, in the list it came in
// (the lists the store publishes, an agenda page's), and the index says only
// where it stands there.

#include <QHash>
#include <QList>

#include "rules/quest/quest.h"
#include "rules/quest/quest_engine.h"

class KnownQuests {
 public:
  // Adds the quests, the one at each place forged from the signature at the
  // same place; a signature already known keeps its quest.
  void add(const QList<Quest>& quests, const QList<QuestEngine::InputSignature>& signatures);
  // The quest forged from the signature; none when it is unknown.
  const Quest* find(const QuestEngine::InputSignature& signature) const { return find(keyOf(signature)); }
  bool contains(const QuestEngine::InputSignature& signature) const { return contains(keyOf(signature)); }
  qsizetype size() const { return places_.size(); }

  // What the index keeps of a signature: a cryptographic digest of every
  // field, equal for signatures that compare equal. A whole signature (a
  // dozen texts and numbers) per quest held a window's worth of them a
  // second time; two signatures that differ do not meet on 128 bits.
  struct Key {
    quint64 high = 0;
    quint64 low = 0;
    bool operator==(const Key&) const = default;
  };
  static Key keyOf(const QuestEngine::InputSignature& signature);
  // The same by keys already made, for a caller that asks about each
  // signature more than once.
  void add(const QList<Quest>& quests, const QList<Key>& keys);
  const Quest* find(const Key& key) const;
  bool contains(const Key& key) const { return places_.contains(key); }

 private:
  struct Place {
    qsizetype list = -1;  // none yet
    qsizetype index = 0;
  };
  QList<QList<Quest>> lists_;
  QHash<Key, Place> places_;
};

inline size_t qHash(const KnownQuests::Key& key, size_t seed = 0) { return size_t(key.low) ^ seed; }
