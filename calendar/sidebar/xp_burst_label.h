#pragma once
// The XP just earned, rising over the character card: a capsule "+25 XP"
// that grows from 70 % to full size while it climbs from 4 points below its
// place to 30 above it, its glow and its opacity fading to nothing, over
// 0.95 s (ease-out) on the shared animation tick. It then stays, unseen,
// until the next burst replaces it and plays from the start. The mouse goes
// through it.

#include <QWidget>
#include <optional>

#include "calendar/screen/week_calendar_state.h"

class AnimationTick;

class XPBurstLabel : public QWidget {
  Q_OBJECT

 public:
  static constexpr qint64 kRiseMs = 950;

  struct Frame {
    double scale = 0.7;
    double offsetY = 4;
    double opacity = 1;
    double glow = 0.45;  // the shadow's opacity
  };
  // The frame `elapsedMs` after the burst began.
  static Frame frame(qint64 elapsedMs);

  XPBurstLabel(AnimationTick& tick, QWidget* parent);

  // Plays `burst` from the start, unless it is the one playing already.
  void play(const XPBurst& burst);
  std::optional<int> burstID() const { return burst_ ? std::optional(burst_->id) : std::nullopt; }
  // "+25 XP".
  QString text() const;
  // The frame shown now; none before the first burst.
  std::optional<Frame> current() const;
  // Its place: its capsule's top centred on `point` (the card's top centre).
  void placeAt(QPoint point);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSize capsuleSize() const;

  AnimationTick& tick_;
  std::optional<XPBurst> burst_;
  qint64 startMs_ = 0;
};
