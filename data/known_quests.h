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
  const Quest* find(const QuestEngine::InputSignature& signature) const;
  bool contains(const QuestEngine::InputSignature& signature) const { return places_.contains(signature); }
  qsizetype size() const { return places_.size(); }

 private:
  struct Place {
    qsizetype list = -1;  // none yet
    qsizetype index = 0;
  };
  QList<QList<Quest>> lists_;
  QHash<QuestEngine::InputSignature, Place> places_;
};
