#pragma once
// The small card shown next to the pointer resting on a quest block: the
// archetype's sprite in a tinted box and the quest's name, its threat, XP
// and start, then its calendar title and its introduction when it has them.
// It only informs: the mouse goes through it. Long texts stop at three lines
// (the introduction at four), ending in "…".

#include <QColor>
#include <QTimeZone>
#include <QWidget>
#include <optional>

#include "rules/quest/day_event.h"
#include "rules/quest/quest.h"

class ThemedText;

class HoverQuestCard : public QWidget {
  Q_OBJECT

 public:
  // `accent` tints the sprite's box: the quest's calendar colour, else its
  // rarity's. `event`: the quest's calendar event, when the store holds it.
  HoverQuestCard(const Quest& quest, QColor accent, const QTimeZone& zone,
                 const std::optional<DayEvent>& event = std::nullopt, QWidget* parent = nullptr);

  const Quest& quest() const { return quest_; }
  // The card's height at its fixed width.
  int idealHeight() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Quest quest_;
};
