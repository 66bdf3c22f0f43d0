#pragma once
// Shows the invitation toast over the week screen, centred at the top: it
// slides down from the top edge and fades in, and leaves the same way. The
// mouse goes through it.

#include <QPointer>
#include <QWidget>

#include "calendar/screen/invite_toast_model.h"

class QVariantAnimation;
class QGraphicsOpacityEffect;
class ToastView;

class InviteToastOverlay : public QWidget {
  Q_OBJECT

 public:
  InviteToastOverlay(InviteToastModel& model, QWidget* parent);

  ToastView* toast() const { return toast_; }
  // The window's top inset: the toast sits kTopOffset below it.
  void setSafeTop(int safeTop);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void follow();
  void place(double shown);

  InviteToastModel& model_;
  ToastView* toast_;
  QGraphicsOpacityEffect* fade_;
  QVariantAnimation* slide_;
  int safeTop_ = 0;
  double shown_ = 0;  // 0 above the edge, 1 in place
};
