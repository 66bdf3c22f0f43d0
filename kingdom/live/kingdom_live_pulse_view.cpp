#include "kingdom/live/kingdom_live_pulse_view.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/eased_value.h"
#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "kingdom/live/kingdom_live_paint.h"
#include "rules/core/format.h"
#include "rules/core/loc.h"

namespace {

constexpr int kIconSize = 16;
constexpr int kGlowRadius = 10;

// The usual ease-in-out: symmetric, so the token is midway at half time.
QEasingCurve easeInOut() {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
  return curve;
}

// The token's glow and its dark disc, drawn once per colour and pixel
// ratio: a dozen soft ellipses at every frame of every pulse cost more
// than the rest of the layer.
const QImage& tokenDisc(const QColor& amber, qreal ratio) {
  static QHash<QPair<QRgb, qreal>, QImage> discs;
  const auto key = qMakePair(amber.rgba(), ratio);
  if (const auto found = discs.constFind(key); found != discs.cend()) return *found;
  const int side = KingdomLivePulseView::kTokenSize + 2 * kGlowRadius;
  QImage disc(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
  disc.setDevicePixelRatio(ratio);
  disc.fill(Qt::transparent);
  QPainter p(&disc);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const QRectF token(kGlowRadius, kGlowRadius, KingdomLivePulseView::kTokenSize, KingdomLivePulseView::kTokenSize);
  for (int i = kGlowRadius; i >= 1; --i) {
    p.setBrush(KingdomLivePaint::withOpacity(
        amber, 0.45 * 2.0 / (kGlowRadius * (kGlowRadius + 1)) * (kGlowRadius + 1 - i)));
    p.drawEllipse(token.adjusted(-i, -i, i, i));
  }
  p.setBrush(QColor(0, 0, 0, int(0.72 * 255)));
  p.drawEllipse(token);
  p.end();
  return *discs.insert(key, disc);
}

}  // namespace

KingdomLivePulseView::KingdomLivePulseView(KingdomLivePulse pulse, QPointF from, QPointF to, AnimationTick* tick,
                                           QWidget* parent)
    : QWidget(parent),
      pulse_(std::move(pulse)),
      from_(from),
      to_(to),
      progress_(new EasedValue(tick, kGlideMs, easeInOut(), 0, this)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_TranslucentBackground);
  setEnds(from, to);
  setAccessibleName(Format::format(Loc::text("%@ réassigné"), {pulse_.label}));
  connect(progress_, &EasedValue::moved, this, qOverload<>(&QWidget::update));
  progress_->moveTo(1);
}

void KingdomLivePulseView::setEnds(QPointF from, QPointF to) {
  from_ = from;
  to_ = to;
  // The track and the token with its glow, whole pixels around them.
  const double margin = kTokenSize / 2.0 + kGlowRadius + 2;
  setGeometry(QRectF(from_, to_).normalized().adjusted(-margin, -margin, margin, margin).toAlignedRect());
  update();
}

qreal KingdomLivePulseView::progress() const { return progress_->value(); }

QPointF KingdomLivePulseView::currentPoint() const { return from_ + (to_ - from_) * progress(); }

QRectF KingdomLivePulseView::tokenRect() const {
  const QPointF centre = currentPoint();
  return {centre.x() - kTokenSize / 2.0, centre.y() - kTokenSize / 2.0, qreal(kTokenSize), qreal(kTokenSize)};
}

void KingdomLivePulseView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(-QPointF(pos()));
  QPen track(KingdomLivePaint::withOpacity(Theme::color(Theme::primaryBright, this), 0.42), 2,
             Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
  track.setDashPattern({2, 2});  // 4 on, 4 off, in units of the width
  p.setPen(track);
  p.drawLine(from_, to_);

  const QRectF token = tokenRect();
  const QColor amber = Theme::color(Theme::amber, this);
  const QImage& disc = tokenDisc(amber, p.device()->devicePixelRatioF());
  p.drawImage(token.topLeft() - QPointF(kGlowRadius, kGlowRadius), disc);
  const QPointF centre = token.center();
  IconCatalogue::paint(p, QRectF(centre.x() - kIconSize / 2.0, centre.y() - kIconSize / 2.0, kIconSize, kIconSize),
                       QStringLiteral("ticket.fill"), amber);
}
