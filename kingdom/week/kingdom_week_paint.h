#pragma once
// The painted pieces the kingdom calendar screens share: a rounded plate
// filled and outlined, a capsule badge with a number, and a banner chip (a
// symbol and a bold text on the raised card colour), and the map both
// screens stand on.

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "app/ui/color_pair.h"

class QPainter;
class QWidget;

namespace KingdomWeekPaint {

// The observatory map over the base colour under a top-to-bottom black shade
// through three opacities, drawn at the widget's origin. The picture stays in
// `cache` until the widget's size or appearance changes.
struct MapBackdrop {
  std::array<qreal, 3> shade;
  QPixmap cache;
  std::optional<Appearance> appearance;

  void paint(QPainter& painter, const QWidget* widget);
};

// A widget's whole picture, painted once and copied at each paint until its
// content, size or appearance changes: the banner and the strip hold still
// while the player breathes and the people turn their heads.
struct WidgetPicture {
  QPixmap cache;
  std::optional<Appearance> appearance;
  bool stale = true;

  void invalidate() { stale = true; }
  // Paints the picture through `draw` when stale, then copies it at the origin.
  void paint(QPainter& painter, const QWidget* widget, const std::function<void(QPainter&)>& draw);
};

// The raster engine hands any fill or blend of more than about a hundred
// spans to its thread pool, whose wake-ups cost far more than the pixels of
// a widget's picture or of a plate a few dozen rows high; these stay on the
// painting thread by working in bands of whole device rows, which give the
// pixels of one fill.
//
// Copies a picture at the origin, one span per row.
constexpr int kCopyRows = 64;
void copyInBands(QPainter& painter, const QPixmap& picture);
// Runs `draw` once per band of `area` (logical points), clipped to it; an
// antialiased shape has a few spans per row. Each band rasterises the whole
// shape again, so a shape taller than a few bands, whose fill is worth the
// pool's threads, and any drawn by a rotated painter, are drawn whole.
constexpr int kShapeRows = 16;
constexpr int kBandedRows = 96;
void inBands(QPainter& painter, const QRectF& area, const std::function<void()>& draw);

// Pixel art resampled to `rect`, kept per picture and size: scaling a figure
// at each paint costs several times the copy. The rectangle's corner is
// rounded to the pixel.
void scaledImage(QPainter& painter, const QRectF& rect, const QImage& image);
// Text in the painter's font and pen, kept as a picture per text, font, size
// and colour: a colour emoji glyph is decoded anew each time it is drawn.
void textPicture(QPainter& painter, const QRectF& rect, int flags, const QString& text);

// The colour at `alpha` opacity, whatever it had.
QColor faded(QColor color, qreal alpha);

void plate(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill, const QColor& stroke,
           qreal strokeWidth);
// A 16-point capsule of amber holding the text in the number face.
void badge(QPainter& painter, const QRectF& rect, const QString& text, const QWidget* widget);
// The width of a banner chip with this symbol (may be empty) and text.
qreal chipWidth(const QString& text, bool hasSymbol);
void chip(QPainter& painter, const QRectF& rect, const QString& symbol, const QString& text, const QColor& foreground,
          const QWidget* widget);

}  // namespace KingdomWeekPaint
