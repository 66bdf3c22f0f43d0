#pragma once
// A drop-down drawn in the window's overlay layer right under a widget (a
// field's frame): it is a child of the window, never a window of its own, so
// the field keeps the keyboard, and it follows the widget when the window
// moves things around. Sheets and popovers of the overlay host still cover it.
// Given a tick, it comes down from under the widget as it fades in, and goes
// back up as it fades out, on its spring (at once without a tick, or when the
// desktop asks for no motion).

#include <QPointer>
#include <QWidget>

#include "app/ui/spring_easing.h"

class AnimationTick;
class SlideInBox;

class DropDownLayer : public QWidget {
  Q_OBJECT

 public:
  static constexpr int gap = 6;

  // `content` is laid out inside, at its size hint.
  DropDownLayer(QWidget* anchor, QWidget* content, const Spring& spring = {});

  // It comes and goes on `tick` (none: at once); it must outlive the layer.
  void setAnimationTick(AnimationTick* tick);
  void setOpen(bool open);
  // Where it is going: shown, or gone (it may still be on its way out).
  bool isOpen() const { return open_; }
  // How far it has come down: 0 gone, 1 whole.
  qreal presence() const;
  // Takes the content's new size and the anchor's place again.
  void reposition();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void follow();

  QPointer<QWidget> anchor_;
  SlideInBox* box_;
  bool open_ = false;
};
