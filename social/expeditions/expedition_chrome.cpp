/*
 * Supplies the labels, pills and dark panels that the expedition screens are put together from.
 * Labels share one styling step and differ in colour: a fixed QColor is written into the palette
 * at once, while a colour pair is resolved when the label is shown and again when its palette
 * changes. Widgets go to the parent passed in, and centre then installs the layout that places a
 * finished panel in its host.
 */
#include "social/expeditions/expedition_chrome.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>

#include "app/ui/theme.h"

namespace ExpeditionChrome {

namespace {

constexpr ColorPair kBlack{0x000000, 0x000000};

// A label that takes its colour pair again when the appearance changes.
class PairLabel : public QLabel {
 public:
  PairLabel(const QString& text, ColorPair color, QWidget* parent) : QLabel(text, parent), color_(color) {}

 protected:
  void changeEvent(QEvent* event) override {
    QLabel::changeEvent(event);
    // setPalette inside recolor sends another PaletteChange to this label; without the flag the
    // two would call each other without end.
    if (event->type() == QEvent::PaletteChange && !recoloring_) recolor();
  }
  void showEvent(QShowEvent* event) override {
    // The first colouring happens here, as the constructor only stores the pair.
    recolor();
    QLabel::showEvent(event);
  }

 private:
  void recolor() {
    recoloring_ = true;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Theme::color(color_, this));
    setPalette(p);
    recoloring_ = false;
  }
  ColorPair color_;
  bool recoloring_ = false;
};

void styleLabel(QLabel* l, const QFont& font) {
  // Inside a button a label would take the button's text role.
  l->setForegroundRole(QPalette::WindowText);
  // Plain text keeps a title containing something like <b> from being read as markup.
  l->setTextFormat(Qt::PlainText);
  l->setFont(font);
  l->setAlignment(Qt::AlignCenter);
  l->setWordWrap(true);
}

}  // namespace

QLabel* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent, int lines) {
  auto* l = new QLabel(text, parent);
  styleLabel(l, font);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, color);
  l->setPalette(p);
  // A line spacing of 30 with two lines gives a cap of 62 pixels; with 0 lines the height stays
  // free.
  if (lines > 0) l->setMaximumHeight(QFontMetrics(font).lineSpacing() * lines + 2);
  return l;
}

QLabel* themedLabel(const QString& text, const QFont& font, ColorPair color, QWidget* parent) {
  auto* l = new PairLabel(text, color, parent);
  styleLabel(l, font);
  return l;
}

QWidget* pill(const QString& text, ColorPair tint, QWidget* parent) {
  auto* box = new PanelBox(PanelStyle{tint, 0.8, std::nullopt, 1.0, 1.5, false, 0, true}, parent);
  box->column()->setContentsMargins(16, 8, 16, 8);
  box->column()->addWidget(label(text, Theme::body(15, true), Qt::white, box));
  box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return box;
}

PanelBox* panel(double opacity, int padding, QWidget* parent) {
  auto* box = new PanelBox(PanelStyle{kBlack, opacity, std::nullopt, 1.0, 1.5, false, 22, false}, parent);
  box->column()->setContentsMargins(padding, padding, padding, padding);
  box->column()->setSpacing(18);
  box->setMaximumWidth(620);
  box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
  return box;
}

void centre(QWidget* host, QWidget* panel) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  // The 1:100:1 stretches favour the panel up to its maximum width. A host 1020 wide leaves 972
  // inside the margins, so a panel capped at 620 gets 176 on either side.
  row->addWidget(panel, 100);
  row->addStretch(1);
  // The host must not have a layout yet, since Qt refuses a second one.
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->addStretch(1);
  layout->addLayout(row);
  layout->addStretch(1);
}

}  // namespace ExpeditionChrome
