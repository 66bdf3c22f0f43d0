#pragma once
// A gentle sway of a few points for anything drawn on the live map: each
// seed glides to its own offset and back, forever, over its own period, on
// the shared frame tick. It moves only while the caller enables it, the
// desktop lets interfaces animate and the ambient motion preference is on;
// otherwise the offset is zero and no tick runs for it.

#include <QObject>
#include <QPointF>

class AnimationTick;
class Preferences;

class KingdomLiveDriftModifier : public QObject {
  Q_OBJECT

 public:
  // Where the seed sways to: sideways 2 to 4 points and 1 to 2 points
  // vertically for seeds from 0 (remainders of a negative seed keep its
  // sign, so seed -1 moves 1 point left and not at all vertically).
  static QPointF amplitude(int seed);
  // One sweep: 2.2 s + 0.22 s × (seed mod 4).
  static double periodSeconds(int seed);
  // `elapsedMs` after the sway began: eased from zero to the amplitude over
  // one period and back over the next.
  static QPointF offsetAt(int seed, qint64 elapsedMs);

  KingdomLiveDriftModifier(int seed, bool enabled, Preferences* preferences, AnimationTick* tick,
                           QObject* parent = nullptr);

  // The drifting view is shown: it starts swaying if motion is allowed.
  void start();
  bool isDrifting() const { return drifting_; }
  // The offset to draw with now.
  QPointF offset() const;

 signals:
  void offsetChanged(QPointF offset);

 private:
  bool motionAllowed() const;
  void setDrifting(bool drifting);

  int seed_;
  bool enabled_;
  Preferences* preferences_;
  AnimationTick* tick_;
  bool drifting_ = false;
  qint64 startedMs_ = 0;
};
