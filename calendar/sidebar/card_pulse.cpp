/*
 * Moves a card's scale along a spring: each change of state notes the current scale and time, and
 * every tick computes the scale from those until the spring settles.
 */
#include "calendar/sidebar/card_pulse.h"

#include <QWidget>

#include "app/ui/animation_tick.h"
#include "app/ui/scale_effect.h"

CardPulse::CardPulse(QWidget& card, AnimationTick& tick, QObject* parent)
    : QObject(parent), tick_(tick), effect_(new ScaleEffect(&card)) {
  card.setGraphicsEffect(effect_);
}

double CardPulse::scale() const { return effect_ ? effect_->scale() : 1; }

void CardPulse::setPulsing(bool pulsing) {
  if (pulsing == pulsing_) return;
  pulsing_ = pulsing;
  from_ = scale();
  startMs_ = tick_.now();
  tick_.subscribe(this, [this](qint64 nowMs) { frame(nowMs); });
}

void CardPulse::frame(qint64 nowMs) {
  // The card owns its effect, so the pointer turns null once the card is destroyed.
  if (!effect_) {
    tick_.unsubscribe(this);
    return;
  }
  const double to = pulsing_ ? kScale : 1.0;
  const double seconds = double(nowMs - startMs_) / 1000;
  // Ends exactly on the target.
  if (seconds >= kSpring.settlingDuration()) {
    effect_->setScale(to);
    tick_.unsubscribe(this);
    return;
  }
  effect_->setScale(from_ + (to - from_) * kSpring.value(seconds));
}
