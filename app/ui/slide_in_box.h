#pragma once
// A piece that comes in from its top edge as it fades in, and leaves the
// same way: its room opens (or closes) with it, and its content slides down
// from above that room, cut off at its top, on a spring and on the shared
// tick. Without a tick, or when the desktop asks for no motion, it comes
// and goes at once. Hidden once gone.

#include <QWidget>

#include "app/ui/spring_easing.h"

class AnimationTick;
class EasedValue;

class SlideInBox : public QWidget {
  Q_OBJECT

 public:
  // Takes `content` (made its child), gone until shown.
  SlideInBox(QWidget* content, const Spring& spring, QWidget* parent = nullptr);

  // The moves follow `tick` from now on (none: at once); it must outlive
  // the box.
  void setAnimationTick(AnimationTick* tick);
  // Comes in or leaves; `animated` false lands there at once.
  void setShown(bool shown, bool animated = true);
  // Where it is going.
  bool isShown() const { return shown_; }
  // How far it has come: 0 gone, 1 in place.
  qreal presence() const;
  bool moving() const;
  QWidget* content() const { return content_; }

  // The content's own size, as high as the box has opened.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  // Its room changed: a frame of the move, or the content's own size.
  void moved();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void follow();

  QWidget* content_;
  EasedValue* presence_;
  bool shown_ = false;
  QSize placedFor_;  // the content's size when last placed
};
