/*
 * Checks panels by comparing rendered pixels and buttons by counting clicks from simulated keys.
 * The panel test runs a painted box and a picture-keeping box through the same changes, using
 * shot() to capture both.
 */
#include "app/ui/panel_button.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <functional>

#include "app/ui/theme.h"

namespace {

QImage shot(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
  // The image starts uninitialised, and leftover bytes would make equal panels compare unequal.
  image.fill(Qt::transparent);
  // On nothing: the panel's own pixels, not the window's colour under them.
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

TEST(PanelBox, AKeptPictureDrawsWhatAPaintedPanelDrawsThroughEveryChange) {
  const PanelStyle plain{Theme::card, 0.82, Theme::primary, 0.28, 1, false, 9};
  PanelBox painted(plain);
  PanelBox kept(plain);
  kept.keepPanelPicture();
  const struct {
    const char* name;
    std::function<void(PanelBox&)> change;
  } steps[] = {
      {"first", [](PanelBox& box) { box.resize(200, 76); }},
      {"another style", [](PanelBox& box) { box.setPanelStyle({Theme::ember, 0.16, Theme::ember, 0.62, 2, false, 9}); }},
      {"another size", [](PanelBox& box) { box.resize(120, 300); }},
      {"another appearance", [](PanelBox& box) { Theme::forceAppearance(&box, Appearance::dark); }},
  };
  // Changes build up on the same two boxes, so from the second step on the kept box already holds
  // a picture that must be replaced. The style step leaves the size at 200 by 76, so it passes
  // only if setPanelStyle empties the picture.
  for (const auto& step : steps) {
    step.change(painted);
    step.change(kept);
    EXPECT_EQ(shot(kept), shot(painted)) << step.name;
  }
}

}  // namespace

// Space presses any of them; Return and Enter only a form's default one.
TEST(PanelButton, TheKeysPressItAndReturnOnlyOnceItIsTheDefault) {
  const struct {
    bool isDefault;
    Qt::Key key;
    int clicks;
  } cases[] = {{false, Qt::Key_Space, 1},
               {false, Qt::Key_Return, 0},
               {true, Qt::Key_Return, 1},
               {true, Qt::Key_Enter, 1},
               {true, Qt::Key_Escape, 0}};
  for (const auto& c : cases) {
    // A fresh button for each case keeps default state and focus from carrying over.
    PanelButton button(PanelStyle{});
    button.setDefault(c.isDefault);
    int clicks = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
    // Sends press and release, since Space clicks on release while Return clicks on press.
    QTest::keyClick(&button, c.key);
    EXPECT_EQ(clicks, c.clicks) << c.isDefault << " " << c.key;
  }
}
