/*
 * Draws the player's sprite with a bubble above it, and moves the sprite gently while the view is
 * shown. setContent fixes the texts, measures the bubble and sizes the widget from it; the
 * sprite's place follows from those measures. Showing the view subscribes it to the shared tick
 * and hiding it unsubscribes, with the start time doubling as the sign that it is breathing. Each
 * tick compares the sprite's rounded place and size, and asks for a repaint only if they differ.
 */
#include "kingdom/week/kingdom_week_live_tovik_view.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "app/ui/animation_tick.h"
#include "app/ui/hot_spot.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"
#include "kingdom/week/kingdom_week_next_bubble.h"
#include "kingdom/week/kingdom_week_paint.h"

namespace {

// One way of the breath, from rest to the top; the full cycle is twice this.
constexpr double kBreathMs = 2200;
constexpr qreal kBubbleGap = 8;

}  // namespace

KingdomWeekLiveTovikView::KingdomWeekLiveTovikView(AnimationTick* tick, bool animate, QWidget* parent)
    : QWidget(parent),
      tick_(animate ? tick : nullptr),
      bubbleSpot_(new HotSpot(QStringLiteral("week-next-bubble"), this)) {
  setObjectName(QStringLiteral("week-tovik"));
  // This also covers child widgets, so neither the sprite nor the bubble's area takes clicks from
  // what lies beneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Gives the layout a bubble height to work from even before the first setContent.
  bubble_ = measureBubble();
}

double KingdomWeekLiveTovikView::breathAt(qint64 elapsedMs) {
  // Eased in and out, there and back: a whole breath every 4.4 s.
  const double phase = std::fmod(double(elapsedMs) / kBreathMs, 2.0);
  // Folds the second half back: 1100 ms and 3300 ms both give a leg of 0.5 and a breath of 0.5, on
  // the way up and down.
  const double leg = phase <= 1 ? phase : 2 - phase;
  return (1 - std::cos(leg * std::numbers::pi)) / 2;
}

QRectF KingdomWeekLiveTovikView::spriteRect(double breath) const {
  const QPointF centre = spriteCentre();
  // At size 50 and full breath the side is 52 and the top stands 28 above the centre, against 25
  // at rest.
  const qreal side = size_ * (1 + 0.04 * breath);
  return QRectF(centre.x() - side / 2, centre.y() - side / 2 - 2 * breath, side, side);
}

KingdomWeekLiveTovikView::Drawn KingdomWeekLiveTovikView::drawnAt(double breath) const {
  // What the picture shows: the sprite is copied at a whole point, at its
  // size in whole device pixels.
  const QRectF sprite = spriteRect(breath);
  const QSize size = (sprite.size() * devicePixelRatioF()).toSize();
  return {sprite.topLeft().toPoint(), size};
}

// The player follows the shared tick only while it stands on screen, and
// starts each showing at rest; the tick wakes only when the breath moves the
// sprite by a pixel or grows it by one (a few times a second).
void KingdomWeekLiveTovikView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A second show without a hide in between must not restart the breath or subscribe twice.
  if (!tick_ || isBreathing()) return;
  breath_ = 0;
  breathStartMs_ = tick_->now();
  tick_->subscribeAt(this, breathStartMs_, [this](qint64 nowMs) {
    // Takes times on the tick's own clock, like nowMs, and subtracts the start itself.
    const auto drawn = [this](qint64 t) { return drawnAt(breathAt(t - breathStartMs_)); };
    const double breath = breathAt(nowMs - breathStartMs_);
    // Must run before breath_ is overwritten, since it still holds the previous tick's value.
    if (drawnAt(breath) != drawnAt(breath_)) update();
    breath_ = breath;
    return AnimationTick::nextChange(nowMs, qint64(2 * kBreathMs), drawn);
  });
}

void KingdomWeekLiveTovikView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (!isBreathing()) return;
  // The tick may have been destroyed first, which leaves the pointer null; the start time is reset
  // either way so that a later show begins afresh.
  if (tick_) tick_->unsubscribe(this);
  breathStartMs_ = -1;
}

void KingdomWeekLiveTovikView::setContent(std::optional<QString> spriteAssetName,
                                          std::optional<KingdomWeekLiveModel::NextQuest> next, double size,
                                          const QDateTime& now, const QTimeZone& zone, const QString& localeName) {
  sprite_ = std::move(spriteAssetName);
  next_ = std::move(next);
  size_ = size;
  // Both texts must be set before relayout, which measures them. The subline is worked out from
  // the time given, so its countdown advances only with another call.
  headline_ = KingdomWeekNextBubble::headline(next_);
  subline_ = KingdomWeekNextBubble::subline(next_, now, zone, localeName);
  relayout();
  update();
}

QRectF KingdomWeekLiveTovikView::measureBubble() const {
  const qreal head = QFontMetricsF(Theme::display(13)).horizontalAdvance(headline_);
  // The 15 makes room for the icon before the subline; paintEvent uses the same figure.
  const qreal sub = 15 + QFontMetricsF(Theme::body(10, true)).horizontalAdvance(subline_);
  const qreal width = std::max(head, sub) + 24;
  const qreal height = 14 + QFontMetricsF(Theme::display(13)).height() + 3 + QFontMetricsF(Theme::body(10, true)).height();
  return QRectF(0, 0, width, height);
}

void KingdomWeekLiveTovikView::relayout() {
  // Measured once per content: the breath asks where the sprite stands at
  // every step it looks ahead.
  bubble_ = measureBubble();
  const QRectF bubble = bubble_;
  const qreal width = std::max(bubble.width(), size_) + 16;
  // The tail's 7, the gap, the sprite and 8 spare below: a bubble 40 high and a size of 50 give
  // 113. spriteCentre repeats the first terms, so change both together.
  const qreal height = bubble.height() + 7 + kBubbleGap + size_ + 8;
  resize(int(std::ceil(width)), int(std::ceil(height)));
  bubbleSpot_->setGeometry(QRectF((width - bubble.width()) / 2, 0, bubble.width(), bubble.height()).toRect());
}

QPointF KingdomWeekLiveTovikView::spriteCentre() const {
  return QPointF(width() / 2.0, bubbleRect().height() + 7 + kBubbleGap + size_ / 2);
}

namespace {

// The sprite's shadow, made once per sprite: it is drawn at every breath.
const QImage& shadowOf(const QString& assetName, const QImage& image) {
  // The name alone is the key: later calls with it get the first shadow, whatever image they pass.
  static QHash<QString, QImage> shadows;
  if (const auto found = shadows.constFind(assetName); found != shadows.constEnd()) return *found;
  QImage shadow = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter shade(&shadow);
  shade.setCompositionMode(QPainter::CompositionMode_SourceIn);
  shade.fillRect(shadow.rect(), QColor(0, 0, 0, 128));
  shade.end();
  return *shadows.insert(assetName, shadow);
}

}  // namespace

void KingdomWeekLiveTovikView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF sprite = spriteRect(breath_);
  const std::optional<QImage> image = sprite_ ? PixelSprite::load(*sprite_) : std::nullopt;
  if (image) {
    KingdomWeekPaint::scaledImage(painter, sprite.translated(0, 3), shadowOf(*sprite_, *image));
    KingdomWeekPaint::scaledImage(painter, sprite, *image);
  } else {
    PixelSprite::paint(painter, sprite, std::optional<QImage>(), QStringLiteral("🧙"));
  }

  // The bubble stays still while the sprite breathes.
  const QRectF bubble = bubbleRect().translated((width() - bubbleRect().width()) / 2, 0);
  const QColor gold = Theme::color(Theme::amber, this);
  QColor fill = Theme::color(Theme::cardElevated, this);
  fill.setAlphaF(0.96);
  KingdomWeekPaint::plate(painter, bubble.translated(0, 4), 10, QColor(0, 0, 0, 40), Qt::transparent, 0);
  QPainterPath tail;
  const qreal tx = bubble.center().x();
  tail.moveTo(tx - 6, bubble.bottom() - 1);
  tail.lineTo(tx + 6, bubble.bottom() - 1);
  tail.lineTo(tx, bubble.bottom() + 6);
  tail.closeSubpath();
  KingdomWeekPaint::plate(painter, bubble, 10, fill, gold, 1.5);
  // Filled after the plate so that it covers the gold border where the tail joins. Only the two
  // slanted sides are then stroked, making one continuous outline.
  painter.fillPath(tail, fill);
  painter.setPen(QPen(gold, 1.5));
  painter.drawLine(QPointF(tx - 6, bubble.bottom()), QPointF(tx, bubble.bottom() + 6));
  painter.drawLine(QPointF(tx, bubble.bottom() + 6), QPointF(tx + 6, bubble.bottom()));

  const QFontMetricsF headMetrics(Theme::display(13));
  painter.setFont(Theme::display(13));
  painter.setPen(Theme::color(Theme::text, this));
  // 7 above, 3 between the lines and 7 below add up to the 17 that measureBubble allows beside the
  // text heights.
  const QRectF headRect(bubble.left(), bubble.top() + 7, bubble.width(), headMetrics.height());
  painter.drawText(headRect, Qt::AlignCenter, headline_);
  const QFont subFont = Theme::body(10, true);
  const qreal subWidth = 15 + QFontMetricsF(subFont).horizontalAdvance(subline_);
  // Icon and text are centred as one group: 10 for the icon, 5 of gap, then the text.
  const QRectF subRect(bubble.center().x() - subWidth / 2, headRect.bottom() + 3, subWidth,
                       QFontMetricsF(subFont).height());
  QFont iconFont = painter.font();
  iconFont.setPixelSize(10);
  painter.setFont(iconFont);
  painter.drawText(QRectF(subRect.left(), subRect.top(), 10, subRect.height()), Qt::AlignCenter,
                   KingdomWeekNextBubble::icon(next_));
  painter.setFont(subFont);
  painter.setPen(Theme::color(Theme::textDim, this));
  painter.drawText(subRect.adjusted(15, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, subline_);
}
