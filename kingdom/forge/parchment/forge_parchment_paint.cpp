/*
 * Mixes theme colours with an opacity, fills rounded cards and draws a turning ring. Colours and
 * cards keep nothing between calls. The ring holds an angle that its own timer moves on while it
 * is shown, and it asks for its colour again at each repaint.
 */
#include "kingdom/forge/parchment/forge_parchment_paint.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QWidget>

#include "app/ui/theme.h"

namespace ForgeParchmentPaint {

QColor faded(ColorPair pair, const QWidget* widget, qreal opacity) {
  // The opacity multiplies the alpha the theme colour already has: 0.5 taken at 0.4 gives 0.2.
  QColor color = Theme::color(pair, widget);
  color.setAlphaF(float(color.alphaF() * opacity));
  return color;
}

void card(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill, const QColor& stroke) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // The pen runs centred on its path, so a stroked card is drawn in by half a point to keep the
  // whole line inside `rect`.
  const QRectF edge = stroke.isValid() && stroke.alpha() > 0 ? rect.adjusted(0.5, 0.5, -0.5, -0.5) : rect;
  shape.addRoundedRect(edge, radius, radius);
  painter.fillPath(shape, fill);
  if (stroke.isValid() && stroke.alpha() > 0) {
    painter.setPen(QPen(stroke, 1));
    painter.drawPath(shape);
  }
  painter.restore();
}

namespace {

class BusyMark : public QWidget {
 public:
  BusyMark(QWidget* parent, int size) : QWidget(parent) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    turn_.setInterval(40);
    connect(&turn_, &QTimer::timeout, this, [this] {
      angle_ = (angle_ + 12) % 360;
      update();
    });
  }

 protected:
  void showEvent(QShowEvent*) override { turn_.start(); }
  void hideEvent(QHideEvent*) override { turn_.stop(); }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal pen = std::max(1.5, width() / 8.0);
    painter.setPen(QPen(faded(Theme::textDim, this, 1), pen, Qt::SolidLine, Qt::RoundCap));
    const QRectF ring = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
    // Qt counts arcs in sixteenths of a degree, counter-clockwise; the minus sign turns the
    // three-quarter ring clockwise, 30 ticks of 40 ms (1.2 s) to a full turn.
    painter.drawArc(ring, -angle_ * 16, 270 * 16);
  }

 private:
  QTimer turn_;
  int angle_ = 0;
};

}  // namespace

QWidget* busyMark(QWidget* parent, int size) { return new BusyMark(parent, size); }

}  // namespace ForgeParchmentPaint
