/*
 * Paints the Scourge over the map in two parts, so that the still one can be drawn without the
 * moving one. paintStill() draws the ravaged ground and the vignette, paintMoving() the glow and
 * the ash through paintFrame(). Without animation paintStill() adds one frame at a fixed time and
 * paintMoving() draws nothing, so the frame is never painted twice. The ash has no stored
 * particles: each flake follows from its index and the time.
 */
#include "kingdom/map/kingdom_scourge_overlay.h"

#include <QLinearGradient>
#include <QMutex>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "app/ui/scourge_sprite.h"
#include "kingdom/map/kingdom_zone_map_background.h"

namespace {

double frac(double x) { return x - std::trunc(x); }

// The ravaged map, premultiplied once: the form the painter blends without
// converting it again at each redraw. Locked: the ground is drawn on the
// worker pool.
QImage ravagedGround() {
  // Shared by all callers and touched only under the lock. The QImage returned shares its pixels
  // by reference count, so it stays valid if another thread replaces this one.
  static QImage premultiplied;
  static qint64 source = 0;
  static QMutex lock;
  const QImage picture = ScourgeSprite::image(QStringLiteral("kingdom_live_map_ravaged"));
  if (picture.isNull()) return {};
  const QMutexLocker locker(&lock);
  // The key changes with the picture, so the conversion is repeated only for a new picture.
  if (picture.cacheKey() != source) {
    premultiplied = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    source = picture.cacheKey();
  }
  return premultiplied;
}

}  // namespace

bool KingdomScourgeOverlay::operator==(const KingdomScourgeOverlay& other) const {
  // QSizeF's own comparison is fuzzy; two overlays compare their sizes exactly.
  return layer == other.layer && rageLevel == other.rageLevel && effects == other.effects &&
         viewportSize.width() == other.viewportSize.width() &&
         viewportSize.height() == other.viewportSize.height() && animated == other.animated;
}

double KingdomScourgeOverlay::groundOpacity(qint64 rageLevel) {
  static constexpr double table[] = {0.0, 0.3, 0.55, 0.8, 0.95};
  // Has to come before the lookup: a negative level would index outside the table. Levels above 4
  // use the last entry.
  if (rageLevel < 1) return 0;
  return table[std::min<qint64>(rageLevel, 4)];
}

// Grows by 0.1 a level and stops at 0.4: level 3 gives 0.3.
double KingdomScourgeOverlay::flatColourOpacity(qint64 rageLevel) {
  if (rageLevel < 1) return 0;
  return 0.1 * double(std::min<qint64>(rageLevel, 4));
}

bool KingdomScourgeOverlay::drawsSky() const {
  return has(WorldBoss::ScourgeEffect::vignette) || has(WorldBoss::ScourgeEffect::horizonGlow) ||
         has(WorldBoss::ScourgeEffect::ashfall);
}

double KingdomScourgeOverlay::horizonGlowOpacity(bool animated, double t) {
  if (!animated) return kStillGlow;
  // Swings between 0.26 and 0.44, starting from 0.35 at t = 0.
  return 0.26 + 0.18 * (0.5 + 0.5 * std::sin(1.9634954084936207 * t));
}

// Brings a flake that has drifted past the left edge back in on the right: with a width of 100, x
// = -20 becomes 104.
double KingdomScourgeOverlay::wrapAshX(double x, double width) { return x < -12 ? x + width + 24 : x; }

void KingdomScourgeOverlay::ashFlakes(const QSizeF& size, double t,
                                      const std::function<void(const Flake&)>& each) {
  const double w = size.width();
  const double h = size.height();
  const double sway = 14 * std::sin(0.23 * t);
  for (int i = 0; i < kFlakes; ++i) {
    const double f = i;
    // Flakes 0, 17, 34 and so on are the big ones, with sides of 5 to 7 instead of 1.5 to 3.5.
    const bool big = i % 17 == 0;
    const double speed = std::fmod(7 * f, 34) + 26;
    const double amplitude = std::fmod(3 * f, 10) + 6;
    const double phase = 1.7 * f;
    const double m = std::fmod(f, 3);
    const double side = big ? m + 5 : m + 1.5;
    const double baseAlpha = big ? 0.55 : 0.38;
    const double swayGain = big ? 2.2 : 1;
    const double drift = t * (std::fmod(f, 6) + 8) + sway * swayGain;
    // fmod keeps the sign of its first argument, so the growing drift leaves x negative;
    // wrapAshX() then moves it back into range.
    const double x = wrapAshX(
        std::fmod(w * frac(0.6180339887 * f) + amplitude * std::sin(phase + t * (0.25 * m + 0.7)) - drift,
                  w + 24),
        w);
    // For t from 0 on, y runs from -12 up to h + 12. A flake is at most 7 high, so its jump back
    // to the top happens out of sight.
    const double y = std::fmod(61 * f + t * speed, h + 24) - 12;
    const double shade = 0.42 + 0.34 * frac(0.37 * f);
    // At most 0.55 + 0.22 = 0.77, and the colour components stay below 1 as well, so fromRgbF()
    // needs no clamping.
    const double alpha = baseAlpha + 0.22 * (0.5 + 0.5 * std::sin(1.3 * t + phase));
    each({QRectF(x, y, side, side),
          QColor::fromRgbF(float(shade + 0.16), float(shade + 0.12), float(shade + 0.08), float(alpha))});
  }
}

void KingdomScourgeOverlay::paintStill(QPainter& painter) const {
  const QRectF view(QPointF(), viewportSize);
  // Also keeps the vignette below from dividing by an outer radius of 0.
  if (view.isEmpty()) return;
  painter.save();
  painter.setClipRect(view);
  if (drawsGround()) {
    const QImage ravaged = ravagedGround();
    if (!ravaged.isNull()) {
      painter.setOpacity(groundOpacity(rageLevel));
      KingdomZoneMapBackground::paintPicture(painter, view, ravaged);
    } else {
      painter.setCompositionMode(QPainter::CompositionMode_Multiply);
      painter.setOpacity(flatColourOpacity(rageLevel));
      painter.fillRect(view, QColor::fromRgbF(0.1f, 0.07f, 0.06f));
    }
  }
  if (has(WorldBoss::ScourgeEffect::vignette)) {
    const double w = view.width(), h = view.height();
    const double inner = 0.3 * std::min(w, h);
    const double outer = 0.72 * std::max(w, h);
    QRadialGradient vignette(view.center(), outer);
    // The centre stays clear up to this stop. A view of 1000 by 500 gives 150 / 720, about 0.21;
    // the stop cannot pass 0.3 / 0.72, so it stays in the gradient's range.
    vignette.setColorAt(inner / outer, Qt::transparent);
    vignette.setColorAt(1, QColor::fromRgbF(0, 0, 0, 0.45f));
    painter.fillRect(view, vignette);
  }
  // Drops the clip, opacity and blend mode set above before the frame is painted with its own.
  painter.restore();
  if (!animated) paintFrame(painter, kStillAshTime);
}

void KingdomScourgeOverlay::paintMoving(QPainter& painter, double t) const {
  if (animated) paintFrame(painter, t);
}

void KingdomScourgeOverlay::paint(QPainter& painter, double t) const {
  paintStill(painter);
  paintMoving(painter, t);
}

void KingdomScourgeOverlay::paintFrame(QPainter& painter, double t) const {
  const QRectF view(QPointF(), viewportSize);
  if (view.isEmpty()) return;
  painter.save();
  painter.setClipRect(view);
  if (has(WorldBoss::ScourgeEffect::horizonGlow)) {
    // The band fills the upper half of the view and fades down to nothing.
    QRectF band = view;
    band.setHeight(view.height() / 2);
    QLinearGradient glow(band.topLeft(), band.bottomLeft());
    glow.setColorAt(0, QColor::fromRgbF(0.82f, 0.24f, 0.16f, float(horizonGlowOpacity(animated, t))));
    glow.setColorAt(1, Qt::transparent);
    // Screen can only lighten what lies below. The mode is set back afterwards so that the ash
    // covers the map normally.
    painter.setCompositionMode(QPainter::CompositionMode_Screen);
    painter.fillRect(band, glow);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
  if (has(WorldBoss::ScourgeEffect::ashfall)) {
    painter.setRenderHint(QPainter::Antialiasing);
    ashFlakes(viewportSize, t,
              [&painter](const Flake& flake) { painter.fillRect(flake.square, flake.colour); });
  }
  painter.restore();
}
