#pragma once
// The app's style: Fusion for the standard controls, with the scroll bars
// drawn as the kit draws the rest: a thin rounded thumb in the theme's faint
// text colour over no track and no arrow buttons, darker while the pointer is
// on it or drags it. Its colours follow the appearance of the scroll bar's
// window.

#include <QProxyStyle>

class KitStyle : public QProxyStyle {
  Q_OBJECT

 public:
  static constexpr int kExtent = 10;     // the bar's breadth
  static constexpr int kThumbInset = 2;  // around the thumb, inside the bar
  static constexpr int kThumbMinimum = 28;

  // Over Fusion.
  KitStyle();

  // The application's style, before its first window.
  static void install();

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                       const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returned = nullptr) const override;
};
