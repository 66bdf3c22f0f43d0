#pragma once
// The theater's stage: shows nothing between scenes and paints the scene
// playing, built afresh for each scene (a new flyby starts from the left
// even with the same message). It follows the shared animation tick only
// while a scene plays, at most 30 frames a second, and repaints only what
// the scene touched.

#include <QWidget>
#include <memory>

class AnimationTick;
class GriffonFlybyView;
class OverlayTheater;
class PeonSceneView;

class OverlayStageView final : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kMaxFramesPerSecond = 30;

  OverlayStageView(OverlayTheater& theater, AnimationTick& tick, QWidget* parent = nullptr);
  ~OverlayStageView() override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuild();
  void frame(qint64 nowMs);
  // Seconds since the scene began, and the clock's time in seconds.
  double elapsed() const;
  double seconds() const;
  QRect sceneRect() const;

  OverlayTheater& theater_;
  AnimationTick& tick_;
  std::unique_ptr<GriffonFlybyView> flyby_;
  std::unique_ptr<PeonSceneView> peon_;
  double nextFrameMs_ = 0;
  QRect painted_;
};
