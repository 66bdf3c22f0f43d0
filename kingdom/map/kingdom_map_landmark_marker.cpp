/*
 * Draws a sprite that swells under the pointer, with a caption card above it, and runs an action
 * when clicked. The widget is larger than its click frame: sizeHint() adds room above and beside
 * it for the card, and frame() gives the inner rectangle that hover and mouse clicks are held to.
 * Mouse moves feed setHovering(), which starts the easing in hover_, and each step of it repaints.
 * look() gives the end state only; paintEvent() scales the sprite's part of it by the eased
 * progress.
 */
#include "kingdom/map/kingdom_map_landmark_marker.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

// Room above the frame for the caption card.
constexpr int kCardRoom = 40;
constexpr int kEaseMs = 160;

}  // namespace

KingdomMapLandmarkMarker::Look KingdomMapLandmarkMarker::look(bool hovering, bool disabled, bool animationsEnabled) {
  // Disabled wins over hovering. With animations off a hovered landmark still grows to 1.06 and
  // shows its card, but its lift is 0.
  const bool hot = hovering && !disabled;
  Look l;
  l.scale = hot ? kHoverScale : 1.0;
  l.lift = hot && animationsEnabled ? kHoverLift : 0;
  l.showsCard = hot;
  l.opacity = disabled ? kDisabledOpacity : 1.0;
  return l;
}

KingdomMapLandmarkMarker::KingdomMapLandmarkMarker(Style style, std::function<void()> action, AnimationTick* tick,
                                                   QWidget* parent)
    : QAbstractButton(parent),
      style_(std::move(style)),
      action_(std::move(action)),
      hover_(tick, kEaseMs, QEasingCurve::OutCubic) {
  // update() has several overloads, and qOverload<>() picks the one without arguments.
  connect(&hover_, &EasedValue::moved, this, qOverload<>(&QWidget::update));
  // Without tracking, moves arrive only while a mouse button is held, and plain hovering would go
  // unnoticed.
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_TranslucentBackground);
  resize(sizeHint());
  connect(this, &QAbstractButton::clicked, this, [this] {
    // hitButton() filters only the mouse. A click from the keyboard or from code does not pass
    // through it, so the disabled state is tested again here.
    if (action_ && !disabled_) action_();
  });
}

void KingdomMapLandmarkMarker::setCaption(QString title, std::optional<QString> subtitle) {
  // The same caption again (every publication of the kingdom) redraws nothing.
  if (title == title_ && subtitle == subtitle_) return;
  title_ = std::move(title);
  subtitle_ = std::move(subtitle);
  // The card is drawn inside the landmark: a longer caption widens it.
  resize(sizeHint());
  update();
}

QSizeF KingdomMapLandmarkMarker::cardSize() const {
  const QFontMetricsF titleMetrics(Theme::body(10, true));
  const QFontMetricsF subtitleMetrics(Theme::body(9));
  const bool twoLines = subtitle_.has_value();
  const qreal textWidth = std::max(titleMetrics.horizontalAdvance(title_),
                                   twoLines ? subtitleMetrics.horizontalAdvance(*subtitle_) : 0.0);
  // The 10 in the height is 5 above and 5 below the text, and the 1 is the gap between the lines.
  // paintEvent() places its text with the same 5 and 1.
  return {textWidth + (style_.capsuleCard ? 16 : 18),
          titleMetrics.height() + (twoLines ? 1 + subtitleMetrics.height() : 0) + 10};
}

int KingdomMapLandmarkMarker::sideRoom() const {
  // Room for the shadow too, and for the hover swell.
  const int cardOverhang = int(std::ceil((cardSize().width() - style_.frame.width()) / 2)) + 4;
  return std::max(style_.sideRoom, cardOverhang);
}

void KingdomMapLandmarkMarker::setDisabledLandmark(bool disabled) {
  if (disabled_ == disabled) return;
  disabled_ = disabled;
  setCursor(disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
  update();
}

QSize KingdomMapLandmarkMarker::sizeHint() const {
  return {style_.frame.width() + 2 * sideRoom(), style_.frame.height() + kCardRoom};
}

QRect KingdomMapLandmarkMarker::frame() const { return {QPoint(sideRoom(), kCardRoom), style_.frame}; }

bool KingdomMapLandmarkMarker::hitButton(const QPoint& pos) const { return !disabled_ && frame().contains(pos); }

KingdomMapLandmarkMarker::Look KingdomMapLandmarkMarker::currentLook() const {
  return look(hovering_, disabled_, DesktopMotion::animationsEnabled());
}

void KingdomMapLandmarkMarker::setHovering(bool hovering) {
  // Mouse moves call this again and again; without the test each one would start the easing anew.
  if (hovering == hovering_) return;
  hovering_ = hovering;
  hover_.moveTo(hovering ? 1 : 0);
}

void KingdomMapLandmarkMarker::mouseMoveEvent(QMouseEvent* event) {
  // The widget also covers the caption's room, so being inside the widget is not enough to count
  // as hovering.
  setHovering(frame().contains(event->position().toPoint()));
  QAbstractButton::mouseMoveEvent(event);
}

void KingdomMapLandmarkMarker::leaveEvent(QEvent* event) {
  // No move event follows once the pointer is outside the widget, so the hover has to be ended
  // here.
  setHovering(false);
  QAbstractButton::leaveEvent(event);
}

void KingdomMapLandmarkMarker::paintEvent(QPaintEvent*) {
  const Look l = currentLook();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(l.opacity);
  const QPointF centre = QRectF(frame()).center();
  // The hover look, reached as far as the easing has gone.
  const Look hovered = look(true, disabled_, DesktopMotion::animationsEnabled());
  const double progress = disabled_ ? 0 : hover_.value();
  const qreal side = style_.spriteSize * (1 + (hovered.scale - 1) * progress);
  const qreal lift = hovered.lift * progress;
  PixelSprite::paint(painter, QRectF(centre.x() - side / 2, centre.y() - side / 2 - lift, side, side),
                     std::optional<QString>(style_.spriteName), style_.fallbackEmoji);
  // The card follows the hover itself, not the easing: it comes and goes at once while the sprite
  // is still moving.
  if (!l.showsCard) return;

  const QFont titleFont = Theme::body(10, true);
  const QFont subtitleFont = Theme::body(9);
  const QFontMetricsF titleMetrics(titleFont);
  const QFontMetricsF subtitleMetrics(subtitleFont);
  const bool twoLines = subtitle_.has_value();
  const qreal width = cardSize().width();
  const qreal height = cardSize().height();
  const QRectF card(centre.x() - width / 2, centre.y() - style_.cardRise - height / 2, width, height);
  // Half the height as radius turns the rectangle into a capsule.
  const qreal radius = style_.capsuleCard ? height / 2 : 8;
  QPainterPath shape;
  shape.addRoundedRect(card, radius, radius);
  painter.fillPath(shape.translated(0, 2), QColor(0, 0, 0, 64));
  QColor fill = Theme::color(Theme::cardElevated, this);
  fill.setAlphaF(0.96);
  painter.fillPath(shape, fill);
  QColor stroke = Theme::color(style_.cardStroke, this);
  stroke.setAlphaF(style_.cardStrokeOpacity);
  painter.setPen(QPen(stroke, 1));
  painter.drawPath(shape);
  painter.setFont(titleFont);
  painter.setPen(Theme::color(Theme::text, this));
  const QRectF titleRect(card.left(), card.top() + 5, card.width(), titleMetrics.height());
  painter.drawText(titleRect, Qt::AlignCenter, title_);
  if (!twoLines) return;
  painter.setFont(subtitleFont);
  painter.setPen(Theme::color(Theme::textDim, this));
  painter.drawText(QRectF(card.left(), titleRect.bottom() + 1, card.width(), subtitleMetrics.height()),
                   Qt::AlignCenter, *subtitle_);
}
