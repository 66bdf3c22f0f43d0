#pragma once
// A ticket handed from one person to another: a dashed track between them
// and a ticket token that glides once along it, 1.25 s ease-in-out on the
// shared tick, then rests at the new assignee. With the desktop's
// animations off the token stands at its end at once. Both points are in
// the parent's (the overlay's) coordinates; the view stands over the track
// and the token's glow only, and the pointer passes through.

#include <QPointF>
#include <QWidget>

#include "kingdom/live/kingdom_live_pulse.h"

class AnimationTick;
class EasedValue;

class KingdomLivePulseView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kGlideMs = 1250;
  static constexpr int kTokenSize = 28;  // the symbol and its padding

  // The tick, when given, must outlive the view. The glide starts at once.
  KingdomLivePulseView(KingdomLivePulse pulse, QPointF from, QPointF to, AnimationTick* tick,
                       QWidget* parent = nullptr);

  const KingdomLivePulse& pulse() const { return pulse_; }
  // New ends (the parent was resized): the glide goes on between them.
  void setEnds(QPointF from, QPointF to);
  QPointF from() const { return from_; }
  QPointF to() const { return to_; }
  qreal progress() const;
  QPointF currentPoint() const;
  QRectF tokenRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  KingdomLivePulse pulse_;
  QPointF from_;
  QPointF to_;
  EasedValue* progress_;
};
