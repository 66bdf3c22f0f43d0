#pragma once
// The drawing pieces the household task map's cards share: a colour at an
// opacity, a soft shadow under a rounded shape, a symbol button with no
// chrome, and the zones' colours.

#include <QAbstractButton>
#include <QColor>
#include <QPainterPath>
#include <optional>

#include "app/ui/color_pair.h"
#include "rules/kingdom/kingdom_task_zone.h"

class QPainter;
class QScrollArea;

namespace KingdomTaskPaint {

QColor withOpacity(QColor color, qreal opacity);
// Rings of the colour around `shape`, moved by `drop`, fading over `radius`.
void softShadow(QPainter& painter, const QRectF& shape, qreal cornerRadius, const QColor& color, qreal opacity,
                int radius, QPointF drop);
QPainterPath roundedRect(const QRectF& rect, qreal radius);
QPainterPath capsule(const QRectF& rect);

// A borderless scroll area that lets the card under it show through, with
// no sideways scrolling.
QScrollArea* transparentScrollArea(QWidget* parent);

// Hides a widget now and deletes it once control is back in the event
// loop: it may be the very widget whose click led here.
void dropLater(QWidget* widget);

// The zone's colour in each appearance.
ColorPair zoneTint(KingdomTaskZone zone);

}  // namespace KingdomTaskPaint

// A symbol that is a button: no chrome, an optional rounded fill behind it;
// its text is its accessible name and its tooltip.
class KingdomTaskSymbolButton : public QAbstractButton {
  Q_OBJECT

 public:
  struct Look {
    QString symbol;
    ColorPair tint;
    qreal symbolSize = 12;
    QSize size{18, 18};
    std::optional<ColorPair> fill;  // behind the symbol
    qreal fillOpacity = 0.12;
    qreal cornerRadius = 7;
  };

  KingdomTaskSymbolButton(Look look, const QString& text, QWidget* parent);
  QSize sizeHint() const override { return look_.size; }
  const Look& look() const { return look_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Look look_;
};
