#pragma once
// Where the kingdom's open surface is shown, and how it changes: a new
// surface slides 28 points in from the side the navigation heads to while
// the old one leaves by the other (ease-in-out 0.18 s; only a fade with
// reduced motion), and during a trackpad swipe both surfaces are drawn as
// grabbed pictures under the live preview. A surface with no screen yet
// shows the base colour.

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "kingdom/core/kingdom_navigation_surface.h"
#include "kingdom/shell/kingdom_swipe_frame.h"

class AnimationTick;
class EasedValue;

class KingdomSurfaceStage : public QWidget {
  Q_OBJECT

 public:
  // Builds the screen of a surface under the parent; none: the base colour.
  using SurfaceFactory = std::function<QWidget*(const KingdomNavigationSurface& surface, QWidget* parent)>;

  static constexpr int kTransitionMs = 180;

  KingdomSurfaceStage(AnimationTick* tick, QWidget* parent = nullptr);

  // The surface on show is built again with it.
  void setSurfaceFactory(SurfaceFactory factory);
  // The surface on show built again, at once and without a slide; the old
  // screen goes once the event that asked for it is over.
  void rebuild();
  // Shows `surface`; with `direction` (±1) slides it in, else swaps at once.
  void show(const KingdomNavigationSurface& surface, std::optional<int> direction, bool reduceMotion);
  std::optional<KingdomNavigationSurface> surface() const { return surface_; }
  QWidget* surfaceWidget() const { return widget_; }

  // The live preview towards `destination`; a new destination is built and
  // both layers grabbed again.
  void preview(const KingdomNavigationSurface& destination, double progress, int direction, const QColor& accent);
  void endPreview();
  bool isPreviewing() const { return previewing_; }
  bool isTransitioning() const { return transitioning_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* build(const KingdomNavigationSurface& surface);
  QImage grab(QWidget* widget) const;

  SurfaceFactory factory_;
  std::optional<KingdomNavigationSurface> surface_;
  QPointer<QWidget> widget_;

  bool previewing_ = false;
  std::optional<KingdomNavigationSurface> previewDestination_;
  QPointer<QWidget> previewWidget_;
  KingdomSwipeLayers layers_;
  QImage frame_;
  double progress_ = 0;
  int direction_ = 1;
  QColor accent_;

  bool transitioning_ = false;
  bool fadeOnly_ = false;
  int transitionDirection_ = 1;
  QImage outgoing_;
  QImage incoming_;
  EasedValue* transition_;
};
