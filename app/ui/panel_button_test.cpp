#include "app/ui/panel_button.h"

#include <gtest/gtest.h>

#include <QImage>
#include <functional>

#include "app/ui/theme.h"

namespace {

QImage shot(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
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
  for (const auto& step : steps) {
    step.change(painted);
    step.change(kept);
    EXPECT_EQ(shot(kept), shot(painted)) << step.name;
  }
}

}  // namespace
