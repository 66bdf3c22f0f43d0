#pragma once
// The contents of the chips' popovers: the threat scale (240 wide), the XP
// calculation (250) and the companions (250), each padded 13 on the card.

#include <QWidget>

#include "calendar/card/quest_card_model.h"

namespace CardPopovers {

QWidget* threat(const QList<ThreatRow>& rows);
QWidget* xp(const XPExplanation& explanation);
QWidget* companions(const CompanionsPopover& popover);

// One line of a popover: the label in a column 38 wide, then the value
// (wrapping), bold and in the accent when strong.
QWidget* popLine(const PopLine& line, QWidget* parent);

}  // namespace CardPopovers
