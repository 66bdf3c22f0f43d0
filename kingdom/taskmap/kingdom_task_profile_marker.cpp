/*
 * Paints one household member as a fixed-size widget and reports hovers and clicks through two
 * optional callbacks. Setters compare with the stored state and return early when nothing changes,
 * so repaints and callbacks follow real changes. Enter and leave events go through the same hover
 * setter a caller can use, which drives the eased scale that triggers repaints. The static helpers
 * derive colours and texts from a profile alone, so they work without a marker.
 */
#include "kingdom/taskmap/kingdom_task_profile_marker.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/ui/eased_value.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/localized.h"
#include "app/ui/pixel_sprite.h"
#include "app/ui/theme.h"
#include "kingdom/taskmap/kingdom_task_paint.h"
#include "kingdom/taskmap/kingdom_task_zone_button.h"
#include "rules/core/format.h"

// The scale starts at rest with no tick; one can be given later. It is a child of the marker,
// which owns it. The texts are set last because they read the stored profile.
KingdomTaskProfileMarker::KingdomTaskProfileMarker(KingdomTaskProfile profile, QWidget* parent)
    : QWidget(parent),
      profile_(std::move(profile)),
      scale_(new EasedValue(nullptr, KingdomTaskZoneButton::kHoverSpring, 1.0, this)) {
  setFocusPolicy(Qt::TabFocus);
  // Repaints at each step of the scale; the empty overload picks the update() without arguments.
  connect(scale_, &EasedValue::moved, this, qOverload<>(&QWidget::update));
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  setFixedSize(kSize, kSize);
  refreshTexts();
}

void KingdomTaskProfileMarker::setProfile(KingdomTaskProfile profile) {
  // An equal profile costs no repaint. A changed one must also refresh the tooltip and accessible
  // name, which hold copies of its texts.
  if (profile == profile_) return;
  profile_ = std::move(profile);
  refreshTexts();
  update();
}

void KingdomTaskProfileMarker::refreshTexts() {
  setToolTip(helpText(profile_));
  setAccessibleName(Format::format(localized("%@, %lld tâches"), {profile_.name, qint64(profile_.taskCount)}));
}

void KingdomTaskProfileMarker::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  update();
}

void KingdomTaskProfileMarker::setHovering(bool hovering) {
  // Stops a repeated state from restarting the animation or calling back twice. The flag is stored
  // before the callback runs, so a nested call with the same value returns here.
  if (hovering == hovering_) return;
  hovering_ = hovering;
  scale_->moveTo(hovering ? kHoverScale : 1.0);
  if (onHoverChanged) onHoverChanged(hovering);
}

void KingdomTaskProfileMarker::setAnimationTick(AnimationTick* tick) { scale_->setTick(tick); }
double KingdomTaskProfileMarker::scale() const { return scale_->value(); }

ColorPair KingdomTaskProfileMarker::tint(const KingdomTaskProfile& profile) {
  return profile.isCurrentUser ? Theme::ember : Theme::primary;
}

std::optional<QString> KingdomTaskProfileMarker::badgeText(const KingdomTaskProfile& profile) {
  // Open and done tasks both count for showing the badge, but only open ones are printed: 0 open
  // and 3 done gives "0", while 0 and 0 gives no badge.
  if (profile.taskCount + profile.completedCount < 1) return std::nullopt;
  return QString::number(profile.taskCount);
}

KingdomLiveHoverCardModel KingdomTaskProfileMarker::hoverCard(const KingdomTaskProfile& profile) {
  const QString title =
      profile.isCurrentUser ? Format::format(localized("%@ · nous"), {profile.name}) : profile.name;
  return KingdomLiveHoverCardModel(
      title,
      {Format::format(Loc::plural("taskmap.profile.tasks", qint64(profile.taskCount), "%lld tâche", "%lld tâches"), {qint64(profile.taskCount)}),
       Format::format(Loc::plural("taskmap.profile.done", qint64(profile.completedCount), "%lld complétée ici", "%lld complétées ici"), {qint64(profile.completedCount)})},
      tint(profile));
}

QString KingdomTaskProfileMarker::helpText(const KingdomTaskProfile& profile) {
  return Format::format(localized("%@ · %lld tâches"), {profile.name, qint64(profile.taskCount)});
}

void KingdomTaskProfileMarker::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF centre = QRectF(rect()).center();
  // Scales about the centre by moving it to the origin and back. Only the painting grows; the
  // widget keeps its size, so its neighbours don't move.
  if (scale_->value() != 1.0) {
    p.translate(centre);
    p.scale(scale_->value(), scale_->value());
    p.translate(-centre);
  }
  // The sprite stands on the frame's bottom edge.
  const qreal side = spriteSize(selected_);
  const QRectF sprite(centre.x() - side / 2, kSize - side, side, side);
  {
    // Keeps painter changes made for the shadow from reaching the sprite.
    p.save();
    // Its shadow: a soft dark ellipse under the feet.
    KingdomTaskPaint::softShadow(p, QRectF(sprite.center().x() - side * 0.28, sprite.bottom() - 4, side * 0.56, 4),
                                 2, Qt::black, 0.45, 3, {0, 3});
    p.restore();
  }
  PixelSprite::paint(p, sprite, std::optional<QString>(profile_.spriteAssetName), QStringLiteral("🧙"));

  if (profile_.isCurrentUser) {
    const qreal symbol = 9;
    // The disc is 9 + 8 = 17 wide, centred on the sprite; taking 4 off each side leaves the 9 of
    // the symbol.
    const QRectF disc(sprite.center().x() - (symbol / 2 + 4), sprite.bottom() - (symbol + 8) + 2, symbol + 8,
                      symbol + 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, int(0.58 * 255)));
    p.drawEllipse(disc);
    IconCatalogue::paint(p, disc.adjusted(4, 4, -4, -4), QStringLiteral("sparkles"),
                         Theme::color(Theme::amber, this));
  }

  // Painted last, so it lies over the sprite. The text gets 6 of room on each side and 2 above and
  // below.
  if (const std::optional<QString> badge = badgeText(profile_)) {
    const QFont font = Theme::num(11);
    const QFontMetricsF metrics(font);
    const QSizeF size(metrics.horizontalAdvance(*badge) + 12, metrics.height() + 4);
    // At the top-trailing corner, moved down by 4 (and kept inside the frame).
    const QRectF rect(kSize - size.width(), 4, size.width(), size.height());
    p.fillPath(KingdomTaskPaint::roundedRect(rect, 6), Theme::color(tint(profile_), this));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(rect, Qt::AlignCenter, *badge);
  }
}

void KingdomTaskProfileMarker::enterEvent(QEnterEvent*) { setHovering(true); }
void KingdomTaskProfileMarker::leaveEvent(QEvent*) { setHovering(false); }
// Accepting the press keeps it from passing on to the parent widget.
void KingdomTaskProfileMarker::mousePressEvent(QMouseEvent* event) { event->accept(); }

void KingdomTaskProfileMarker::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing outside the marker cancels the click. The callback is tested because calling an
  // empty std::function throws.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && action) action();
}
