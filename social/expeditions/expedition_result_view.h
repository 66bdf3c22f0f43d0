#pragma once
// The result of an expedition, over the whole map: the road home with the
// character walking it, a shade, and the panel with the outcome, the
// target, the epilogue, the reward (or "Aucune récompense") and the one
// button, which calls `onReturn`. The view only shows: crediting the reward
// and ending the expedition are its host's.

#include <QWidget>
#include <functional>
#include <optional>

#include "social/expeditions/expedition_result_model.h"
#include "social/expeditions/expedition_return_sprite.h"
#include "social/expeditions/expedition_scene.h"

class ExpeditionResultView : public QWidget {
  Q_OBJECT

 public:
  struct Setup {
    ExpeditionState expedition;
    // The character's walk sheet; none draws no character.
    std::optional<QString> spriteAssetName;
    std::function<void()> onReturn;
    bool reduceMotion = false;
  };

  static constexpr double kSpriteSize = 84;

  ExpeditionResultView(Setup setup, AnimationTick& tick, const Clock& clock, QWidget* parent = nullptr);

  const ExpeditionResultLook& look() const { return look_; }
  // None without a sprite asset name.
  const ExpeditionReturnSprite* sprite() const { return sprite_; }
  bool hasBackdrop() const { return scene_.hasBackdrop(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  ExpeditionResultLook look_;
  ExpeditionScene scene_;
  ExpeditionReturnSprite* sprite_ = nullptr;
};
