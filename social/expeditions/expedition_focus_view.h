#pragma once
// The running expedition, over the whole map: the battleground with the
// character walking its laps, a shade, and the focus panel with the target,
// the time left, the laps walked, a reminder to keep the focus, and "Se
// replier". Its clock ticks every second from the moment it is first shown;
// each tick redraws the panel and hands the tick's time to `onTick` (the
// first one second after the view is shown), which lets the host end the
// run at its deadline. The view decides nothing about the expedition.

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/clock/scheduler.h"
#include "social/expeditions/expedition_focus_model.h"
#include "social/expeditions/expedition_scene.h"
#include "social/expeditions/expedition_vigil_sprite.h"

class QLabel;
class ExpeditionProgressBar;

class ExpeditionFocusView : public QWidget {
  Q_OBJECT

 public:
  struct Setup {
    ExpeditionState expedition;
    // The character's walk sheet; none draws no character.
    std::optional<QString> spriteAssetName;
    std::function<void(const QDateTime& now)> onTick;
    std::function<void()> onRetreat;
    bool reduceMotion = false;
  };

  static constexpr double kSpriteSize = 84;

  ExpeditionFocusView(Setup setup, AnimationTick& tick, const Clock& clock, Scheduler& scheduler,
                      QWidget* parent = nullptr);
  ~ExpeditionFocusView() override;

  const ExpeditionFocusLook& look() const { return look_; }
  const ExpeditionVigilSprite* sprite() const { return sprite_; }
  bool hasBackdrop() const { return scene_.hasBackdrop(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void showLook(const ExpeditionFocusLook& look);
  void onClockTick();

  Setup setup_;
  const Clock& clock_;
  Scheduler& scheduler_;
  Scheduler::TaskId clockTask_ = 0;
  ExpeditionFocusLook look_;
  ExpeditionScene scene_;
  ExpeditionVigilSprite* sprite_ = nullptr;
  QLabel* clockLabel_;
  ExpeditionProgressBar* progress_;
};
