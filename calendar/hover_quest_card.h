#pragma once
// The small card shown next to the pointer resting on a quest block: the
// archetype's sprite in a tinted box and the quest's name, its threat, XP
// and start, then its calendar title and its introduction when it has them.
// It only informs: the mouse goes through it.

#include <QColor>
#include <QTimeZone>
#include <QWidget>

#include "rules/quest/quest.h"

class QLabel;

class HoverQuestCard : public QWidget {
  Q_OBJECT

 public:
  // `accent` tints the sprite's box: the quest's calendar colour, else its
  // rarity's.
  HoverQuestCard(const Quest& quest, QColor accent, const QTimeZone& zone, QWidget* parent = nullptr);

  const Quest& quest() const { return quest_; }
  // The card's height at its fixed width.
  int idealHeight() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void restyle();

  Quest quest_;
  QLabel* name_;
  QLabel* threat_;
  QLabel* xp_;
  QLabel* start_;
  QLabel* title_ = nullptr;
  QLabel* intro_ = nullptr;
};
