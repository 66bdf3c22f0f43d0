#include "app/ui/color_pair.h"

QColor colorFromHex(quint32 rgb) {
  return QColor::fromRgb(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

QColor ColorPair::resolve(Appearance appearance) const {
  return colorFromHex(appearance == Appearance::dark ? darkHex : lightHex);
}
