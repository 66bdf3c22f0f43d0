#pragma once
// Shows and hides a fixed-width side panel of the week screen by sliding its
// width (and, for the inspector, fading it) on the kit's animation tick.
// Whoever toggles changes the screen's state at once; only the drawing
// follows here. A toggle during the slide turns it back from where it is,
// and the last frame always leaves the panel whole or hidden. When the
// desktop asks for no motion the panel is whole or hidden at once.

#include <QObject>
#include <QPointer>

class AnimationTick;
class QGraphicsOpacityEffect;
class QWidget;

class PanelSlide : public QObject {
  Q_OBJECT

 public:
  // `width` is the panel's own width; the panel starts shown or hidden as
  // it is now.
  PanelSlide(QWidget& panel, int width, int durationMs, bool fade, AnimationTick& tick,
             QObject* parent = nullptr);

  void setShown(bool shown);
  bool shown() const { return shown_; }
  // How far the panel is out: 0 hidden, 1 whole.
  double progress() const { return progress_; }
  bool animating() const { return running_; }

  // The ease-in-out curve the slide follows, 0 to 1.
  static double eased(double t);

 private:
  void frame(qint64 nowMs);
  void apply();

  QPointer<QWidget> panel_;
  int width_;
  int durationMs_;
  bool fade_;
  AnimationTick& tick_;
  bool shown_;
  double progress_;
  double from_ = 0;
  qint64 startMs_ = 0;
  bool running_ = false;
  QPointer<QGraphicsOpacityEffect> effect_;
};
