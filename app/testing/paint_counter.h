#pragma once
// Counts the paint events delivered to a widget and to the widgets inside
// it: how a test tells that a still screen asks for no frame.

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* root) : root_(root) { qApp->installEventFilter(this); }

  int paints() const { return paints_; }
  void reset() { paints_ = 0; }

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
      if (widget == root_ || root_->isAncestorOf(widget)) ++paints_;
    }
    return false;
  }

 private:
  QPointer<QWidget> root_;
  int paints_ = 0;
};
