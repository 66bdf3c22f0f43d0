#pragma once
// A layer of the kingdom map that does not move, kept as a picture at the
// viewport's device size: a repaint with the same size and the same inputs is
// one copy, and a resize or a change of input draws it anew.

#include <QPixmap>
#include <QSizeF>
#include <QString>
#include <functional>

class QPainter;

class KingdomStillLayer {
 public:
  // Draws the kept picture at the origin, after drawing it through `draw`
  // (into a transparent picture of `size` points) when `size`, the painter's
  // device pixel ratio or `key`, which names the inputs, changed.
  void paint(QPainter& painter, const QSizeF& size, const QString& key,
             const std::function<void(QPainter&)>& draw);
  void reset() { pixmap_ = QPixmap(); }
  // How many times the picture was drawn anew (for tests).
  int draws() const { return draws_; }

 private:
  QPixmap pixmap_;
  QSizeF size_;
  QString key_;
  int draws_ = 0;
};
