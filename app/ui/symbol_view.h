#pragma once
// One symbol of the icon catalogue at a fixed size, in one theme colour.

#include <QWidget>

#include "app/ui/color_pair.h"

class SymbolView : public QWidget {
 public:
  SymbolView(QString symbol, int size, ColorPair color, QWidget* parent);
  void setSymbol(QString symbol, ColorPair color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString symbol_;
  ColorPair color_;
};
