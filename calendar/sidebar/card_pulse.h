#pragma once
// The character card's pulse after a reward: while the screen's pulse is on,
// the card grows to 1.04 about its centre, and settles back to 1 once it is
// off, each time on the kit's spring (response 0.3 s, damping 0.45) from
// wherever it stands, on the shared animation tick.

#include <QObject>
#include <QPointer>

#include "app/ui/spring_easing.h"

class AnimationTick;
class ScaleEffect;
class QWidget;

class CardPulse : public QObject {
  Q_OBJECT

 public:
  static constexpr double kScale = 1.04;
  static constexpr Spring kSpring{0.3, 0.45};

  CardPulse(QWidget& card, AnimationTick& tick, QObject* parent = nullptr);

  void setPulsing(bool pulsing);
  // The card's scale as drawn now.
  double scale() const;

 private:
  void frame(qint64 nowMs);

  AnimationTick& tick_;
  QPointer<ScaleEffect> effect_;
  bool pulsing_ = false;
  double from_ = 1;
  qint64 startMs_ = 0;
};
