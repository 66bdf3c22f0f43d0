#pragma once
// Three passes of a box blur over the alpha of a premultiplied image: close
// to a Gaussian, and cheap on a shadow or a glow drawn once and kept. The
// colour is dropped: the result is black at the blurred alpha, to be tinted
// (composition "source in") or drawn as it is.

#include <QImage>

void blurAlpha(QImage& image, int radius);
