#pragma once
// A picture with its colours drawn towards their grey (Rec. 709 luma):
// saturation 1 keeps them, 0 leaves the grey alone; alpha is kept.

#include <QImage>

QImage desaturated(const QImage& image, double saturation);
