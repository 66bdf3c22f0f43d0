#pragma once
// The desktop's overlay window (X11): frameless, above every window, out of
// the window manager's hands, never focused, transparent to the pointer and
// see-through, covering one whole screen. Made on the first scene and kept;
// between scenes it shows nothing.
//
// Its transparency needs a compositing manager (one owns the screen's
// "_NET_WM_CM_S<n>" selection); without one, or on another platform, no
// overlay is available.

#include <QPointer>

#include "app/overlay_window.h"

class AnimationTick;
class OverlayStageView;

class OverlayPanel final : public OverlayWindow {
 public:
  explicit OverlayPanel(AnimationTick& tick);
  ~OverlayPanel() override;

  bool available() const override;
  bool present(OverlayTheater& theater) override;

 private:
  AnimationTick& tick_;
  QPointer<OverlayStageView> stage_;
};
