/*
 * Paints one candle's place from top to bottom: name, flame, character and optional badge, with
 * the bubble as a separate call so that it can go over the neighbours. height() and flameRect()
 * repeat the vertical steps of paint(), so the three must change together. Badges and bubble
 * emojis are rendered once into small pictures and drawn from a shared cache. The flicker depends
 * only on the clock passed in.
 */
#include "social/vigil/vigil_candle_slot.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/ui/desaturated.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/scourge_sprite.h"
#include "app/ui/theme.h"
#include "app/ui/title_text.h"
#include "social/scourge/scourge_pen.h"

namespace {

using CandlePlace = VigilSheetModel::Place;

// Rounds down below zero as well: -1 by 1000 gives -((1 + 999) / 1000) = -1, where plain division
// would give 0 and make the frame around the origin twice as long.
qint64 floorDiv(qint64 value, qint64 by) { return value >= 0 ? value / by : -((-value + by - 1) / by); }

QFont nameFont(const CandlePlace& place) { return Theme::body(9, place.you); }
QFont badgeFont() { return Theme::body(8, true); }
QFont bubbleEmojiFont() { return Theme::body(11); }
QFont bubbleTextFont() { return Theme::body(8, true); }

}  // namespace

namespace VigilCandleSlot {

// Multiplied before dividing, so the whole-number division does not lose part of a frame.
qint64 flickerFrame(qint64 nowMs) { return floorDiv(nowMs * kFlickersPerSecond, 1000); }

qreal flickerOpacity(qint64 nowMs) {
  const double t = double(flickerFrame(nowMs)) / kFlickersPerSecond;
  // The inner bracket runs from 0 to 1, so the opacity stays between 0.55 and 1; at t = 0 it is
  // 0.55 + 0.45 * 0.5 = 0.775.
  return 0.55 + 0.45 * (0.5 + 0.5 * std::sin(7 * t));
}

// The badge adds its line and a gap only when there is one, so places in the same row can differ
// in height.
qreal height(const CandlePlace& place) {
  qreal h = QFontMetricsF(nameFont(place)).height() + kSpacing + kFlameHeight + kSpacing + kCharacter;
  if (place.badge) h += kSpacing + QFontMetricsF(badgeFont()).height();
  return h;
}

QRectF flameRect(const QRectF& slot) {
  // The name line is as high in both weights.
  const qreal top = slot.top() + QFontMetricsF(Theme::body(9)).height() + kSpacing;
  return {slot.center().x() - kFlameWidth / 2, top, kFlameWidth, kFlameHeight};
}

void paint(QPainter& painter, const QRectF& slot, const CandlePlace& place, bool animated, qint64 nowMs,
           const QWidget* widget) {
  painter.save();
  const QFont font = nameFont(place);
  const QFontMetricsF metrics(font);
  painter.setFont(font);
  painter.setPen(Theme::color(place.you ? Theme::primary : Theme::textDim, widget));
  painter.drawText(QRectF(slot.left(), slot.top(), slot.width(), metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                   metrics.elidedText(place.name, Qt::ElideRight, slot.width()));

  const QRectF flame = flameRect(slot);
  // Without motion a flickering candle falls back to its fixed opacity, so it still shows a steady
  // flame.
  const qreal flameOpacity = place.flickers && animated ? flickerOpacity(nowMs) : place.flameOpacity;
  if (!place.flame.isEmpty()) ScourgeSprite::paint(painter, flame, place.flame, flameOpacity);

  const QRectF character(slot.center().x() - kCharacter / 2, flame.bottom() + kSpacing, kCharacter, kCharacter);
  const QRectF sprite(character.center() - QPointF(kSprite / 2, kSprite / 2), QSizeF(kSprite, kSprite));
  const QString wizard = QStringLiteral("🧙");
  // Half opacity comes on top of the greyed sprite. It is then divided back out, so the badge
  // below is drawn at the opacity the painter came with.
  if (place.dimmed) {
    painter.setOpacity(painter.opacity() * 0.5);
    PixelSprite::paint(painter, sprite, dimmedSprite(place.spriteName), wizard);
    painter.setOpacity(painter.opacity() / 0.5);
  } else {
    PixelSprite::paint(painter, sprite, place.spriteName, wizard);
  }

  if (place.badge) {
    // The badge is centred by its measured width and is not elided, so unlike the name it can run
    // past the slot.
    const qreal width = lineWidth(*place.badge, badgeFont());
    drawLine(painter, QPointF(slot.center().x() - width / 2, character.bottom() + kSpacing), *place.badge,
             badgeFont(), Theme::color(place.badgeAmber ? Theme::amber : Theme::textDim, widget));
  }
  painter.restore();
}

namespace {

struct LinePicture {
  QImage image;
  qreal width = 0;
  qreal rise = 0;  // how far above the line's top the picture starts
};

// The reference points into the cache, and a later call may clear or grow it, so callers must read
// what they need before asking for another line.
const LinePicture& linePicture(const QString& text, const QFont& font, const QColor& color, qreal ratio) {
  static QHash<QString, LinePicture> kept;
  // The key holds everything that changes the pixels. The separators keep the end of one part from
  // running into the next and matching another line.
  const QString key = text + u'\x1f' + font.key() + u'\x1f' + QString::number(color.rgba(), 16) + u'\x1f' +
                      QString::number(ratio);
  if (const auto hit = kept.constFind(key); hit != kept.cend()) return *hit;
  // The whole cache is dropped at 256 entries, which bounds the memory when texts keep changing;
  // lines still in use are simply rendered again.
  if (kept.size() >= 256) kept.clear();
  const TitleText::LaidLine line(text, font);
  const qreal height = QFontMetricsF(font).height();
  LinePicture picture;
  picture.width = line.naturalWidth();
  // Room above and below: an emoji may stand taller than the text's line.
  picture.rise = height / 2;
  picture.image = QImage(QSize(int(std::ceil((picture.width + 2) * ratio)), int(std::ceil(height * 2 * ratio))),
                         QImage::Format_ARGB32_Premultiplied);
  picture.image.setDevicePixelRatio(ratio);
  picture.image.fill(Qt::transparent);
  QPainter painter(&picture.image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(color);
  line.draw(painter, QPointF(0, picture.rise));
  // The painter must let go of the image before it is copied into the cache.
  painter.end();
  return *kept.insert(key, picture);
}

qreal ratioOf(const QPainter& painter) {
  return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

}  // namespace

qreal drawLine(QPainter& painter, const QPointF& topLeft, const QString& text, const QFont& font,
               const QColor& color) {
  const LinePicture& picture = linePicture(text, font, color, ratioOf(painter));
  // The picture starts above the text, so it is raised by that much to put the line's own top at
  // topLeft.
  painter.drawImage(topLeft - QPointF(0, picture.rise), picture.image);
  return picture.width;
}

// Neither colour nor ratio is meant to affect the width, so black at ratio 1 serves for measuring;
// this keeps an entry of its own beside the drawn one.
qreal lineWidth(const QString& text, const QFont& font) { return linePicture(text, font, Qt::black, 1).width; }

QSizeF bubbleSize(const VigilSheetModel::Bubble& bubble, const BubbleStyle& style) {
  const qreal emoji = lineWidth(bubble.emoji, style.emoji);
  const qreal text = QFontMetricsF(style.text).horizontalAdvance(bubble.text);
  const qreal content = std::max(QFontMetricsF(style.emoji).height(), QFontMetricsF(style.text).height());
  // With padX 6, padY 3, an emoji 12 wide, a text 40 wide and a content height of 14, the bubble
  // is 6 + 12 + 3 + 40 + 6 = 67 by 20. The gap of 3 appears again in paintBubbleAt and must match.
  return {style.padX + emoji + 3 + text + style.padX, style.padY + content + style.padY};
}

QRectF paintBubbleAt(QPainter& painter, const QPointF& topCentre, const VigilSheetModel::Bubble& bubble,
                     const BubbleStyle& style, const QWidget* widget) {
  const QFontMetricsF textMetrics(style.text);
  const qreal textWidth = textMetrics.horizontalAdvance(bubble.text);
  const qreal contentHeight = std::max(QFontMetricsF(style.emoji).height(), textMetrics.height());
  const QSizeF size = bubbleSize(bubble, style);
  const QRectF box(topCentre.x() - size.width() / 2, topCentre.y(), size.width(), size.height());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath capsule;
  // A radius of half the height rounds the ends into full half circles.
  capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
  painter.fillPath(capsule, Theme::color(Theme::cardElevated, widget));
  painter.strokePath(capsule,
                     QPen(ScourgePen::faded(Theme::color(Theme::ember, widget), style.strokeAlpha), 1));
  const qreal x = box.left() + style.padX;
  // The emoji and the text may differ in line height, so each is centred on the taller of the two.
  const qreal emojiTop = box.top() + style.padY + (contentHeight - QFontMetricsF(style.emoji).height()) / 2;
  const QColor ink = Theme::color(Theme::text, widget);
  const qreal emojiWidth = drawLine(painter, QPointF(x, emojiTop), bubble.emoji, style.emoji, ink);
  painter.setPen(ink);
  painter.setFont(style.text);
  painter.drawText(QRectF(x + emojiWidth + 3, box.top() + style.padY, textWidth + 1, contentHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, bubble.text);
  painter.restore();
  return box;
}

std::optional<QImage> dimmedSprite(const std::optional<QString>& name) {
  if (!name) return std::nullopt;
  static QHash<QString, std::optional<QImage>> greyed;
  if (const auto hit = greyed.constFind(*name); hit != greyed.cend()) return *hit;
  std::optional<QImage> image = PixelSprite::load(*name);
  if (image) image = desaturated(*image, 0.2);
  // A sprite that failed to load is stored as well, as an empty result, so it is not looked up
  // again at every drawing.
  return *greyed.insert(*name, image);
}

void paintBubble(QPainter& painter, const QRectF& slot, const CandlePlace& place, const QWidget* widget) {
  if (!place.bubble) return;
  const QRectF flame = flameRect(slot);
  // Centred on the flame and as wide as its text needs, so it can reach past the slot; the caller
  // paints it after all the places.
  paintBubbleAt(painter, QPointF(flame.center().x(), flame.top() - kBubbleRise), *place.bubble,
                {bubbleEmojiFont(), bubbleTextFont(), 6, 3, 0.5}, widget);
}

}  // namespace VigilCandleSlot
