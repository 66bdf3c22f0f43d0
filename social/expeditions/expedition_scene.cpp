/*
 * Keeps one scaled pixmap between paints, so a repaint at an unchanged size only draws it again;
 * the shade is a separate step for the caller to add on top.
 */
#include "social/expeditions/expedition_scene.h"

#include <QLinearGradient>
#include <QPainter>

void ExpeditionScene::paintBackdrop(QPainter& painter, const QRect& rect) {
  painter.fillRect(rect, Qt::black);
  if (!backdrop_ || rect.isEmpty()) return;
  // Comparing sizes is enough, as the backdrop is set only by the constructor.
  if (scaled_.size() != rect.size()) {
    // A 4×4 picture in a 120×60 rectangle grows to 120×120; the middle 60 rows are kept and 30 are
    // cut off at each end.
    const QSize filled = backdrop_->size().scaled(rect.size(), Qt::KeepAspectRatioByExpanding);
    const QImage big = backdrop_->scaled(filled, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QPoint offset((filled.width() - rect.width()) / 2, (filled.height() - rect.height()) / 2);
    scaled_ = QPixmap::fromImage(big.copy(QRect(offset, rect.size())));
  }
  painter.drawPixmap(rect.topLeft(), scaled_);
}

void ExpeditionScene::paintShade(QPainter& painter, const QRect& rect, double top, double bottom) {
  QLinearGradient shade(rect.topLeft(), rect.bottomLeft());
  shade.setColorAt(0, QColor::fromRgbF(0, 0, 0, float(top)));
  shade.setColorAt(1, QColor::fromRgbF(0, 0, 0, float(bottom)));
  painter.fillRect(rect, shade);
}
