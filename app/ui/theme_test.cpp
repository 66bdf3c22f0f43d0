/*
 * Checks the colours, fonts and contrast floors of the theme against literal values and measured
 * pixels. Colour tests go from a pair through an appearance, or through a widget's palette, to a
 * QColor; contrast tests flatten translucent colours before measuring them. Font tests share one
 * registration per process, so each must hold whichever of them ran first. The widgets and fonts
 * need a running QApplication.
 */
#include "app/ui/theme.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "platform/threads/worker_pool.h"

namespace {

TEST(Theme, PairsResolvePerAppearance) {
  EXPECT_EQ(Theme::base.resolve(Appearance::light), QColor(0xCF, 0xE0, 0xF2));
  EXPECT_EQ(Theme::base.resolve(Appearance::dark), QColor(0x10, 0x0A, 0x20));
  EXPECT_EQ(Theme::onAccentText.resolve(Appearance::dark), QColor(0x0C, 0x08, 0x20));
  EXPECT_EQ(Theme::amber.resolve(Appearance::light), QColor(0xD2, 0x86, 0x2C));
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(Theme::rarityColor(Rarity::legendary), (ColorPair{0xA8761F, 0xE8C25E}));
  EXPECT_EQ(Theme::rarityColor(Rarity::common).resolve(Appearance::dark), QColor(0x9A, 0xA3, 0xB0));
}

TEST(Theme, WidgetsResolveFromTheirPalette) {
  QWidget w;
  w.setPalette(Theme::palette(Appearance::dark));
  EXPECT_EQ(Theme::appearanceOf(&w), Appearance::dark);
  EXPECT_EQ(Theme::color(Theme::text, &w), QColor(0xEF, 0xE9, 0xFB));
  // Switching the palette switches every colour resolved afterwards.
  w.setPalette(Theme::palette(Appearance::light));
  EXPECT_EQ(Theme::appearanceOf(&w), Appearance::light);
  EXPECT_EQ(Theme::color(Theme::text, &w), QColor(0x0C, 0x1C, 0x3E));
}

TEST(Theme, AForcedAppearanceHoldsForTheWidgetAndItsChildrenWhateverTheWindow) {
  QWidget window;
  window.setPalette(Theme::palette(Appearance::dark));
  auto* flow = new QWidget(&window);
  auto* child = new QWidget(flow);
  // A sibling of the forced widget, to show that forcing reaches down to children but not sideways
  // or up to the window.
  auto* beside = new QWidget(&window);
  Theme::forceAppearance(flow, Appearance::light);
  EXPECT_EQ(Theme::appearanceOf(child), Appearance::light);
  EXPECT_EQ(Theme::color(Theme::text, child), QColor(0x0C, 0x1C, 0x3E));
  EXPECT_EQ(Theme::appearanceOf(beside), Appearance::dark);
  // The app switching its palette later leaves the forced part alone.
  window.setPalette(Theme::palette(Appearance::light));
  window.setPalette(Theme::palette(Appearance::dark));
  // Reads the child's own palette rather than appearanceOf, since standard widgets paint from it
  // directly.
  EXPECT_EQ(child->palette().color(QPalette::Window), Theme::base.resolve(Appearance::light));
}

TEST(Theme, BundledFacesRegister) {
  Theme::registerFontsIfNeeded();
  Theme::registerFontsIfNeeded();  // a second call changes nothing
  for (const char* face : {"PixelifySans-Bold", "Nunito-Regular", "Nunito-Bold", "Nunito-ExtraBold"})
    EXPECT_TRUE(Theme::hasFace(QString::fromLatin1(face))) << face;
  EXPECT_FALSE(Theme::hasFace(QStringLiteral("Nunito-Hairline")));
  EXPECT_EQ(Theme::body(14).family(), QStringLiteral("Nunito"));
  EXPECT_EQ(Theme::body(14, true).weight(), QFont::Bold);
  EXPECT_EQ(Theme::num(12).weight(), QFont::ExtraBold);
  // The pixel face as fitted to the size's pixels.
  EXPECT_EQ(Theme::display(20).family(), QStringLiteral("Pixelify Sans Grid 20"));
  EXPECT_EQ(Theme::display(20).pixelSize(), 20);
}

// At the start the files are read on the pool while the app is built.
TEST(Theme, TheFilesReadOnThePoolServeTheFaces) {
  Theme::registerFontsSoon();
  // The font database is queried directly below, and that does not wait for the registration as
  // Theme::body does; without this line the families could still be absent.
  WorkerPool::waitForDone();
  EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Nunito")));
  EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Pixelify Sans")));
  EXPECT_EQ(Theme::body(14).family(), QStringLiteral("Nunito"));
}

TEST(Theme, HourRulesStandOutFromTheGridInBothAppearances) {
  for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
    const QColor grid = Theme::base.resolve(appearance);
    // Today's column is tinted with the primary colour at 6 %.
    QColor today = Theme::primary.resolve(appearance);
    today.setAlphaF(0.06f);
    for (const QColor& under : {grid, Theme::over(today, grid)}) {
      // The rule may be translucent, while contrastRatio takes opaque colours, so it is flattened
      // onto the background first and then compared with that same background.
      const double ratio = Theme::contrastRatio(Theme::over(Theme::hourRule(appearance), under), under);
      EXPECT_GE(ratio, appearance == Appearance::dark ? 1.5 : 1.0);
    }
  }
  // The top of the scale: (1 + 0.05) / (0 + 0.05) = 21.
  EXPECT_NEAR(Theme::contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
}

TEST(Theme, ThePixelFaceIsDrawnUnsmoothedAtSizesWhereItsDigitsStayApart) {
  // Asked sizes snap to a size the face is fitted to, so 18 and 19 both draw at 20, while 20 and
  // 40 stay as they are.
  struct Case {
    qreal asked;
    int drawn;
  } cases[] = {{15, 16}, {13, 14}, {19, 20}, {18, 20}, {10, 11}, {20, 20}, {40, 40}};
  for (const Case& c : cases) {
    const QFont font = Theme::display(c.asked);
    EXPECT_EQ(font.pixelSize(), c.drawn) << c.asked;
    EXPECT_TRUE(font.styleStrategy() & QFont::NoAntialias) << c.asked;
  }
  // Drawn so, "2026" and "2028" differ by far more than a smudge.
  const auto picture = [](const QString& text) {
    // One grey channel filled with white and drawn on with the default black pen: an unsmoothed
    // glyph leaves only 0 and 255, and any smoothing shows as a value between.
    QImage image(80, 30, QImage::Format_Grayscale8);
    image.fill(255);
    QPainter p(&image);
    p.setFont(Theme::display(15));
    p.drawText(QPointF(2, 22), text);
    return image;
  };
  const QImage a = picture(QStringLiteral("2026")), b = picture(QStringLiteral("2028"));
  int differing = 0, grey = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      // Both pictures have the same size and text origin, and the strings differ in their last
      // digit alone, so each differing pixel comes from the 6 against the 8.
      differing += a.pixelColor(x, y) != b.pixelColor(x, y);
      const int v = a.pixelColor(x, y).value();
      grey += v > 0 && v < 255;
    }
  EXPECT_GE(differing, 3);  // the open top of the 6, a few whole pixels
  EXPECT_EQ(grey, 0);       // black or white, nothing in between
}

}  // namespace

TEST(Theme, EveryWordColourOfAQuickAddSentenceReadsOnTheCard) {
  for (SpanColorRole role : allCases<SpanColorRole>()) {
    for (Appearance appearance : {Appearance::light, Appearance::dark}) {
      const double ratio =
          Theme::contrastRatio(Theme::spanColor(role).resolve(appearance), Theme::card.resolve(appearance));
      // 4.5:1 is the usual accessibility minimum for text of normal size.
      EXPECT_GE(ratio, 4.5) << toString(role).toStdString() << int(appearance);
    }
  }
}
