/*
 * Keeps a symbol and a colour pair and paints them over its whole fixed square. The pair is
 * resolved at each paint, so a repaint follows the widget's current appearance.
 */
#include "app/ui/symbol_view.h"

#include <QPainter>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"

SymbolView::SymbolView(QString symbol, int size, ColorPair color, QWidget* parent)
    : QWidget(parent), symbol_(std::move(symbol)), color_(color) {
  setFixedSize(size, size);
}

void SymbolView::setSymbol(QString symbol, ColorPair color) {
  symbol_ = std::move(symbol);
  color_ = color;
  update();
}

void SymbolView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  IconCatalogue::paint(p, rect(), symbol_, Theme::color(color_, this));
}
