#include "app/ui/later_paint.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace LaterPaint {
namespace {

// A frame, counted from the end of the first one: a timer due sooner could
// run in the same turn as that frame, before the input waiting for it.
constexpr int kFrameMs = 16;
constexpr int kLatestMs = 250;

class Hold : public QObject {
 public:
  Hold(QWidget& widget, QWidget& first, std::function<bool()> ready)
      : QObject(&widget), widget_(&widget), first_(&first), ready_(std::move(ready)) {
    widget.setUpdatesEnabled(false);
    first.installEventFilter(this);
    widget.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && (watched == widget_ || watched == first_) && !latest_) {
      latest_ = true;
      QTimer::singleShot(kLatestMs, this, [this] { release(); });
      // The paints of what `first` holds reach only the application's
      // filter, watched from now until the release (a quarter of a second
      // at most).
      if (ready_) qApp->installEventFilter(this);
    } else if (event->type() == QEvent::Paint && !painted_ && counts(watched)) {
      painted_ = true;
      // Once this frame is done: the frame's own turn ends first.
      QMetaObject::invokeMethod(
          this, [this] { QTimer::singleShot(kFrameMs, this, [this] { release(); }); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  bool counts(QObject* painted) const {
    if (!ready_) return painted == first_;
    return first_ && painted->isWidgetType() &&
           (painted == first_ || first_->isAncestorOf(static_cast<QWidget*>(painted))) && ready_();
  }

  void release() {
    if (released_) return;
    released_ = true;
    if (ready_) qApp->removeEventFilter(this);
    if (first_) first_->removeEventFilter(this);
    widget_->removeEventFilter(this);
    // Painted at once, as updates enabled again ask.
    widget_->setUpdatesEnabled(true);
    deleteLater();
  }

  QWidget* widget_;
  QPointer<QWidget> first_;
  std::function<bool()> ready_;
  bool latest_ = false;
  bool painted_ = false;
  bool released_ = false;
};

}  // namespace

void afterFirstFrameOf(QWidget& widget, QWidget& first) { new Hold(widget, first, {}); }

void afterFirstFrameOf(QWidget& widget, QWidget& first, std::function<bool()> ready) {
  new Hold(widget, first, std::move(ready));
}

}  // namespace LaterPaint
