#include "app/ui/mixed_color.h"

#include <algorithm>

QColor mixedColor(const QColor& from, const QColor& to, double share) {
  const float t = float(std::clamp(share, 0.0, 1.0));
  const auto mix = [t](float a, float b) { return a + (b - a) * t; };
  return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()), mix(from.blueF(), to.blueF()),
                          mix(from.alphaF(), to.alphaF()));
}

QColor fadedColor(QColor color, double opacity) {
  color.setAlphaF(float(color.alphaF() * opacity));
  return color;
}
