#pragma once
// The amber block of an invitation that waits for the user's answer: its
// header, then the three answers (accept, maybe, decline) when the card can
// send them itself, else the host's button; the failure line after a refused
// answer; once answered, only the confirmation in the narrative mode's
// voice. It redraws whenever its model changes.

#include <QPointer>
#include <QWidget>
#include <functional>

class AnimationTick;
class FilledCardButton;
class PendingInviteModel;
class SpinningAngle;

class PendingInviteBlock : public QWidget {
  Q_OBJECT

 public:
  // `onAccept`, the host's way to answer (none: no button for it). The
  // model and the tick (none: the busy marks stand still) must outlive the
  // block.
  PendingInviteBlock(PendingInviteModel& model, std::function<void()> onAccept, AnimationTick* tick,
                     QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void redraw();
  QWidget* header();
  QWidget* confirmation();
  QWidget* directButtons();
  QWidget* hostButton();

  PendingInviteModel& model_;
  std::function<void()> onAccept_;
  SpinningAngle* spin_;
  QPointer<QWidget> content_;
};
