#pragma once
// Counts the paint events delivered to a widget and to the widgets inside
// it (or to the widget alone): how a test tells that a still screen asks
// for no frame.

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "app/ui/animation_tick.h"

class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* root, bool inside = true) : root_(root), inside_(inside) {
    qApp->installEventFilter(this);
  }

  int paints() const { return paints_; }
  void reset() { paints_ = 0; }

  // The paints while virtual time goes on to `until`, a millisecond at a
  // time (`now` is the tick's clock): at each, the tick's frame if one is
  // due and the paints it asks for.
  int paintsWhileTicking(AnimationTick& tick, qint64& now, qint64 until) {
    reset();
    while (now < until) {
      ++now;
      tick.advance();
      QApplication::processEvents();
    }
    return paints_;
  }

  // Runs the posted events and the paints they ask for, `passes` times
  // over (a screen that asks for a frame from its own paint asks again at
  // every pass), and gives the paints seen meanwhile.
  int paintsOver(int passes) {
    reset();
    for (int i = 0; i < passes; ++i) QApplication::processEvents();
    return paints_;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && root_ && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      if (widget == root_ || (inside_ && root_->isAncestorOf(widget))) ++paints_;
    }
    return false;
  }

 private:
  QPointer<QWidget> root_;
  bool inside_;
  int paints_ = 0;
};
