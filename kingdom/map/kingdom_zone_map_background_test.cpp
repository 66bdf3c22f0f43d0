/*
 * Paints the zone backgrounds and the kingdom map's background into images in memory and compares
 * pixels, sizes and lookups with what is expected. Where the picture must be missing or known, a
 * test gives the cache its own loader: one that finds nothing, or Pictures, which serves plain
 * colours and records the names asked for. The tests of the real art go through the shared cache
 * instead and need the sprite folders to hold it. The stretching test also depends on the scalings
 * that drawStretched() keeps between calls.
 */
#include "kingdom/map/kingdom_zone_map_background.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "kingdom/map/kingdom_map_background.h"
#include "kingdom/map/kingdom_zone_map_image_cache.h"
#include "rules/core/loc.h"

namespace {

// Within 3 of each channel: a gradient's corner pixel lies a hair past its stop.
::testing::AssertionResult near(const QColor& actual, const QColor& expected) {
  // Alpha is not compared, and a difference of exactly 3 still passes.
  if (std::abs(actual.red() - expected.red()) <= 3 && std::abs(actual.green() - expected.green()) <= 3 &&
      std::abs(actual.blue() - expected.blue()) <= 3)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << actual.name().toStdString() << " is not " << expected.name().toStdString();
}

QImage painted(const KingdomZoneMapBackground& background, Appearance appearance,
               KingdomZoneMapImageCache& cache, QSize size = {200, 100}) {
  QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
  // Starts transparent, so a pixel the background leaves out cannot pass for a painted one.
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  background.paint(painter, QRectF(QPointF(), QSizeF(size)), appearance, cache);
  return canvas;
}

TEST(KingdomZoneMapBackground, APictureFillsTheFrameCroppedEquallyOnTheCutAxis) {
  // The larger of the two ratios is the scale. For 100 × 50 in the frame at (10, 20) of 400 × 100
  // it is 4, not 2: the picture becomes 400 × 200, and half of the 100 too many goes above, 20 -
  // 50 = -30.
  const struct {
    QSizeF image;
    QRectF frame;
    QRectF picture;
  } cases[] = {
      // Wider than the picture: top and bottom cut equally.
      {{1672, 941}, {0, 0, 3344, 941}, {0, -470.5, 3344, 1882}},
      {{100, 50}, {10, 20, 400, 100}, {10, -30, 400, 200}},
      // Taller: the sides cut equally.
      {{100, 50}, {0, 0, 100, 100}, {-50, 0, 200, 100}},
      {{1672, 941}, {0, 0, 1672, 941}, {0, 0, 1672, 941}},
  };
  for (const auto& c : cases) EXPECT_EQ(KingdomZoneMapBackground::pictureRect(c.image, c.frame), c.picture);
}

// Scalings are kept between paints: a picture changed since, another size or
// another picture is scaled afresh.
TEST(KingdomZoneMapBackground, AStretchedPictureIsScaledAfreshWhenItOrItsSizeChanges) {
  // The canvas has the target's size and no transform, so the ratio is 1 and drawStretched() goes
  // through scaledPicture() and its kept list.
  const auto stretched = [](const QImage& picture, QSize size) {
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    KingdomZoneMapBackground::drawStretched(painter, QRectF(QPointF(), QSizeF(size)), picture);
    return canvas;
  };
  QImage picture(4, 4, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::red);
  // The bottom-right pixel shows that the 4 × 4 picture was stretched over the whole target.
  EXPECT_EQ(stretched(picture, {40, 20}).pixelColor(39, 19), QColor(Qt::red));
  // Filling the same QImage renews its cache key, so the red scaling kept for 40 × 20 no longer
  // matches.
  picture.fill(Qt::blue);
  EXPECT_EQ(stretched(picture, {40, 20}).pixelColor(39, 19), QColor(Qt::blue));
  EXPECT_EQ(stretched(picture, {80, 40}).pixelColor(79, 39), QColor(Qt::blue));
  // Same dimensions and same target as the blue picture: the cache key alone tells them apart.
  QImage other(4, 4, QImage::Format_ARGB32_Premultiplied);
  other.fill(Qt::green);
  EXPECT_EQ(stretched(other, {80, 40}).pixelColor(79, 39), QColor(Qt::green));
  // The list now holds green at 80 × 40, then blue at 80 × 40 and at 40 × 20; the first red
  // scaling has dropped out. This call finds the second entry and moves it to the front.
  EXPECT_EQ(stretched(picture, {80, 40}).size(), QSize(80, 40));
}

TEST(KingdomZoneMapBackground, WithoutItsPictureAZoneShowsItsGradientInTheAppearanceOfThePaint) {
  KingdomZoneMapImageCache none([](const QString&) { return std::nullopt; });
  // One background serves both rounds: its colour pairs are resolved at the paint, not when it is
  // built.
  const KingdomZoneMapBackground forge = KingdomZoneMapBackground::ticketForge();
  for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
    const QImage canvas = painted(forge, appearance, none);
    // The first stop at the top-left corner, the last at the bottom-right.
    EXPECT_TRUE(near(canvas.pixelColor(0, 0), forge.gradient.first().resolve(appearance)));
    EXPECT_TRUE(near(canvas.pixelColor(199, 99), forge.gradient.last().resolve(appearance)));
  }
}

TEST(KingdomZoneMapBackground, TheFiveZonesDrawTheirArt) {
  for (const KingdomZoneMapBackground& zone :
       {KingdomZoneMapBackground::ticketForge(), KingdomZoneMapBackground::deadlines(),
        KingdomZoneMapBackground::reminders(), KingdomZoneMapBackground::taskMap(),
        KingdomZoneMapBackground::monthCalendar()}) {
    SCOPED_TRACE(zone.asset.toStdString());
    ASSERT_EQ(zone.gradient.size(), 3);
    // image() returns by value; binding the result to a const reference keeps it alive to the end
    // of the loop's body.
    const std::optional<QImage>& art = KingdomZoneMapImageCache::shared().image(zone.asset);
    ASSERT_TRUE(art);
    // Sharp: the frame at the art's own size is the art, pixel for pixel.
    const QImage canvas = painted(zone, Appearance::dark, KingdomZoneMapImageCache::shared(), art->size());
    // QImage's comparison also takes in the format, so the art is brought to the canvas's format
    // first.
    EXPECT_EQ(canvas, art->convertToFormat(QImage::Format_ARGB32_Premultiplied));
  }
}

// Its districts' names are painted on the household map: in English, the
// picture with the English names.
TEST(KingdomZoneMapBackground, TheTaskMapIsPaintedInTheLanguageShown) {
  EXPECT_EQ(KingdomZoneMapBackground::taskMap().asset, QStringLiteral("kingdom_task_map"));
  // taskMap() asks for the language at each call, so the same call names another picture from here
  // on.
  const Loc::LanguageScope english(QStringLiteral("en"));
  EXPECT_EQ(KingdomZoneMapBackground::taskMap().asset, QStringLiteral("kingdom_task_map_en"));
  EXPECT_TRUE(KingdomZoneMapImageCache::shared().image(KingdomZoneMapBackground::taskMap().asset));
}

// A picture for each name present, each of its own colour.
struct Pictures {
  QHash<QString, QColor> present;
  QStringList asked;
  // The loader captures `this`, so a Pictures must stay where it was built. It reads `present` at
  // each load, which lets a test fill the map after construction but before the first paint.
  KingdomZoneMapImageCache cache{[this](const QString& name) -> std::optional<QImage> {
    // Noted before the check, so that failed lookups are recorded too.
    asked << name;
    if (!present.contains(name)) return std::nullopt;
    QImage image(16, 9, QImage::Format_ARGB32_Premultiplied);
    image.fill(present.value(name));
    return image;
  }};
};

TEST(KingdomMapBackground, PicksTheFirstPictureItCanHave) {
  const QString none = QStringLiteral("kingdom_live_map_no_buildings");
  const QString live = QStringLiteral("kingdom_live_map");
  const QString calendar = QStringLiteral("kingdom_calendar_map");
  // The picture without buildings is asked for only when progressive; the search then goes on to
  // the live map and the calendar and stops at the first one present.
  const struct {
    bool progressive;
    QStringList present;
    QString drawn;  // empty: the gradient
    QStringList asked;
  } cases[] = {
      {false, {none, live, calendar}, live, {live}},   {true, {none, live, calendar}, none, {none}},
      {true, {live, calendar}, live, {none, live}},    {true, {calendar}, calendar, {none, live, calendar}},
      {false, {calendar}, calendar, {live, calendar}}, {true, {}, {}, {none, live, calendar}},
  };
  const QList<QColor> colours{Qt::red, Qt::green, Qt::blue};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.present.join(',').toStdString() + (c.progressive ? " progressive" : ""));
    Pictures pictures;
    // Each name keeps its colour whichever others are present: red without buildings, green for
    // the live map, blue for the calendar.
    for (const QString& name : {none, live, calendar})
      if (c.present.contains(name))
        pictures.present.insert(name, colours[QStringList{none, live, calendar}.indexOf(name)]);
    const KingdomMapBackground background{c.progressive};
    QImage canvas(32, 18, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    background.paint(painter, QRectF(0, 0, 32, 18), Appearance::light, pictures.cache);
    painter.end();
    const QColor expected = c.drawn.isEmpty()
                                ? KingdomMapBackground::gradient().first().resolve(Appearance::light)
                                : pictures.present.value(c.drawn);
    EXPECT_TRUE(near(canvas.pixelColor(0, 0), expected));
    // Compares the order as well as the names.
    EXPECT_EQ(pictures.asked, c.asked);
    // A second paint looks nothing up again.
    background.selectedImage(pictures.cache);
    // The cache keeps misses as well as pictures, so even the case with nothing present asks for
    // no name twice.
    EXPECT_EQ(pictures.asked, c.asked);
  }
}

TEST(KingdomMapBackground, TheGradientFollowsTheAppearance) {
  // Nothing is present, so each lookup fails and the gradient is painted.
  Pictures nothing;
  for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
    QImage canvas(100, 50, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    KingdomMapBackground{}.paint(painter, QRectF(0, 0, 100, 50), appearance, nothing.cache);
    painter.end();
    EXPECT_TRUE(near(canvas.pixelColor(0, 0), KingdomMapBackground::gradient()[0].resolve(appearance)));
    EXPECT_TRUE(near(canvas.pixelColor(99, 49), KingdomMapBackground::gradient()[2].resolve(appearance)));
  }
}

TEST(KingdomMapBackground, TheArtFillsATwiceWideViewCutEquallyAboveAndBelow) {
  const std::optional<QImage> art =
      KingdomMapBackground{true}.selectedImage(KingdomZoneMapImageCache::shared());
  ASSERT_TRUE(art);
  // The weather overlay's kSourceSize is this same size; art of other dimensions would no longer
  // line up with its plates.
  EXPECT_EQ(art->size(), QSize(1672, 941));
  EXPECT_EQ(KingdomZoneMapBackground::pictureRect(QSizeF(art->size()), QRectF(0, 0, 3344, 941)),
            QRectF(0, -470.5, 3344, 1882));
}

}  // namespace
