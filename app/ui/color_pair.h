#pragma once
// A fixed colour for each appearance. Screens keep pairs, never resolved
// colours, and resolve them while painting, so a switch between light and dark
// reaches every window at its next repaint without rebuilding anything.

#include <QColor>
#include <QtGlobal>

enum class Appearance { light, dark };

struct ColorPair {
  quint32 lightHex = 0;  // 0xRRGGBB
  quint32 darkHex = 0;

  // Opaque sRGB, each channel the byte over 255.
  QColor resolve(Appearance appearance) const;
  bool operator==(const ColorPair&) const = default;
};

// 0xRRGGBB as an opaque sRGB colour.
QColor colorFromHex(quint32 rgb);
