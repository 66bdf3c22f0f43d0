/*
 * Implements the pen's drawing primitives, each of which skips its painting when there is no
 * painter. Those that return a height or width give it in both modes, so a caller can run the same
 * layout code to measure and then to draw. Colours are looked up through the widget and then
 * faded.
 */
#include "social/scourge/scourge_pen.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "app/ui/title_text.h"
#include "social/scourge/scourge_section_label.h"

QColor ScourgePen::faded(QColor color, qreal alpha) {
  color.setAlphaF(color.alphaF() * alpha);
  return color;
}

QColor ScourgePen::color(ColorPair pair) const { return Theme::color(pair, w_); }

qreal ScourgePen::text(const QRectF& area, const QString& text, const QFont& font, ColorPair pair, qreal alpha,
                       int flags) const {
  // The height of 1e6 leaves wrapping to the width alone. The drawing below must use the same
  // rectangle and flags, or the height returned would not fit the text.
  const QRectF bounds =
      QFontMetricsF(font).boundingRect(QRectF(area.left(), area.top(), area.width(), 1e6), flags, text);
  if (p_) {
    p_->setFont(font);
    p_->setPen(faded(color(pair), alpha));
    p_->drawText(QRectF(area.left(), area.top(), area.width(), 1e6), flags, text);
  }
  // Empty text still takes one line's height, so the content below does not move up.
  return text.isEmpty() ? QFontMetricsF(font).height() : bounds.height();
}

qreal ScourgePen::line(const QPointF& at, const QString& text, const QFont& font, const QColor& color) const {
  const TitleText::LaidLine laid(text, font);
  if (p_) {
    p_->setPen(color);
    laid.draw(*p_, at);
  }
  return laid.naturalWidth();
}

qreal ScourgePen::label(const QRectF& area, const QString& text) const {
  // Measuring uses the displayed capitals, not the text given, because they are wider and may wrap
  // sooner.
  if (p_) return ScourgeSectionLabel::paint(*p_, area, text, w_);
  return QFontMetricsF(ScourgeSectionLabel::font())
      .boundingRect(QRectF(area.left(), area.top(), area.width(), 1e6), kWrapFlags,
                    ScourgeSectionLabel::displayed(text))
      .height();
}

void ScourgePen::symbol(const QRectF& rect, const QString& name, ColorPair pair, qreal alpha) const {
  if (p_) IconCatalogue::paint(*p_, rect, name, faded(color(pair), alpha));
}

void ScourgePen::capsule(const QRectF& rect, const QColor& fill) const {
  // An empty bar draws nothing.
  if (!p_ || rect.width() <= 0) return;
  QPainterPath path;
  path.addRoundedRect(rect, rect.height() / 2, rect.height() / 2);
  p_->fillPath(path, fill);
}

void ScourgePen::rounded(const QRectF& rect, qreal radius, const QColor& fill, const QColor& stroke,
                         qreal strokeWidth) const {
  if (!p_) return;
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  p_->fillPath(path, fill);
  // Qt draws a pen of width 0 as a thin line, not as none, so the stroke is skipped here.
  if (strokeWidth > 0) p_->strokePath(path, QPen(stroke, strokeWidth));
}

void ScourgePen::divider(qreal left, qreal right, qreal y, qreal alpha) const {
  if (p_) p_->fillRect(QRectF(left, y, right - left, 1), faded(color(Theme::border), alpha));
}

void ScourgePen::spinner(const QRectF& rect) const {
  if (!p_) return;
  // The 2-wide stroke reaches 1 beyond the ring, so the inset keeps it within `rect`.
  const QRectF ring = rect.adjusted(2, 2, -2, -2);
  p_->setPen(QPen(faded(color(Theme::textFaint), 0.3), 2));
  p_->drawEllipse(ring);
  p_->setPen(QPen(color(Theme::textDim), 2, Qt::SolidLine, Qt::RoundCap));
  // Angles are in sixteenths of a degree: from the top, 120 degrees clockwise, a third of the
  // ring.
  p_->drawArc(ring, 90 * 16, -120 * 16);
}
