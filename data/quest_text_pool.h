#pragma once
// The texts of forged quests kept once each. A window holds tens of
// thousands of quests whose names, intros, answers and monsters come from a
// few hundred table entries and titles, yet each quest is forged with copies
// of its own: passed through a pool, equal texts share one copy, and so do
// equal lists of answers (the occurrences of a series often offer the same).

#include <QList>
#include <QMultiHash>
#include <QSet>
#include <QString>
#include <optional>

#include "rules/quest/quest.h"

class QuestTextPool {
 public:
  // The quest's texts, identifiers included (the occurrences of a series
  // share them), its answers' stat changes and its list of answers: those
  // that equal one the pool holds become that one; the others join the pool.
  void share(Quest& quest);
  // The quest's own texts only, its answers left as they are (shared with
  // other quests already, they would be copied to be changed).
  void shareOwnTexts(Quest& quest);

 private:
  void share(QString& text);
  void share(std::optional<QString>& text);
  void share(StatMap& map);
  void share(QList<ChoiceOption>& choices);

  QSet<QString> texts_;
  QList<StatMap> maps_;  // a handful: one per archetype and dominant stat
  // By the first answer's identifier, which names the event.
  QMultiHash<QString, QList<ChoiceOption>> choiceLists_;
};
