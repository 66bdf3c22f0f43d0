/*
 * Computes each frame of the burst from two start times and paints it, with no timer of its own.
 * The halo runs from the time given at construction, the label from the first showLabel call, and
 * both pass through the same clamped ease-out. Painting reads the same halo and rise values that
 * callers can query. Because the time is an argument, frames can be asked for in any order.
 */
#include "calendar/grid/forge_burst.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "app/ui/theme.h"

namespace {

constexpr double kHaloRadius = 9;
constexpr double kHaloWidth = 1.5;
constexpr double kLabelSize = 11;
constexpr double kLabelInsetX = 9;
constexpr double kLabelInsetY = 3;

// Clamped at both ends: a time before the start gives the first pose and one after the end holds
// the last.
double progress(qint64 elapsedMs, qint64 durationMs) {
  return ForgeBurst::easeOut(std::clamp(double(elapsedMs) / double(durationMs), 0.0, 1.0));
}

double between(double from, double to, double t) { return from + (to - from) * t; }

QColor faded(QColor c, double a) {
  c.setAlphaF(float(c.alphaF() * a));
  return c;
}

// The label's capsule at rest: its ideal size, at the top centre of the block.
QRectF labelRect(const QRectF& block, const QString& text) {
  const QFontMetricsF metrics(Theme::body(kLabelSize, true));
  const QSizeF size(metrics.horizontalAdvance(text) + 2 * kLabelInsetX, metrics.height() + 2 * kLabelInsetY);
  return QRectF(block.center().x() - size.width() / 2, block.top(), size.width(), size.height());
}

}  // namespace

ForgeBurst::ForgeBurst(QString questID, int seq, QString label, qint64 startedMs)
    : questID_(std::move(questID)), seq_(seq), label_(std::move(label)), startedMs_(startedMs) {}

double ForgeBurst::easeOut(double t) {
  // The common ease-out: a cubic Bézier through (0, 0), (0.58, 1), (1, 1).
  static const QEasingCurve curve = [] {
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return c;
  }();
  return curve.valueForProgress(std::clamp(t, 0.0, 1.0));
}

// Only the first call counts, so repeated calls cannot restart the label.
void ForgeBurst::showLabel(qint64 nowMs) {
  if (!labelMs_) labelMs_ = nowMs;
}

ForgeBurst::Halo ForgeBurst::halo(qint64 nowMs) const {
  const double t = progress(nowMs - startedMs_, haloMs);
  return {between(0.98, 1.22, t), between(0.5, 0, t)};
}

// A time before the label's start gives its opening pose, fully opaque, not none.
std::optional<ForgeBurst::Rise> ForgeBurst::rise(qint64 nowMs) const {
  if (!labelMs_) return std::nullopt;
  const double t = progress(nowMs - *labelMs_, labelMs);
  return Rise{between(0.7, 1, t), between(1, 0, t), between(-2, -32, t)};
}

// The start is included and the end is not: a halo started at 1000 runs at 1499 and has stopped at
// 1500. Between the halo's end and the label's start this is false, so false does not mean that
// the burst is over.
bool ForgeBurst::animating(qint64 nowMs) const {
  const auto running = [nowMs](qint64 since, qint64 duration) {
    return nowMs >= since && nowMs - since < duration;
  };
  return running(startedMs_, haloMs) || (labelMs_ && running(*labelMs_, labelMs));
}

void ForgeBurst::paint(QPainter& p, const QRectF& block, qint64 nowMs, const QColor& accent,
                       const QColor& capsule) const {
  p.save();
  const Halo h = halo(nowMs);
  if (h.opacity > 0) {
    p.save();
    // Scales about the block's centre instead of the painter's origin. The pen scales too, from
    // 1.5 to at most 1.83 points. The inner save and restore keep this transform away from the
    // label.
    p.translate(block.center());
    p.scale(h.scale, h.scale);
    p.translate(-block.center());
    p.setOpacity(h.opacity);
    p.setPen(QPen(accent, kHaloWidth));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(block, kHaloRadius, kHaloRadius);
    p.restore();
  }
  if (const auto r = rise(nowMs); r && r->opacity > 0) {
    const QRectF rect = labelRect(block, label_);
    // The climb is added outside the scaling, so 32 points up are 32 points whatever the label's
    // size. The text is laid out at its full size and only scaled by the painter.
    const QPointF centre = rect.center() + QPointF(0, r->offsetY);
    p.translate(centre);
    p.scale(r->scale, r->scale);
    p.translate(-rect.center());
    p.setOpacity(r->opacity);
    QPainterPath shape;
    shape.addRoundedRect(rect, rect.height() / 2, rect.height() / 2);
    p.fillPath(shape, capsule);
    p.strokePath(shape, QPen(faded(accent, 0.4), 1));
    p.setFont(Theme::body(kLabelSize, true));
    p.setPen(accent);
    p.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, label_);
  }
  p.restore();
}

QRectF ForgeBurst::bounds(const QRectF& block) const {
  // The halo at its largest, and the label from its rest to its highest.
  const double dx = block.width() * 0.11 + kHaloWidth;
  const double dy = block.height() * 0.11 + kHaloWidth;
  const QRectF label = labelRect(block, label_);
  // The label can be wider than the block, hence the union. Its 33 points upward are the 32 of the
  // climb and one for the outline.
  return block.adjusted(-dx, -dy, dx, dy).united(label.adjusted(-1, -33, 1, 1)).adjusted(-1, -1, 1, 1);
}
