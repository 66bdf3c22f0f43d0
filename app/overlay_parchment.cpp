/*
 * Breaks the text into lines, measures them, and draws shadow, card, border and text into one
 * image at construction; paint then only copies it. Sizes are in points, and the pixel ratio
 * enters only through the images and the blur radius. The image is larger than the card to hold
 * the shadow, so paintedRect and paint both subtract cardOffset_ from the card's position.
 */
#include "app/overlay_parchment.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <vector>

#include "app/ui/alpha_blur.h"
#include "app/ui/theme.h"

namespace {

const QColor kInk = QColor::fromRgbF(0.16f, 0.10f, 0.11f);
const QColor kPaper = QColor::fromRgbF(0.94f, 0.90f, 0.78f);
const QColor kBorder = QColor::fromRgbF(0.42f, 0.26f, 0.15f);
constexpr qreal kBorderWidth = 3;
constexpr int kMaxLines = 3;
constexpr qreal kShadowOpacity = 0.35;
constexpr qreal kShadowRadius = 6;
constexpr qreal kShadowDrop = 3;

struct Line {
  QString text;
  qreal width;
};

// The text broken to `width`, at most three lines, the last one cut with an
// ellipsis when the text goes on.
std::vector<Line> breakLines(const QString& text, const QFont& font, qreal width) {
  QTextLayout layout(text, font);
  QTextOption option(Qt::AlignHCenter);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  std::vector<Line> lines;
  const QFontMetricsF metrics(font);
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The line's length and natural width are known only once it has a width to fill.
    line.setLineWidth(width);
    // On the third line with characters left over, the whole remaining text is elided, not just
    // this line's part. simplified turns line breaks and runs of spaces into single spaces, so the
    // result stays on one line.
    if (int(lines.size()) == kMaxLines - 1 && line.textStart() + line.textLength() < text.size()) {
      const QString rest = metrics.elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, width);
      lines.push_back({rest, metrics.horizontalAdvance(rest)});
      break;
    }
    lines.push_back({text.mid(line.textStart(), line.textLength()).trimmed(), line.naturalTextWidth()});
  }
  layout.endLayout();
  return lines;
}

QPainterPath cardPath(const QRectF& rect, qreal radius) {
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  return path;
}

}  // namespace

OverlayParchment::Style OverlayParchment::banner() { return {Theme::body(21, true), 18, 12, 320, 6}; }

OverlayParchment::Style OverlayParchment::bubble() { return {Theme::body(17, true), 16, 10, 300, 12}; }

OverlayParchment::OverlayParchment(const QString& text, const Style& style, qreal pixelRatio) {
  const QFontMetricsF metrics(style.font);
  // maxWidth includes the padding: a banner leaves 320 − 2 × 18 = 284 points for the text, a
  // bubble 300 − 2 × 16 = 268.
  const std::vector<Line> lines = breakLines(text, style.font, style.maxWidth - 2 * style.horizontalPadding);
  qreal textWidth = 0;
  for (const Line& line : lines) textWidth = std::max(textWidth, line.width);
  const qreal lineHeight = metrics.lineSpacing();
  // The card shrinks to its widest line, and keeps the height of one line even when there are
  // none.
  size_ =
      QSizeF(std::ceil(textWidth) + 2 * style.horizontalPadding,
             std::ceil(lineHeight * qreal(std::max<size_t>(lines.size(), 1))) + 2 * style.verticalPadding);

  // 2 × 6 + 3 = 15 points on every side, room for the blur to spread and for the shadow's drop.
  const qreal margin = 2 * kShadowRadius + kShadowDrop;
  cardOffset_ = QPointF(margin, margin);
  const QSizeF full = size_ + QSizeF(2 * margin, 2 * margin);
  const QRectF card(cardOffset_, size_);
  const QPainterPath path = cardPath(card, style.cornerRadius);

  QImage shadow((full * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
  shadow.setDevicePixelRatio(pixelRatio);
  shadow.fill(Qt::transparent);
  {
    // The inner block ends this painter before blurAlpha works on the pixels.
    QPainter p(&shadow);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(path.translated(0, kShadowDrop), Qt::black);
  }
  blurAlpha(shadow, std::max(1, qRound(kShadowRadius / 2 * pixelRatio)));

  image_ = QImage((full * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
  image_.setDevicePixelRatio(pixelRatio);
  image_.fill(Qt::transparent);
  QPainter p(&image_);
  p.setRenderHint(QPainter::Antialiasing);
  p.setOpacity(kShadowOpacity);
  p.drawImage(QPointF(0, 0), shadow);
  p.setOpacity(1);
  p.fillPath(path, kPaper);
  // The border lies inside the card.
  const qreal inset = kBorderWidth / 2;
  p.setPen(QPen(kBorder, kBorderWidth));
  p.setBrush(Qt::NoBrush);
  // The pen is centred on its path, so moving the path in by half the pen's width, 1.5, puts the
  // outer edge on the card's edge. The radius shrinks by as much, from 6 to 4.5 for a banner.
  p.drawPath(
      cardPath(card.adjusted(inset, inset, -inset, -inset), std::max<qreal>(0, style.cornerRadius - inset)));
  p.setPen(kInk);
  p.setFont(style.font);
  qreal y = card.top() + style.verticalPadding;
  for (const Line& line : lines) {
    p.drawText(QRectF(card.left() + style.horizontalPadding, y, size_.width() - 2 * style.horizontalPadding,
                      lineHeight),
               Qt::AlignHCenter | Qt::AlignVCenter, line.text);
    y += lineHeight;
  }
}

QRectF OverlayParchment::paintedRect(QPointF topLeft) const {
  return QRectF(topLeft - cardOffset_, image_.deviceIndependentSize());
}

void OverlayParchment::paint(QPainter& painter, QPointF topLeft) const {
  painter.drawImage(topLeft - cardOffset_, image_);
}
