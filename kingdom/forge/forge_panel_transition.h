#pragma once
// How a panel of the forge comes and goes: it fades in while it grows from a
// smaller scale or slides in from the canvas's left edge, on a spring of the
// shared tick. A panel that goes is hidden at once (it takes no more presses
// and says nothing stale) and a picture of it fades out, drawn by the canvas.
// Without motion both are immediate.

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>

#include "app/ui/spring_easing.h"

class AnimationTick;
class EasedValue;
class QPainter;
class QWidget;
class ScaleEffect;

class ForgePanelTransition : public QObject {
  Q_OBJECT

 public:
  struct Look {
    double fromScale = 1;
    bool fromLeadingEdge = false;  // slides in from the canvas's left edge
    Spring enter;
    Spring leave;
  };

  // `panel` is a child of `canvas`; both outlive the transition.
  ForgePanelTransition(QWidget* panel, QWidget* canvas, AnimationTick& tick, Look look);

  // Where the panel stands when shown.
  void setFrame(const QRect& frame);
  void setShown(bool shown, bool animated);
  bool shown() const { return shown_; }
  // 0 hidden, 1 fully shown.
  double presence() const;
  // The picture of the panel that leaves, while it fades.
  void paintLeaving(QPainter& painter) const;
  bool leaving() const { return !shown_ && !leavingPicture_.isNull(); }

 private:
  void apply();
  QPointF offset(double presence) const;

  QPointer<QWidget> panel_;
  QWidget* canvas_;
  Look look_;
  EasedValue* enter_;
  EasedValue* leave_;
  ScaleEffect* effect_;
  QRect frame_;
  bool shown_ = false;
  QPixmap leavingPicture_;
  QRect leavingFrame_;
};
