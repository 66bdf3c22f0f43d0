#include "kingdom/panels/kingdom_rest_campfire_marker.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "app/ui/localized.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"
#include "kingdom/panels/kingdom_capacity_palette.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

// Room above the frame for the caption card, and on each side for a card
// wider than the frame.
constexpr int kCardRoom = 40;
constexpr int kSideRoom = 44;
constexpr int kSpriteSize = 86;
constexpr int kEaseMs = 160;

}  // namespace

KingdomRestCampfireMarker::Look KingdomRestCampfireMarker::look(Capacity::Level level, bool restDeclared,
                                                                bool hovering, bool animationsEnabled) {
  Look l;
  l.title = restDeclared ? localized("Jour de repos déclaré") : localized("Repos & capacité");
  l.subtitle = restDeclared ? localized("Le sanctuaire protège ta série") : KingdomCapacityPalette::title(level);
  l.showsCard = hovering;
  l.scale = hovering ? 1.06 : 1.0;
  l.lift = hovering && animationsEnabled ? 2 : 0;
  return l;
}

KingdomRestCampfireMarker::KingdomRestCampfireMarker(Capacity::Level level, bool restDeclared,
                                                     std::function<void()> action, AnimationTick* tick,
                                                     QWidget* parent)
    : QAbstractButton(parent),
      level_(level),
      restDeclared_(restDeclared),
      action_(std::move(action)),
      hover_(tick, kEaseMs, QEasingCurve::OutCubic) {
  connect(&hover_, &EasedValue::moved, this, qOverload<>(&QWidget::update));
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_TranslucentBackground);
  setAccessibleDescription(localized("Ouvre le détail de ta charge d'agenda et du repos"));
  resize(sizeHint());
  setInputs(level, restDeclared);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (action_) action_();
  });
}

void KingdomRestCampfireMarker::setInputs(Capacity::Level level, bool restDeclared) {
  level_ = level;
  restDeclared_ = restDeclared;
  const Look l = currentLook();
  setToolTip(l.title);
  setAccessibleName(l.title);
  update();
}

QSize KingdomRestCampfireMarker::sizeHint() const {
  return {kFrameWidth + 2 * kSideRoom, kFrameHeight + kCardRoom};
}

QRect KingdomRestCampfireMarker::frame() const { return {kSideRoom, kCardRoom, kFrameWidth, kFrameHeight}; }

bool KingdomRestCampfireMarker::hitButton(const QPoint& pos) const { return frame().contains(pos); }

KingdomRestCampfireMarker::Look KingdomRestCampfireMarker::currentLook() const {
  return look(level_, restDeclared_, hovering_, DesktopMotion::animationsEnabled());
}

void KingdomRestCampfireMarker::setHovering(bool hovering) {
  if (hovering == hovering_) return;
  hovering_ = hovering;
  hover_.moveTo(hovering ? 1 : 0);
}

void KingdomRestCampfireMarker::mouseMoveEvent(QMouseEvent* event) {
  setHovering(frame().contains(event->position().toPoint()));
  QAbstractButton::mouseMoveEvent(event);
}

void KingdomRestCampfireMarker::leaveEvent(QEvent* event) {
  setHovering(false);
  QAbstractButton::leaveEvent(event);
}

void KingdomRestCampfireMarker::paintEvent(QPaintEvent*) {
  const Look l = currentLook();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre = QRectF(frame()).center();
  // The hover look, reached as far as the easing has gone.
  const Look hovered = look(level_, restDeclared_, true, DesktopMotion::animationsEnabled());
  const qreal side = kSpriteSize * (1 + (hovered.scale - 1) * hover_.value());
  const qreal lift = hovered.lift * hover_.value();
  PixelSprite::paint(painter, QRectF(centre.x() - side / 2, centre.y() - side / 2 - lift, side, side),
                     std::optional<QString>(QStringLiteral("rest_campfire")), QStringLiteral("🔥"));
  if (!l.showsCard) return;

  const QFont titleFont = Theme::body(10, true);
  const QFont subtitleFont = Theme::body(9);
  const QFontMetricsF titleMetrics(titleFont);
  const QFontMetricsF subtitleMetrics(subtitleFont);
  const qreal width =
      std::max(titleMetrics.horizontalAdvance(l.title), subtitleMetrics.horizontalAdvance(l.subtitle)) + 18;
  const qreal height = titleMetrics.height() + 1 + subtitleMetrics.height() + 10;
  const QRectF card(centre.x() - width / 2, centre.y() - 62 - height / 2, width, height);
  QPainterPath shape;
  shape.addRoundedRect(card, 8, 8);
  QColor shadow(0, 0, 0, 64);
  painter.fillPath(shape.translated(0, 2), shadow);
  QColor fill = Theme::color(Theme::cardElevated, this);
  fill.setAlphaF(0.96);
  painter.fillPath(shape, fill);
  QColor stroke = Theme::color(Theme::primary, this);
  stroke.setAlphaF(0.62);
  painter.setPen(QPen(stroke, 1));
  painter.drawPath(shape);
  painter.setFont(titleFont);
  painter.setPen(Theme::color(Theme::text, this));
  const QRectF titleRect(card.left(), card.top() + 5, card.width(), titleMetrics.height());
  painter.drawText(titleRect, Qt::AlignCenter, l.title);
  painter.setFont(subtitleFont);
  painter.setPen(Theme::color(Theme::textDim, this));
  painter.drawText(QRectF(card.left(), titleRect.bottom() + 1, card.width(), subtitleMetrics.height()),
                   Qt::AlignCenter, l.subtitle);
}
