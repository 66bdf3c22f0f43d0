#pragma once
// Calendar colours travel as text: a number sign and six hexadecimal digits.

#include <QColor>
#include <QString>
#include <optional>

// Reads "#RRGGBB" or "RRGGBB": blanks around it (not line breaks) are
// ignored, the digits take either case, and exactly six characters must
// remain after one leading "#". Those six read as an unsigned number the way
// the standard integer parser does, so "+abcde" is 0x0ABCDE and "-00000" is
// black, while any other minus is refused. The colour is opaque sRGB and does
// not follow the appearance. Absent for anything else.
std::optional<QColor> colorFromHexString(const std::optional<QString>& text);

// "#RRGGBB" in upper case, each channel × 255 rounded halves away from zero,
// without clamping (an extended-range channel is written as it comes).
// Absent for an invalid colour.
std::optional<QString> hexRGB(const QColor& color);
