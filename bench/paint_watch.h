#pragma once
// Ends a probe's wait at the first paint of a view (or of a widget in it)
// once a condition holds.

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>

class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget* view) : view_(view) { qApp->installEventFilter(this); }

  // Runs the events until that paint; false after 30 s without it.
  bool waitFor(const std::function<bool()>& ready) {
    ready_ = ready;
    QEventLoop loop;
    loop_ = &loop;
    QTimer::singleShot(30'000, &loop, [&loop] { loop.exit(1); });
    const int code = loop.exec();
    loop_ = nullptr;
    return code == 0;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && loop_ && watched->isWidgetType()) {
      const auto* widget = static_cast<QWidget*>(watched);
      if ((widget == view_ || view_->isAncestorOf(widget)) && ready_()) {
        // Once this paint is done.
        QEventLoop* loop = loop_;
        loop_ = nullptr;
        QTimer::singleShot(0, loop, [loop] { loop->exit(0); });
      }
    }
    return false;
  }

 private:
  QWidget* view_;
  std::function<bool()> ready_;
  QEventLoop* loop_ = nullptr;
};
