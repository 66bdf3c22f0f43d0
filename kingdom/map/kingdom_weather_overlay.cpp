/*
 * Draws the weather over the kingdom map. layers turns a weather kind into a recipe, which
 * paintStill and paintMoving each read for their own share: tint, pictures and fog in the first,
 * sun glint, precipitation and lightning in the second. Motion is computed from an index and the
 * time with no stored state, so a frame can be drawn at any moment and in any order. Only the
 * still part needs the image cache.
 */
#include "kingdom/map/kingdom_weather_overlay.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "kingdom/map/kingdom_zone_map_background.h"
#include "kingdom/map/kingdom_zone_map_image_cache.h"

namespace {

// Keeps the part after the point, 1.25 giving 0.25; the callers pass no negative values.
double frac(double x) { return x - std::trunc(x); }

QColor rgba(double r, double g, double b, double a) {
  return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

QPainter::CompositionMode mode(KingdomWeatherOverlay::Blend blend) {
  switch (blend) {
    case KingdomWeatherOverlay::Blend::screen:
      return QPainter::CompositionMode_Screen;
    case KingdomWeatherOverlay::Blend::multiply:
      return QPainter::CompositionMode_Multiply;
    case KingdomWeatherOverlay::Blend::normal:
      break;
  }
  return QPainter::CompositionMode_SourceOver;
}

}  // namespace

// The sides are compared one by one because QSizeF's own == tolerates tiny differences.
bool KingdomWeatherOverlay::operator==(const KingdomWeatherOverlay& other) const {
  return weather == other.weather && viewportSize.width() == other.viewportSize.width() &&
         viewportSize.height() == other.viewportSize.height() && animated == other.animated;
}

KingdomWeatherOverlay::Layers KingdomWeatherOverlay::layers(WeatherKind kind) {
  Layers l;
  switch (kind) {
    case WeatherKind::clear:
      l.warmGradient = true;
      // The warm gradient takes the tint's place and is laid on with this blend as well.
      l.tintBlend = Blend::screen;
      l.sunGlint = true;
      break;
    case WeatherKind::clouds:
      l.tint = rgba(0.52, 0.58, 0.64, 0.16);
      l.tintBlend = Blend::multiply;
      l.plate = Plate{QStringLiteral("kingdom_weather_overcast_sky_plate"), 0.82};
      break;
    case WeatherKind::fog:
      l.tint = rgba(0.72, 0.76, 0.76, 0.18);
      l.tintBlend = Blend::screen;
      l.plate = Plate{QStringLiteral("kingdom_weather_snow_fog_sky_plate"), 0.78};
      l.fogGradient = true;
      break;
    case WeatherKind::rain:
      l.tint = rgba(0.15, 0.29, 0.47, 0.22);
      l.tintBlend = Blend::multiply;
      l.plate = Plate{QStringLiteral("kingdom_weather_rain_sky_plate"), 0.92};
      l.precipitation = Precipitation::rain;
      break;
    case WeatherKind::snow:
      l.groundMap = QStringLiteral("kingdom_live_map_snow");
      l.plate = Plate{QStringLiteral("kingdom_weather_snow_fog_sky_plate"), 0.88};
      l.precipitation = Precipitation::snow;
      break;
    case WeatherKind::storm:
      l.tint = rgba(0.12, 0.11, 0.20, 0.28);
      l.tintBlend = Blend::multiply;
      l.plate = Plate{QStringLiteral("kingdom_weather_storm_sky_plate"), 1.0};
      l.precipitation = Precipitation::storm;
      l.stormFlash = true;
      break;
  }
  return l;
}

bool KingdomWeatherOverlay::moves() const {
  const Layers l = layers(kind());
  // Clouds and fog set none of these three, so they stay still even when animated.
  return animated && (l.precipitation || l.sunGlint || l.stormFlash);
}

QRectF KingdomWeatherOverlay::plateRect(const QSizeF& viewport) {
  const double vw = viewport.width(), vh = viewport.height();
  // The larger ratio makes the whole source picture cover the viewport, cropping what overflows.
  const double s = std::max(vw / kSourceSize.width(), vh / kSourceSize.height());
  const double width = kSourceSize.width() * s;
  const double height = kPlateHeight * s;
  // The plate's top edge falls on the top of the scaled, centred source. With a viewport as high
  // as the source and twice as wide, the scale is 2 and the top lies half a source height above
  // the view.
  const QPointF centre(vw / 2, (vh - kSourceSize.height() * s) / 2 + height / 2);
  return QRectF(centre.x() - width / 2, centre.y() - height / 2, width, height);
}

double KingdomWeatherOverlay::glintOpacity(bool animated, double t) {
  if (!animated) return kStillGlint;
  // Swings between 0.16 and 0.24, starting from 0.20 at time 0, with about 11.4 s to a full swing.
  return 0.16 + 0.08 * (0.5 + 0.5 * std::sin(0.55 * t));
}

double KingdomWeatherOverlay::flashOpacity(bool animated, double t) {
  if (!animated) return 0;
  // Each 6 s cycle opens with a bright flash of 0.08 s, goes dark for as long, then gives a weaker
  // one: t = 12.2 is 0.2 into its cycle and yields 0.12.
  const double p = std::fmod(t, 6.0);
  if (p < 0.08) return 0.22;
  if (p > 0.16 && p < 0.22) return 0.12;
  return 0;
}

KingdomWeatherOverlay::Streak KingdomWeatherOverlay::streak(Precipitation style, int i, const QSizeF& size,
                                                            double t) {
  const double W = size.width(), H = size.height();
  const double fi = i;
  // Multiples of an irrational-like factor, cut to their fraction, scatter the streaks without a
  // random generator, and streak i keeps the same values in every frame.
  const double fx = frac(fi * 0.754877666);
  const double fy = frac(fi * 0.414213562);
  const bool storm = style == Precipitation::storm;
  const double swayA = storm ? 7 : 4.5, swayB = storm ? 10 : 7;
  const double x =
      W * fx + swayA * std::sin(0.37 * t + 1.83 * fi) + swayB * std::sin(0.19 * t + 0.15 * 1.83 * fi);
  // Falls at 285 to 405 points a second in rain, 470 to 635 in a storm, and wraps between −45 and
  // 45 below the view. The longest streak is 34 high, so the jump happens out of sight. Rain
  // streak 2 at t = 1 and height 600: fy is 0.828, so 94 + 384.4 − 45 = 433.4.
  const double y = std::fmod(47 * fi + t * ((storm ? 470 : 285) + (storm ? 165 : 120) * fy), H + 90) - 45;
  const QPointF end =
      storm ? QPointF(x - (9 + 5 * fy), y + (22 + 12 * fy)) : QPointF(x - (6.5 + 4 * fy), y + (13 + 13 * fy));
  // The same fy sets speed, length, width and opacity, so faster streaks are also longer, thicker
  // and stronger.
  return {QLineF(QPointF(x, y), end), storm ? 1.0 + 0.85 * fy : 0.75 + 0.55 * fy,
          storm ? 0.26 + 0.22 * fy : 0.2 + 0.2 * fy};
}

QRectF KingdomWeatherOverlay::snowFlake(int i, const QSizeF& size, double t) {
  const double fi = i;
  const double fx = frac(fi * 0.6180339887);
  // 22 to below 44 points a second; flake 5 has 25 mod 22 = 3, so 25.
  const double v = std::fmod(5 * fi, 22) + 22;
  const double x = size.width() * fx + 10 * std::sin(0.72 * t + 1.3 * fi);
  // Wraps from 10 above the view to 10 below it, more than the largest flake's 5 points, so none
  // pops in or out in view.
  const double y = std::fmod(57 * fi + t * v, size.height() + 20) - 10;
  const double d = (i % 4) + 2;
  return {x, y, d, d};
}

void KingdomWeatherOverlay::paintStill(QPainter& painter, KingdomZoneMapImageCache& cache) const {
  const QRectF view(QPointF(), viewportSize);
  if (view.isEmpty()) return;
  const Layers l = layers(kind());
  painter.save();
  painter.setClipRect(view);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (l.warmGradient) {
    QLinearGradient warm(view.topLeft(), view.bottomRight());
    warm.setColorAt(0, rgba(1.00, 0.76, 0.28, 0.14));
    warm.setColorAt(0.5, Qt::transparent);
    warm.setColorAt(1, rgba(0.96, 0.53, 0.18, 0.07));
    painter.setCompositionMode(mode(l.tintBlend));
    painter.fillRect(view, warm);
  } else if (l.tint) {
    painter.setCompositionMode(mode(l.tintBlend));
    painter.fillRect(view, *l.tint);
  }
  // Pictures must not inherit the screen or multiply blend of the tint before them.
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (l.groundMap)
    if (const std::optional<QImage> ground = cache.image(*l.groundMap))
      KingdomZoneMapBackground::drawStretched(painter, view, *ground);
  if (l.plate) {
    // A picture the cache does not return is left out, and the other layers are still drawn.
    if (const std::optional<QImage> plate = cache.image(l.plate->asset)) {
      painter.setOpacity(l.plate->opacity);
      KingdomZoneMapBackground::drawStretched(painter, plateRect(viewportSize), *plate);
      // Otherwise the fog below would be weakened by the plate's opacity.
      painter.setOpacity(1);
    }
  }
  if (l.fogGradient) {
    // The gradient reaches full transparency at mid-height, exactly where the filled rectangle
    // ends, so no seam shows.
    QLinearGradient fog(view.topLeft(), QPointF(view.left(), view.center().y()));
    fog.setColorAt(0, rgba(0.68, 0.75, 0.78, 0.18));
    fog.setColorAt(1, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_Screen);
    painter.fillRect(QRectF(view.topLeft(), QSizeF(view.width(), view.height() / 2)), fog);
  }
  painter.restore();
}

void KingdomWeatherOverlay::paintMoving(QPainter& painter, double t) const {
  const QRectF view(QPointF(), viewportSize);
  if (view.isEmpty()) return;
  const Layers l = layers(kind());
  painter.save();
  painter.setClipRect(view);
  if (l.sunGlint) {
    const double radius = 0.72 * std::max(view.width(), view.height());
    QRadialGradient glow(view.topLeft(), radius);
    // The inner 24 points keep the full colour. On a 1000-point view the radius is 720 and the
    // stop sits at 0.033; the min keeps it within the 0 to 1 that a gradient stop accepts.
    glow.setColorAt(std::min(1.0, 24 / radius), rgba(1.00, 0.84, 0.36, glintOpacity(animated, t)));
    glow.setColorAt(1, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_Screen);
    painter.fillRect(view, glow);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
  if (l.precipitation) {
    // A still overlay freezes the fall at one fixed time, whatever t is.
    const double at = animated ? t : kStillPrecipitationTime;
    painter.setRenderHint(QPainter::Antialiasing);
    if (*l.precipitation == Precipitation::snow) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(rgba(0.92, 0.97, 1.0, 0.66));
      for (int i = 0; i < kSnowFlakes; ++i) painter.drawEllipse(snowFlake(i, viewportSize, at));
    } else {
      const int count = *l.precipitation == Precipitation::storm ? kStormStreaks : kRainStreaks;
      for (int i = 0; i < count; ++i) {
        const Streak s = streak(*l.precipitation, i, viewportSize, at);
        // A new pen for each streak, since width and opacity differ from one to the next.
        painter.setPen(QPen(rgba(0.64, 0.84, 1.0, s.opacity), s.width));
        painter.drawLine(s.line);
      }
    }
  }
  // Comes after the streaks so that the flash brightens them too; a still storm has opacity 0 and
  // skips it.
  if (l.stormFlash) {
    const double flash = flashOpacity(animated, t);
    if (flash > 0) {
      painter.setCompositionMode(QPainter::CompositionMode_Screen);
      painter.fillRect(view, rgba(1, 1, 1, flash));
    }
  }
  painter.restore();
}

void KingdomWeatherOverlay::paint(QPainter& painter, double t, KingdomZoneMapImageCache& cache) const {
  paintStill(painter, cache);
  paintMoving(painter, t);
}
