/*
 * Plays one reward's text as a capsule that rises and fades. play() notes the start time and
 * subscribes to the tick, whose frames only ask for a repaint; paintEvent then works out the frame
 * from the time elapsed, so a late or skipped frame does not alter the course. The widget stays in
 * place while the capsule moves inside it, which is why its size includes the climb.
 */
#include "calendar/sidebar/xp_burst_label.h"

#include <QPainter>
#include <QPainterPath>

#include "app/ui/animation_tick.h"
#include "app/ui/theme.h"
#include "calendar/grid/forge_burst.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

namespace {

constexpr int kHInset = 9;
constexpr int kVInset = 3;
// Room around the capsule for its glow and its growth, and above it for the climb.
constexpr int kMargin = 10;
constexpr int kClimb = 30;
constexpr int kDrop = 4;

}  // namespace

XPBurstLabel::Frame XPBurstLabel::frame(qint64 elapsedMs) {
  // At t = 0.5 the scale is 0.7 + 0.15 = 0.85, the offset 4 - 17 = -13, the opacity 0.5 and the
  // glow 0.225.
  const double t = ForgeBurst::easeOut(std::clamp(double(elapsedMs) / kRiseMs, 0.0, 1.0));
  return {0.7 + 0.3 * t, kDrop - (kDrop + kClimb) * t, 1 - t, 0.45 * (1 - t)};
}

XPBurstLabel::XPBurstLabel(AnimationTick& tick, QWidget* parent) : QWidget(parent), tick_(tick) {
  setObjectName(QStringLiteral("xp-burst-label"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

QString XPBurstLabel::text() const {
  return burst_ ? Format::format(Loc::string("+%lld XP", "+%lld XP"), {burst_->xp}) : QString();
}

void XPBurstLabel::play(const XPBurst& burst) {
  // A burst handed over again with the same id keeps its course instead of starting over.
  if (burst_ && burst_->id == burst.id) return;
  burst_ = burst;
  startMs_ = tick_.now();
  resize(sizeHint());
  show();
  raise();
  tick_.subscribe(this, [this](qint64 nowMs) {
    update();
    if (nowMs - startMs_ >= kRiseMs) tick_.unsubscribe(this);
  });
  update();
}

std::optional<XPBurstLabel::Frame> XPBurstLabel::current() const {
  if (!burst_) return std::nullopt;
  return frame(tick_.now() - startMs_);
}

QSize XPBurstLabel::capsuleSize() const {
  const QFontMetrics fm(Theme::body(13, true));
  return {fm.horizontalAdvance(text()) + 2 * kHInset, fm.height() + 2 * kVInset};
}

QSize XPBurstLabel::sizeHint() const {
  const QSize capsule = capsuleSize();
  return {capsule.width() + 2 * kMargin, kClimb + capsule.height() + kDrop + 2 * kMargin};
}

void XPBurstLabel::placeAt(QPoint point) {
  const QSize size = sizeHint();
  // The widget starts 10 + 30 above `point`, and paintEvent rests the capsule 40 below the
  // widget's top, so the capsule's upper edge rests on the point.
  setGeometry(point.x() - size.width() / 2, point.y() - kMargin - kClimb, size.width(), size.height());
}

void XPBurstLabel::paintEvent(QPaintEvent*) {
  const auto f = current();
  if (!f || f->opacity <= 0) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QSize capsule = capsuleSize();
  // The capsule's place at rest, then the frame's climb and growth about its centre.
  const QRectF rest(kMargin, kMargin + kClimb, capsule.width(), capsule.height());
  p.translate(rest.center() + QPointF(0, f->offsetY));
  p.scale(f->scale, f->scale);
  const QRectF box(-capsule.width() / 2.0, -capsule.height() / 2.0, capsule.width(), capsule.height());
  const double radius = box.height() / 2;
  const QColor primary = Theme::color(Theme::primary, this);
  // The glow: rings of the primary colour fading outwards, 6 points wide.
  for (int i = 6; i >= 1; --i) {
    QColor ring = primary;
    // The rings are filled shapes that overlap: their weights, from 1/21 outermost to 6/21
    // innermost, add up to 1, so nearly the full glow is reached at the capsule's edge. The
    // opacity is multiplied in here because the painter's own is set only afterwards.
    ring.setAlphaF(f->glow * f->opacity * (7 - i) / 21.0);
    QPainterPath path;
    path.addRoundedRect(box.adjusted(-i, -i, i, i), radius + i, radius + i);
    p.fillPath(path, ring);
  }
  p.setOpacity(f->opacity);
  QPainterPath shape;
  shape.addRoundedRect(box, radius, radius);
  p.fillPath(shape, Theme::color(Theme::cardElevated, this));
  QColor outline = primary;
  outline.setAlphaF(0.5);
  p.setPen(QPen(outline, 1));
  p.drawPath(shape);
  p.setFont(Theme::body(13, true));
  p.setPen(primary);
  p.drawText(box, Qt::AlignCenter, text());
}
