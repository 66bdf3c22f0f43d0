#pragma once
// A layer of the kingdom map that does not move, kept as a picture at the
// viewport's device size: a repaint with the same size and the same inputs is
// one copy, and a resize or a change of input draws it anew.
//
// The picture can also be drawn away from the interface thread (`drawn`, a
// function of values only) and handed over (`adopt`); until then the layer
// shows what it kept, if that has the viewport's size.

#include <QImage>
#include <QSizeF>
#include <QString>
#include <functional>

class QPainter;

class KingdomStillLayer {
 public:
  using Draw = std::function<void(QPainter&)>;

  // Draws the kept picture at the origin, after drawing it through `draw`
  // (into a transparent picture of `size` points) when `size`, the painter's
  // device pixel ratio or `key`, which names the inputs, changed. A picture
  // of the same device size is drawn over in place: a fresh one costs the
  // interface thread its pages.
  void paint(QPainter& painter, const QSizeF& size, const QString& key, const Draw& draw);
  // Draws the kept picture as it is; nothing when it has another size.
  void paintKept(QPainter& painter, const QSizeF& size) const;
  // Draws the kept picture stretched over `size`, whatever size it was drawn
  // at (what a resized view shows until its new pictures come); nothing when
  // none is kept.
  void paintStretched(QPainter& painter, const QSizeF& size) const;
  bool isEmpty() const { return picture_.isNull(); }
  // Whether the kept picture shows `key` at `size` and `ratio`.
  bool holds(const QSizeF& size, qreal ratio, const QString& key) const;
  // Whether a picture of `size` at `ratio` is kept, whatever it shows.
  bool fits(const QSizeF& size, qreal ratio) const;
  // Keeps `picture`, drawn for `key` at `size`, in place of the current one.
  void adopt(QImage picture, const QSizeF& size, const QString& key);
  // Keeps `blank`, a transparent picture of `size`, for the next drawing to
  // draw into.
  void keepCanvas(QImage blank, const QSizeF& size);
  void reset() { picture_ = QImage(); }
  // How many times the picture was drawn anew (for tests).
  int draws() const { return draws_; }

  // A transparent picture of `size` points at `ratio`, drawn through `draw`;
  // any thread may call it.
  static QImage drawn(const QSizeF& size, qreal ratio, const Draw& draw);
  // A transparent picture of `size` points at `ratio`.
  static QImage blank(const QSizeF& size, qreal ratio);

 private:
  QImage picture_;
  QSizeF size_;
  QString key_;
  int draws_ = 0;
};
