#pragma once
// The world boss's rage over the kingdom map: on the ground layer, the
// ravaged map laid over the art, stronger with each rage level; on the sky
// layer, a dark vignette, a red glow on the horizon and falling ash, each
// when its effect is in force. Every frame is a function of its time alone
// (seconds since 2001-01-01 UTC), so every window shows the same one; a still
// overlay shows the ash at 12.34 s and the glow at 0.34.

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <functional>

#include "rules/kingdom/world_boss.h"

class QPainter;

struct KingdomScourgeOverlay {
  enum class Layer { ground, sky };

  static constexpr double kStillAshTime = 12.34;
  static constexpr double kStillGlow = 0.34;
  static constexpr int kFlakes = 110;

  Layer layer = Layer::ground;
  qint64 rageLevel = 0;
  QList<WorldBoss::ScourgeEffect> effects;
  QSizeF viewportSize;
  bool animated = false;

  // Every field, the effects in order and the sizes exactly.
  bool operator==(const KingdomScourgeOverlay& other) const;

  // The ravaged map's opacity (0 below level 1, 0.95 from 4 up) and that of
  // the flat colour standing in when the picture is missing.
  static double groundOpacity(qint64 rageLevel);
  static double flatColourOpacity(qint64 rageLevel);
  bool drawsGround() const { return layer == Layer::ground && rageLevel >= 1; }
  bool has(WorldBoss::ScourgeEffect effect) const { return layer == Layer::sky && effects.contains(effect); }
  bool drawsSky() const;
  // Whether a frame depends on the time.
  bool moves() const {
    return animated && (has(WorldBoss::ScourgeEffect::horizonGlow) || has(WorldBoss::ScourgeEffect::ashfall));
  }

  static double horizonGlowOpacity(bool animated, double t);

  struct Flake {
    QRectF square;
    QColor colour;
  };
  // Flakes leaving on the left come back on the right, 12 points beyond the
  // edge; one standing exactly at −12 stays.
  static double wrapAshX(double x, double width);
  static void ashFlakes(const QSizeF& size, double t, const std::function<void(const Flake&)>& each);

  // The time is ignored when the overlay does not animate. The ravaged
  // picture is named "kingdom_live_map_ravaged".
  void paint(QPainter& painter, double t) const;
  // What does not move (the ground, the vignette, and the glow and the ash
  // of a still overlay), and the rest; paint() is both.
  void paintStill(QPainter& painter) const;
  void paintMoving(QPainter& painter, double t) const;

 private:
  // The glow and the ash at time t.
  void paintFrame(QPainter& painter, double t) const;
};
