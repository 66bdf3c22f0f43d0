#include "app/ui/kit_buttons.h"

#include <QEvent>

#include "app/ui/theme.h"
#include "app/ui/themed_text.h"

namespace {

PanelStyle tinted(ColorPair tint, bool enabled) {
  return PanelStyle{.fill = tint, .fillOpacity = enabled ? 1.0 : 0.4, .radius = 8};
}

// Disabled, the tint fades to 40 %.
class TintedButton : public PanelButton {
 public:
  TintedButton(ColorPair tint, QWidget* parent) : PanelButton(tinted(tint, true), parent), tint_(tint) {}

 protected:
  void changeEvent(QEvent* event) override {
    PanelButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) setPanelStyle(tinted(tint_, isEnabled()));
  }

 private:
  ColorPair tint_;
};

PanelButton* titled(PanelButton* button, const QString& title, ColorPair color, bool bold) {
  button->row()->setContentsMargins(16, 7, 16, 7);
  auto* text = new ThemedText(title, Theme::body(13, bold), color, button);
  text->setAlignment(Qt::AlignCenter);
  button->add(text);
  button->setText(title);
  button->setAccessibleName(title);
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return button;
}

}  // namespace

namespace KitButtons {

PanelButton* filled(const QString& title, ColorPair tint, QWidget* parent, ColorPair text) {
  return titled(new TintedButton(tint, parent), title, text, true);
}

PanelButton* plain(const QString& title, QWidget* parent) {
  auto* button = new PanelButton(PanelStyle{.fill = Theme::cardElevated,
                                            .stroke = Theme::border,
                                            .strokeOpacity = 0.3,
                                            .strokeWidth = 1,
                                            .radius = 8},
                                 parent);
  return titled(button, title, Theme::text, false);
}

}  // namespace KitButtons
