/*
 * Draws through a QPainter when there is one and otherwise just returns sizes, so a caller can run
 * the same layout code to measure and to paint. The text methods compute their size from the font
 * in both cases, while boxes, symbols and sprites simply do nothing without a painter. Capsules
 * are composed from the box and line methods.
 */
#include "kingdom/panels/archives_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>

#include "app/ui/icon_catalogue.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"

QColor ArchivesPainter::colour(ColorPair pair, qreal opacity) const {
  QColor c = Theme::color(pair, widget);
  // Scales the theme colour's own alpha instead of replacing it: 0.5 at an opacity of 0.5 gives
  // 0.25.
  c.setAlphaF(c.alphaF() * opacity);
  return c;
}

void ArchivesPainter::box(const QRectF& rect, qreal radius, const QColor& fill, const QColor& stroke,
                          qreal strokeWidth) const {
  if (!painter || rect.isEmpty()) return;
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  // An invalid colour, such as a default QColor, means no fill, which leaves an outline alone.
  if (fill.isValid()) painter->fillPath(path, fill);
  // The pen is centred on the edge, so a stroke of width 2 reaches 1 beyond the rect.
  if (strokeWidth > 0) painter->strokePath(path, QPen(stroke, strokeWidth));
}

qreal ArchivesPainter::line(const QRectF& rect, const QString& text, const QFont& font, const QColor& colour,
                            Qt::Alignment alignment) const {
  const QFontMetricsF metrics(font);
  if (painter) {
    painter->setFont(font);
    painter->setPen(colour);
    // A negative width is raised to 0 before eliding. The returned height is the font's, whatever
    // the rect's height.
    painter->drawText(rect, int(alignment | Qt::AlignVCenter),
                      metrics.elidedText(text, Qt::ElideRight, std::max<qreal>(rect.width(), 0)));
  }
  return metrics.height();
}

qreal ArchivesPainter::paragraph(const QPointF& at, qreal width, const QString& text, const QFont& font,
                                 const QColor& colour, Qt::Alignment alignment) const {
  QTextLayout layout(text, font);
  QTextOption option(alignment);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  qreal height = 0;
  for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
    // Keeps the width positive even when a column has no room left.
    l.setLineWidth(std::max<qreal>(width, 1));
    // Lines are placed relative to the layout's origin; the point given by the caller is added
    // once, when drawing.
    l.setPosition(QPointF(0, height));
    height += l.height();
  }
  layout.endLayout();
  if (painter) {
    painter->setPen(colour);
    layout.draw(painter, at);
  }
  // Never less than one line of the font, so an empty text still keeps its place.
  return std::max(height, QFontMetricsF(font).height());
}

QSizeF ArchivesPainter::pill(const QPointF& at, const QString& text, const QFont& font, const QColor& textColour,
                             const QColor& fill, qreal padX, qreal padY) const {
  const QSizeF size = pillSize(text, font, padX, padY);
  const QRectF capsule(at, size);
  box(capsule, size.height() / 2, fill);
  // The inner rect has exactly the measured text width, because pillSize adds the same padding
  // that is removed here.
  line(capsule.adjusted(padX, padY, -padX, -padY), text, font, textColour, Qt::AlignHCenter);
  return size;
}

void ArchivesPainter::symbol(const QRectF& rect, const QString& name, const QColor& colour) const {
  if (painter) IconCatalogue::paint(*painter, rect, name, colour);
}

void ArchivesPainter::sprite(const QRectF& rect, const std::optional<QString>& asset, const QString& fallback,
                             qreal opacity) const {
  if (!painter) return;
  painter->save();
  // Multiplies the current opacity, so a sprite inside a faded area stays faded; save and restore
  // confine the change.
  painter->setOpacity(painter->opacity() * opacity);
  PixelSprite::paint(*painter, rect, asset, fallback);
  painter->restore();
}

qreal ArchivesPainter::height(const QFont& font) { return QFontMetricsF(font).height(); }

QSizeF ArchivesPainter::pillSize(const QString& text, const QFont& font, qreal padX, qreal padY) {
  const QFontMetricsF metrics(font);
  // Rounding the advance up keeps the text from being elided: 40.2 with a padX of 6 gives 41 + 12
  // = 53.
  return {std::ceil(metrics.horizontalAdvance(text)) + 2 * padX, metrics.height() + 2 * padY};
}
