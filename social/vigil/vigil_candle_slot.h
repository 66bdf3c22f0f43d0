#pragma once
// One member's place around the fire, top to bottom: the name (the user's
// own, "Toi", bold in the primary colour), the candle's flame, the
// character (greyed and half clear once the candle is out) and the pledge
// badge. A flickering flame swings between 0.55 and 1.0 of its opacity at
// most seven frames a second when motion is allowed. The cry bubble is drawn
// apart, after every place, so that it lies over its neighbours.

#include <QFont>
#include <QImage>
#include <QRectF>
#include <optional>

#include "social/vigil/vigil_sheet_model.h"

class QPainter;
class QWidget;

namespace VigilCandleSlot {

inline constexpr qreal kSpacing = 5;
inline constexpr qreal kFlameWidth = 18;
inline constexpr qreal kFlameHeight = 27;
inline constexpr qreal kCharacter = 40;
inline constexpr qreal kSprite = 30;
inline constexpr qreal kBubbleRise = 22;
inline constexpr int kFlickersPerSecond = 7;

// The flicker's frame at a time of the animation tick's clock, and the
// opacity it holds for that frame: 0.55 + 0.45 (0.5 + 0.5 sin(7t)).
qint64 flickerFrame(qint64 nowMs);
qreal flickerOpacity(qint64 nowMs);

qreal height(const VigilSheetModel::Place& place);
// Where the flame stands in a place whose top-left column is `slot`.
QRectF flameRect(const QRectF& slot);
void paint(QPainter& painter, const QRectF& slot, const VigilSheetModel::Place& place, bool animated,
           qint64 nowMs, const QWidget* widget);
// The cry over the flame, sized to its text; nothing without one.
void paintBubble(QPainter& painter, const QRectF& slot, const VigilSheetModel::Place& place,
                 const QWidget* widget);

// A cry's capsule: the emoji and the text on one line at their own width.
struct BubbleStyle {
  QFont emoji;
  QFont text;
  qreal padX = 6;
  qreal padY = 3;
  qreal strokeAlpha = 0.5;  // of the ember outline
};
QSizeF bubbleSize(const VigilSheetModel::Bubble& bubble, const BubbleStyle& style);
// The capsule centred across `topCentre`, its top there; where it went.
QRectF paintBubbleAt(QPainter& painter, const QPointF& topCentre, const VigilSheetModel::Bubble& bubble,
                     const BubbleStyle& style, const QWidget* widget);
// One line of emoji and text, as the title text lays it out, drawn from a
// picture made once for its text, face, colour and pixel density (a bounded
// few are kept): laying an emoji out decodes its colour glyph each time, too
// slow for candles redrawn twice a second. The width it takes.
qreal drawLine(QPainter& painter, const QPointF& topLeft, const QString& text, const QFont& font,
               const QColor& color);
qreal lineWidth(const QString& text, const QFont& font);

// A character whose candle went out: its sprite greyed to 0.2, once per name.
std::optional<QImage> dimmedSprite(const std::optional<QString>& name);

}  // namespace VigilCandleSlot
