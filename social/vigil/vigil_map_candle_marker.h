#pragma once
// One member of the vigil on the arena map, centred in the frame the arena
// gives it, top to bottom: the name (the user's own, "Toi", bold in the
// primary colour), the character at 64 points (greyed and half clear once
// the candle is out) with the cry it just shouted floating above it at its
// own width, and the pledges kept ("⚔️ 2/3", amber once all are kept). It
// only draws what it is given: the arena brings the cry and takes it away.

#include <QRectF>
#include <optional>

#include "app/ui/color_pair.h"
#include "rules/quest/rpg_mode.h"
#include "services/vigil/vigil_room.h"
#include "social/vigil/vigil_sheet_model.h"

class QPainter;
class QWidget;

namespace VigilMapCandleMarker {

inline constexpr qreal kSpacing = 3;
inline constexpr qreal kSprite = 64;
inline constexpr qreal kBubbleRise = 30;

// The member's look: its place of the vigil's sheet, with the cry.
VigilSheetModel::Place place(const VigilRoom::Candle& member, std::optional<VigilSheetModel::Bubble> toast,
                             RPGMode mode);
QFont nameFont(const VigilSheetModel::Place& place);
ColorPair nameColor(const VigilSheetModel::Place& place);
ColorPair badgeColor(const VigilSheetModel::Place& place);
// The character's square inside `frame`.
QRectF spriteRect(const QRectF& frame, const VigilSheetModel::Place& place);

void paint(QPainter& painter, const QRectF& frame, const VigilSheetModel::Place& place,
           const QWidget* widget);

}  // namespace VigilMapCandleMarker
