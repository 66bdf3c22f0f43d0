#pragma once
// Lets the clicks on a transparent layer reach what lies beneath wherever
// the layer shows none of its children that take the pointer. Each time
// the pointer moves, presses, turns the wheel or drags in the layer's
// window, before the window looks for the widget under it, the layer is
// made to take the pointer there or to let it through: it takes it only
// over a shown child that takes the pointer itself.
//
// Nothing is clipped: a mask would also cut what the layer draws to its
// clickable children, and the cards and bubbles that let the pointer
// through would show as slivers of themselves.

#include <QObject>
#include <QPointer>

class QPoint;
class QPointF;
class QWidget;
class QWindow;

class KingdomClickThrough : public QObject {
  Q_OBJECT

 public:
  // Owned by the layer.
  static KingdomClickThrough* install(QWidget* layer);

  // Whether the layer takes the pointer at `point`, in its own coordinates.
  bool takes(const QPoint& point) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit KingdomClickThrough(QWidget* layer);

  // Follows the pointer in the window the layer is shown in now.
  void watchWindow();
  void follow(const QPointF& windowPoint);

  QWidget* layer_;
  QPointer<QWindow> window_;
};
