/*
 * Builds each button in steps: a PanelButton or one of its subclasses gives the panel, the row's
 * margins are set, and titled adds the label and fixes the size policy. setTitle and withSymbol
 * work later on the finished button and find its label as a direct ThemedText child, so they count
 * on titled having run. The two subclasses differ in how they fade: one replaces its panel's
 * style, the other puts opacity effects on its children.
 */
#include "app/ui/kit_buttons.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>

#include "app/ui/symbol_view.h"
#include "app/ui/theme.h"
#include "app/ui/themed_text.h"

namespace {

constexpr qreal kDisabledOpacity = 0.4;

PanelStyle tinted(ColorPair tint, bool enabled) {
  return PanelStyle{.fill = tint, .fillOpacity = enabled ? 1.0 : kDisabledOpacity, .radius = 8};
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
  // Kept because the whole style is rebuilt from it at each change of the enabled state.
  ColorPair tint_;
};

// Disabled, its title and symbol fade to 40 %.
class LinkButton : public PanelButton {
 public:
  explicit LinkButton(QWidget* parent) : PanelButton(PanelStyle{.radius = 6}, parent) {}

 protected:
  void changeEvent(QEvent* event) override {
    PanelButton::changeEvent(event);
    if (event->type() != QEvent::EnabledChange) return;
    // Direct children are enough, since an effect on a widget also covers what that widget holds.
    for (QWidget* part : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (isEnabled()) {
        // Given null, Qt deletes the effect set earlier, and the part is drawn at full strength
        // again.
        part->setGraphicsEffect(nullptr);
      } else {
        auto* faded = new QGraphicsOpacityEffect(part);
        faded->setOpacity(kDisabledOpacity);
        part->setGraphicsEffect(faded);
      }
    }
  }
};

// The title goes to three places, the label, the button's own text and its accessible name, and
// setTitle renews the same three. The fixed policies keep a layout from stretching the button
// beyond its size hint.
PanelButton* titled(PanelButton* button, const QString& title, ColorPair color, QFont font) {
  auto* text = new ThemedText(title, font, color, button);
  text->setAlignment(Qt::AlignCenter);
  button->add(text);
  button->setText(title);
  button->setAccessibleName(title);
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return button;
}

PanelButton* padded(PanelButton* button) {
  button->row()->setContentsMargins(16, 7, 16, 7);
  return button;
}

}  // namespace

namespace KitButtons {

PanelButton* filled(const QString& title, ColorPair tint, QWidget* parent, ColorPair text) {
  return titled(padded(new TintedButton(tint, parent)), title, text, Theme::body(13, true));
}

PanelButton* plain(const QString& title, QWidget* parent) {
  auto* button = new PanelButton(PanelStyle{.fill = Theme::cardElevated,
                                            .stroke = Theme::border,
                                            .strokeOpacity = 0.3,
                                            .strokeWidth = 1,
                                            .radius = 8},
                                 parent);
  return titled(padded(button), title, Theme::text, Theme::body(13));
}

PanelButton* link(const QString& title, ColorPair tint, QWidget* parent, int size, bool bold) {
  auto* button = new LinkButton(parent);
  // Room for the keyboard's ring about the title.
  button->row()->setContentsMargins(4, 2, 4, 2);
  return titled(button, title, tint, Theme::body(size, bold));
}

void setTitle(PanelButton* button, const QString& title) {
  if (auto* text = button->findChild<ThemedText*>(QString(), Qt::FindDirectChildrenOnly)) {
    text->setText(title);
    // A hidden label takes no room in the row, so an empty title leaves no blank beside a symbol.
    text->setVisible(!title.isEmpty());
  }
  button->setText(title);
  button->setAccessibleName(title);
  // With a fixed policy the width follows the size hint, so the layout has to be told to ask for
  // it again.
  button->updateGeometry();
}

PanelButton* withSymbol(PanelButton* button, const QString& symbol, ColorPair color) {
  auto* title = button->findChild<ThemedText*>(QString(), Qt::FindDirectChildrenOnly);
  // The symbol is as tall as the title's ascent and so follows its font size; 13 serves a button
  // without a label.
  const int size = title ? QFontMetrics(title->textFont()).ascent() : 13;
  auto* view = new SymbolView(symbol, size, color, button);
  view->setFixedSize(size, size);
  // A click on the symbol goes through to the button beneath it.
  view->setAttribute(Qt::WA_TransparentForMouseEvents);
  button->row()->setSpacing(5);
  button->row()->insertWidget(0, view, 0, Qt::AlignVCenter);
  return button;
}

}  // namespace KitButtons
