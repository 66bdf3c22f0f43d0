#pragma once
// The small counter of the day's world quests over the contract board: a
// cyan "!" while some remain, the count done out of all, and the chest,
// amber once credited.

#include <QPointF>
#include <QSizeF>
#include <QString>

#include "app/ui/color_pair.h"
#include "rules/kingdom/world_quest_board.h"

class QPainter;
class QWidget;

namespace WorldQuestsMiniIndicator {

struct Look {
  bool showsBang = false;  // a cyan "!" before the chip
  QString count;           // "1/3"
  ColorPair countColor;
  QString chestSymbol;
  ColorPair chestColor;
  bool bobs = false;  // a board all done stays still
  bool operator==(const Look&) const = default;
};

Look look(const WorldQuests::DailyBoard& board);

QSizeF size(const Look& look);
// Draws the counter centred on `centre`.
void paint(QPainter& painter, const QWidget* widget, const QPointF& centre, const Look& look);

}  // namespace WorldQuestsMiniIndicator
