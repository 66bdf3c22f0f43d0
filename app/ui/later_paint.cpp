#include "app/ui/later_paint.h"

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
  Hold(QWidget& widget, QWidget& first) : QObject(&widget), widget_(&widget), first_(&first) {
    widget.setUpdatesEnabled(false);
    first.installEventFilter(this);
    widget.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && !latest_) {
      latest_ = true;
      QTimer::singleShot(kLatestMs, this, [this] { release(); });
    } else if (watched == first_ && event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      // Once this frame is done: the frame's own turn ends first.
      QMetaObject::invokeMethod(
          this, [this] { QTimer::singleShot(kFrameMs, this, [this] { release(); }); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void release() {
    if (released_) return;
    released_ = true;
    if (first_) first_->removeEventFilter(this);
    widget_->removeEventFilter(this);
    // Painted at once, as updates enabled again ask.
    widget_->setUpdatesEnabled(true);
    deleteLater();
  }

  QWidget* widget_;
  QPointer<QWidget> first_;
  bool latest_ = false;
  bool painted_ = false;
  bool released_ = false;
};

}  // namespace

void afterFirstFrameOf(QWidget& widget, QWidget& first) { new Hold(widget, first); }

}  // namespace LaterPaint
