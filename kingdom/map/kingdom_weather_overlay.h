#pragma once
// The day's outdoor weather over the kingdom map: a tint of the whole map
// and an atmosphere of sky plates, rain, snow, lightning or a sun glint, all
// chosen by the WMO code alone. The plates are composed for the top 330
// image points of the 1672 × 941 map and follow it wherever the viewport
// crops it. Moving parts are functions of the time alone (seconds since
// 2001-01-01 UTC); a still overlay shows the glint at 0.2, no flash and the
// precipitation at t = 42.

#include <QColor>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

#include "rules/quest/weather_kind.h"
#include "services/weather/weather_service.h"

class QPainter;
class KingdomZoneMapImageCache;

struct KingdomWeatherOverlay {
  static constexpr QSizeF kSourceSize{1672, 941};
  static constexpr double kPlateHeight = 330;
  static constexpr double kStillPrecipitationTime = 42;
  static constexpr double kStillGlint = 0.2;

  enum class Precipitation { rain, snow, storm };
  enum class Blend { normal, screen, multiply };

  struct Plate {
    QString asset;
    double opacity = 0;
    bool operator==(const Plate&) const = default;
  };
  // What a kind draws, bottom to top: the tint, then the atmosphere.
  struct Layers {
    // A plain tint, or for clear weather the warm diagonal gradient.
    std::optional<QColor> tint;
    bool warmGradient = false;
    Blend tintBlend = Blend::normal;
    std::optional<QString> groundMap;
    std::optional<Plate> plate;
    bool fogGradient = false;
    std::optional<Precipitation> precipitation;
    bool sunGlint = false;
    bool stormFlash = false;
  };

  WeatherService::Now weather;
  QSizeF viewportSize;
  bool animated = false;

  // The weather's symbol, temperature and code, the sizes exactly, the flag.
  bool operator==(const KingdomWeatherOverlay& other) const;

  WeatherKind kind() const { return weatherKindFromWmoCode(weather.code); }
  static Layers layers(WeatherKind kind);
  bool moves() const;

  // The sky plate's frame: the map's width at its aspect-fill scale, the
  // plate's band high, its top on the map's top edge.
  static QRectF plateRect(const QSizeF& viewport);
  static double glintOpacity(bool animated, double t);
  static double flashOpacity(bool animated, double t);

  struct Streak {
    QLineF line;
    double width = 0;
    double opacity = 0;
  };
  static constexpr int kRainStreaks = 132;
  static constexpr int kStormStreaks = 150;
  static constexpr int kSnowFlakes = 136;
  static Streak streak(Precipitation style, int i, const QSizeF& size, double t);
  // The square a snow flake's circle fills.
  static QRectF snowFlake(int i, const QSizeF& size, double t);

  // Pictures through `cache`; the time is ignored when the overlay does not
  // animate.
  void paint(QPainter& painter, double t, KingdomZoneMapImageCache& cache) const;
  // The tint, plates and ground map alone (the layer's still part), and the
  // moving rest; paint() is both.
  void paintStill(QPainter& painter, KingdomZoneMapImageCache& cache) const;
  void paintMoving(QPainter& painter, double t) const;
};
