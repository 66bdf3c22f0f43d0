#pragma once
// The 28-point round icon button of the screens: a symbol from the icon
// catalogue on a circle filled with one colour and stroked with the border.
// Only the circle answers the pointer; a pressed button dims its symbol.

#include <QAbstractButton>

#include "app/ui/color_pair.h"
#include "app/ui/theme.h"

class RoundIconButton : public QAbstractButton {
 public:
  struct Look {
    ColorPair fill = Theme::cardElevated;
    ColorPair tint = Theme::primary;
    double iconSize = 12;
  };

  RoundIconButton(QString symbol, Look look, QWidget* parent);
  RoundIconButton(QString symbol, QWidget* parent) : RoundIconButton(std::move(symbol), Look{}, parent) {}

  static constexpr int size = 28;

  const QString& symbol() const { return symbol_; }
  void setSymbol(const QString& symbol);

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The circle and its symbol, in the painter's current transform.
  void paintFace(QPainter& painter);
  bool hitButton(const QPoint& pos) const override;

 private:
  QString symbol_;
  Look look_;
};
