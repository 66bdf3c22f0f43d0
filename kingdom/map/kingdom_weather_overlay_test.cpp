/*
 * Pins the overlay's numbers, from the WMO code to a painted pixel. drawn() builds an overlay from
 * a code, takes its kind and spells out the layers as words, so that a table of codes can be
 * compared with plain lists. The opacity, particle and plate tests call static functions with a
 * fixed index, size and time and need no painter. The last test paints through an image cache
 * whose loader finds no picture, so it depends on no art.
 */
#include "kingdom/map/kingdom_weather_overlay.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "kingdom/map/kingdom_zone_map_image_cache.h"

namespace {

using P = KingdomWeatherOverlay::Precipitation;

// What a code draws, in a few words: "tint", "warm", "ground", the plate's
// name, "fog", "rain"/"snow"/"storm", "glint", "flash".
QStringList drawn(qint64 code) {
  // The size and the flag are arbitrary here: kind() reads the code and layers() takes the kind
  // alone.
  const KingdomWeatherOverlay overlay{{QString(), 0, code}, {800, 450}, true};
  const KingdomWeatherOverlay::Layers l = KingdomWeatherOverlay::layers(overlay.kind());
  QStringList out;
  if (l.tint) out << "tint";
  if (l.warmGradient) out << "warm";
  if (l.groundMap) out << *l.groundMap;
  if (l.plate) out << l.plate->asset;
  if (l.fogGradient) out << "fog";
  // The enum's value indexes the list (rain 0, snow 1, storm 2), so the two must keep the same
  // order.
  if (l.precipitation) out << QStringList{"rain", "snow", "storm"}[int(*l.precipitation)];
  if (l.sunGlint) out << "glint";
  if (l.stormFlash) out << "flash";
  return out;
}

TEST(KingdomWeatherOverlay, TheCodeChoosesTheLayers) {
  const QStringList clear{"warm", "glint"};
  const QStringList clouds{"tint", "kingdom_weather_overcast_sky_plate"};
  const QStringList fog{"tint", "kingdom_weather_snow_fog_sky_plate", "fog"};
  const QStringList rain{"tint", "kingdom_weather_rain_sky_plate", "rain"};
  const QStringList snow{"kingdom_live_map_snow", "kingdom_weather_snow_fog_sky_plate", "snow"};
  const QStringList storm{"tint", "kingdom_weather_storm_sky_plate", "storm", "flash"};
  // Codes with no weather of their own count as clouds: 68 and 72 sit in gaps among the rain and
  // snow codes, 100 and -1 beyond either end.
  const struct {
    QList<qint64> codes;
    QStringList layers;
  } cases[] = {
      {{0, 1}, clear},
      {{2, 3, 68, 72, 100, -1}, clouds},
      {{45, 48}, fog},
      {{51, 53, 55, 56, 57, 61, 63, 65, 66, 67, 80, 81, 82}, rain},
      {{71, 73, 75, 77, 85, 86}, snow},
      {{95, 96, 99}, storm},
  };
  for (const auto& c : cases)
    for (const qint64 code : c.codes) EXPECT_EQ(drawn(code), c.layers) << code;
}

TEST(KingdomWeatherOverlay, StillValuesWhenNotAnimated) {
  for (const double t : {0.0, 3.0, 1e9}) {
    EXPECT_EQ(KingdomWeatherOverlay::glintOpacity(false, t), 0.2);
    EXPECT_EQ(KingdomWeatherOverlay::flashOpacity(false, t), 0);
  }
  // The glint breathes between 0.16 and 0.24.
  EXPECT_DOUBLE_EQ(KingdomWeatherOverlay::glintOpacity(true, 0), 0.2);
  // The sine peaks where 0.55 t = π/2, near t = 2.86 s: 0.2 + 0.04 = 0.24.
  EXPECT_NEAR(KingdomWeatherOverlay::glintOpacity(true, M_PI / 2 / 0.55), 0.24, 1e-12);
}

TEST(KingdomWeatherOverlay, ParticlesFollowTheirIndexAndTheTime) {
  const KingdomWeatherOverlay::Streak rain = KingdomWeatherOverlay::streak(P::rain, 0, {300, 700}, 42);
  // Two sways added up: 0.75 + 6.94, about 7.70.
  EXPECT_NEAR(rain.line.x1(), 4.5 * std::sin(15.54) + 7 * std::sin(7.98), 1e-9);
  EXPECT_NEAR(rain.line.x1(), 7.70, 0.005);
  EXPECT_DOUBLE_EQ(rain.line.y1(), 75.0);
  EXPECT_DOUBLE_EQ(rain.line.x2(), rain.line.x1() - 6.5);
  EXPECT_DOUBLE_EQ(rain.line.y2(), 75.0 + 13);
  EXPECT_DOUBLE_EQ(rain.width, 0.75);
  EXPECT_DOUBLE_EQ(rain.opacity, 0.2);

  const KingdomWeatherOverlay::Streak storm = KingdomWeatherOverlay::streak(P::storm, 0, {300, 700}, 1);
  EXPECT_DOUBLE_EQ(storm.line.y1(), 470.0 - 45);
  EXPECT_DOUBLE_EQ(storm.line.y2() - storm.line.y1(), 22);
  EXPECT_DOUBLE_EQ(storm.width, 1.0);

  // Flake 5: column frac(5 φ⁻¹), falling 49 points a second, 3 points wide.
  const QRectF flake = KingdomWeatherOverlay::snowFlake(5, {1000, 500}, 2);
  // The ten-digit constant matters: the full φ⁻¹ would move x by about 2.5e-7, past the tolerance
  // of 1e-9.
  EXPECT_NEAR(flake.x(), 1000 * (5 * 0.6180339887 - 3) + 10 * std::sin(0.72 * 2 + 6.5), 1e-9);
  // 285 + 50 = 335, still short of the wrap at 520, less 10 gives 325.
  EXPECT_DOUBLE_EQ(flake.y(), std::fmod(57 * 5 + 2 * 25.0, 520) - 10);
  EXPECT_EQ(flake.size(), QSizeF(3, 3));
}

TEST(KingdomWeatherOverlay, TheStormFlashesTwiceEverySixSeconds) {
  const struct {
    double t, opacity;
  } cases[] = {
      {0, 0.22},      {0.0799, 0.22}, {0.08, 0}, {0.12, 0}, {0.16, 0}, {0.1601, 0.12},
      {0.2199, 0.12}, {0.22, 0},      {3, 0},    {6, 0.22}, {6.1, 0},
  };
  // The times straddle each edge: the first flash includes 0 but not 0.08, the second excludes
  // both 0.16 and 0.22, and t = 6 starts the cycle again.
  for (const auto& c : cases) EXPECT_EQ(KingdomWeatherOverlay::flashOpacity(true, c.t), c.opacity) << c.t;
}

TEST(KingdomWeatherOverlay, ThePlateCoversTheTopOfTheAspectFilledMap) {
  // The width decides the scale: 2000 / 1672 ≈ 1.196 against 800 / 941 ≈ 0.85. The map is then
  // 1125.6 high, so its top lies (800 - 1125.6) / 2 = -162.8, and the band is 330 × 1.196 ≈ 394.7.
  const QRectF wide = KingdomWeatherOverlay::plateRect({2000, 800});
  EXPECT_DOUBLE_EQ(wide.width(), 2000);
  EXPECT_NEAR(wide.height(), 394.7, 0.05);
  EXPECT_NEAR(wide.top(), -162.8, 0.05);
  EXPECT_EQ(KingdomWeatherOverlay::plateRect({1672, 941}), QRectF(0, 0, 1672, 330));
}

TEST(KingdomWeatherOverlay, ComparesItsFieldsExactly) {
  const KingdomWeatherOverlay a{{QStringLiteral("cloud.rain.fill"), 12, 61}, {800, 450}, true};
  KingdomWeatherOverlay b = a;
  EXPECT_EQ(a, b);
  b.viewportSize.setWidth(800.0000001);
  EXPECT_NE(a, b);
  // Reset before each change, so that one field alone makes the difference.
  b = a;
  b.weather.tempC = 13;
  EXPECT_NE(a, b);
  b = a;
  b.animated = false;
  EXPECT_NE(a, b);
}

TEST(KingdomWeatherOverlay, AMissingPlateDrawsNothingButTheRestStill) {
  KingdomZoneMapImageCache none([](const QString&) { return std::nullopt; });
  const KingdomWeatherOverlay rain{{QString(), 0, 61}, {200, 100}, false};
  QImage canvas(200, 100, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  rain.paintStill(painter, none);
  painter.end();
  // The tint alone: white multiplied by the rain's blue at 22 %.
  const QColor tinted = canvas.pixelColor(100, 90);
  // The plate's band would end near y = 33 at this size, so the pixel at y = 90 shows the tint of
  // the whole map.
  EXPECT_LT(tinted.red(), 255);
  EXPECT_LT(tinted.red(), tinted.blue());
}

}  // namespace
