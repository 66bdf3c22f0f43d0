/*
 * Makes equal values in quests share one implicitly shared Qt copy. Each private overload looks
 * its argument up in a container, then either assigns the held value back or adds the argument for
 * later quests to find.
 */
#include "data/quest_text_pool.h"

void QuestTextPool::share(QString& text) {
  if (text.isEmpty()) return;
  const auto known = texts_.constFind(text);
  if (known == texts_.cend()) {
    texts_.insert(text);
  } else {
    // Equal characters alone would still be two buffers; the assignment makes the text use the
    // pool's.
    text = *known;
  }
}

void QuestTextPool::share(std::optional<QString>& text) {
  if (text) share(*text);
}

void QuestTextPool::share(StatMap& map) {
  for (const StatMap& known : std::as_const(maps_)) {
    if (known == map) {
      map = known;
      return;
    }
  }
  maps_.append(map);
}

void QuestTextPool::share(QList<ChoiceOption>& choices) {
  if (choices.isEmpty()) return;
  const QString& key = choices.first().id;
  const auto [from, to] = choiceLists_.equal_range(key);
  for (auto known = from; known != to; ++known) {
    if (*known == choices) {
      choices = *known;
      return;
    }
  }
  choiceLists_.insert(key, choices);
}

void QuestTextPool::shareOwnTexts(Quest& quest) {
  share(quest.id);
  share(quest.name);
  share(quest.emoji);
  share(quest.intro);
  share(quest.threat.label);
  share(quest.threat.emoji);
  share(quest.biome);
  share(quest.biomeKey);
  share(quest.rawTitle);
  share(quest.archetypeId);
}

void QuestTextPool::share(Quest& quest) {
  shareOwnTexts(quest);
  // This non-const loop detaches the list, so a list shared before it would be copied again.
  for (ChoiceOption& choice : quest.choices) {
    share(choice.id);
    share(choice.label);
    share(choice.consequence);
    share(choice.statDelta);
    if (choice.realQuest) share(choice.realQuest->title);
  }
  // Its texts shared first, an equal list compares quickly.
  share(quest.choices);
}
