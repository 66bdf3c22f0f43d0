/*
 * Measures, places and paints the caption card above the bridge. cardSize() measures both lines,
 * cardRect() centres that size over the rectangle from the hotspot's shownRect(), and place()
 * gives the widget the card plus an equal margin for the shadow. card() finds the card again from
 * the widget's size, and paintEvent() draws from there, so the paddings and line heights used in
 * painting must match those in cardSize().
 */
#include "kingdom/weeklyboss/kingdom_world_boss_hover_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/ui/alpha_blur.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/overlay_placement.h"
#include "app/ui/theme.h"

namespace {

constexpr qreal kPadX = 9;
constexpr qreal kPadY = 6;
constexpr qreal kBurst = 9;
constexpr qreal kBurstGap = 5;
constexpr qreal kLineGap = 3;
constexpr qreal kRadius = 8;

QString name() { return localized("Le Fléau"); }
QFont nameFont() { return Theme::body(11, true); }
QFont hintFont() { return Theme::body(9); }

// 8 + 4 = 12 points. The shadow falls downwards, but the same margin goes on all four sides, which
// lets card() find the card by centring.
qreal shadowMargin() { return KingdomWorldBossHoverLabel::kShadowRadius + KingdomWorldBossHoverLabel::kShadowOffset; }

// Multiplies the alpha the colour already has: 0.5 with a factor of 0.62 becomes 0.31.
QColor withAlpha(QColor colour, qreal alpha) {
  colour.setAlphaF(colour.alphaF() * alpha);
  return colour;
}

}  // namespace

QString KingdomWorldBossHoverLabel::hint(bool raisesBanner) {
  return raisesBanner ? localized("Hisser sa bannière") : localized("Ouvrir la carte du boss");
}

QSizeF KingdomWorldBossHoverLabel::cardSize(bool raisesBanner) {
  const QFontMetricsF nameMetrics(nameFont());
  const QFontMetricsF hintMetrics(hintFont());
  // The first line is as tall as the taller of the burst and the name.
  const qreal first = std::max(kBurst, nameMetrics.height());
  const qreal width = std::max(kBurst + kBurstGap + nameMetrics.horizontalAdvance(name()),
                               hintMetrics.horizontalAdvance(hint(raisesBanner)));
  // The text size is rounded up before the padding is added, so a width of 80.3 gives 81 + 18 =
  // 99.
  return {std::ceil(width) + 2 * kPadX, std::ceil(first + kLineGap + hintMetrics.height()) + 2 * kPadY};
}

QRectF KingdomWorldBossHoverLabel::cardRect(const QRectF& imageRect, const QSizeF& viewportSize,
                                            bool raisesBanner) {
  const QRectF bridge = KingdomWorldBossBridgeHotspot::shownRect(imageRect, viewportSize);
  const QSizeF size = cardSize(raisesBanner);
  const QPointF centre(bridge.center().x(), bridge.top() - kLift);
  // Over the bridge, inside the map also where the bridge reaches its top.
  const QRectF card(centre - QPointF(size.width() / 2, size.height() / 2), size);
  // An empty viewport has no inside to keep the card in, so it stays centred over the bridge.
  if (viewportSize.isEmpty()) return card;
  const qreal m = shadowMargin();
  // The area is reduced by the shadow's margin, so that the map's edge cuts off neither card nor
  // shadow.
  return OverlayPlacement::keptInside(card, QRectF(QPointF(0, 0), viewportSize).adjusted(m, m, -m, -m));
}

KingdomWorldBossHoverLabel::KingdomWorldBossHoverLabel(QRectF imageRect, QWidget* map)
    : QWidget(map), imageRect_(imageRect) {
  // Without this the caption could take the pointer from the bridge beneath it and end the hover
  // that shows it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
}

void KingdomWorldBossHoverLabel::place(const QSizeF& viewportSize) {
  // Kept so that setRaisesBanner() can place the label again when the other hint changes the
  // card's width.
  placedFor_ = viewportSize;
  const qreal m = shadowMargin();
  setGeometry(cardRect(imageRect_, viewportSize, raisesBanner_).adjusted(-m, -m, m, m).toAlignedRect());
}

void KingdomWorldBossHoverLabel::setRaisesBanner(bool raisesBanner) {
  if (raisesBanner_ == raisesBanner) return;
  raisesBanner_ = raisesBanner;
  setAccessibleName(hint(raisesBanner_));
  // A default QSizeF is invalid, so a label not placed yet gets no geometry here.
  if (placedFor_.isValid()) place(placedFor_);
  update();
}

QRectF KingdomWorldBossHoverLabel::card() const {
  const QSizeF size = cardSize(raisesBanner_);
  return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void KingdomWorldBossHoverLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = card();
  QPainterPath path;
  path.addRoundedRect(box, kRadius, kRadius);

  const qreal ratio = devicePixelRatioF();
  // The image is made in device pixels, while its ratio lets the painter below keep using the
  // widget's points.
  QImage shadow((size() * ratio), QImage::Format_ARGB32_Premultiplied);
  shadow.setDevicePixelRatio(ratio);
  // A new QImage holds undefined pixels until it is filled.
  shadow.fill(Qt::transparent);
  {
    // This painter must end with its scope before blurAlpha() changes the image.
    QPainter shade(&shadow);
    shade.setRenderHint(QPainter::Antialiasing);
    shade.fillPath(path.translated(0, kShadowOffset), QColor(0, 0, 0, 255));
  }
  // The radius is in device pixels: 4 at ratio 1, 8 at ratio 2, and at least 1.
  blurAlpha(shadow, std::max(1, int(std::lround(kShadowRadius / 2 * ratio))));
  // The shape is drawn in solid black and thinned only here; the opacity must return to 1 before
  // the card is painted.
  painter.setOpacity(0.24);
  painter.drawImage(QPointF(0, 0), shadow);
  painter.setOpacity(1);

  painter.fillPath(path, withAlpha(Theme::color(Theme::cardElevated, this), 0.95));
  painter.strokePath(path, QPen(withAlpha(Theme::color(Theme::ember, this), 0.62), 1));

  const QFontMetricsF nameMetrics(nameFont());
  // The same height as in cardSize(); the burst and the name are each centred within it.
  const qreal first = std::max(kBurst, nameMetrics.height());
  const QPointF at = box.topLeft() + QPointF(kPadX, kPadY);
  IconCatalogue::paint(painter, QRectF(at.x(), at.y() + (first - kBurst) / 2, kBurst, kBurst),
                       QStringLiteral("burst.fill"), Theme::color(Theme::ember, this));
  painter.setFont(nameFont());
  painter.setPen(Theme::color(Theme::text, this));
  painter.drawText(QRectF(at.x() + kBurst + kBurstGap, at.y() + (first - nameMetrics.height()) / 2,
                          box.width(), nameMetrics.height()),
                   Qt::AlignLeft | Qt::AlignTop, name());
  painter.setFont(hintFont());
  painter.setPen(Theme::color(Theme::textDim, this));
  painter.drawText(QRectF(at.x(), at.y() + first + kLineGap, box.width(), QFontMetricsF(hintFont()).height()),
                   Qt::AlignLeft | Qt::AlignTop, hint(raisesBanner_));
}
