#pragma once
// Answers the question the quest card shows over a window, as a click on
// one of its buttons would.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QWidget>

#include "app/ui/overlay_host.h"
#include "calendar/card/quest_card_question.h"

// Clicks the button labelled so of the question the overlays show now.
inline void answerShownQuestion(const QWidget& window, const OverlayHost& overlays, const QString& label) {
  QuestCardQuestion* shown = nullptr;
  for (QuestCardQuestion* q : window.findChildren<QuestCardQuestion*>())
    if (overlays.isShowing(q)) shown = q;
  ASSERT_TRUE(shown);
  for (QPushButton* b : shown->findChildren<QPushButton*>())
    if (b->text() == label) {
      b->click();
      return;
    }
  FAIL() << "no answer " << label.toStdString();
}
