/*
 * Paints the row of capsules as a blend of two resting positions, the one left and the one
 * reached. setCurrent() records both and restarts a 200 ms animation whose value is the blend
 * factor. Each animation tick requests a repaint, and paintEvent() works out every width and
 * colour afresh.
 */
#include "social/onboarding/progress_dots.h"

#include <QPainter>
#include <QPainterPath>

#include "app/ui/theme.h"

namespace {

constexpr int kWide = 22;
constexpr int kNarrow = 14;

// Linear in each channel: t = 0 gives a, t = 1 gives b. Alpha is not carried over, so the result
// is opaque.
QColor mixed(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                          float(a.greenF() + (b.greenF() - a.greenF()) * t),
                          float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

}  // namespace

ProgressDots::ProgressDots(int current, int total, QWidget* parent)
    : QWidget(parent), from_(current), current_(current), total_(qMax(1, total)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  motion_.setStartValue(0.0);
  motion_.setEndValue(1.0);
  motion_.setDuration(200);
  motion_.setEasingCurve(QEasingCurve::InOutQuad);
  connect(&motion_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

QList<ProgressDots::Capsule> ProgressDots::capsules(int current, int total) {
  QList<Capsule> out;
  // Position 2 of 3 gives widths 14, 22, 14, with the first two filled.
  for (int i = 1; i <= total; ++i) out.append({i == current ? kWide : kNarrow, i <= current});
  return out;
}

void ProgressDots::setCurrent(int current) {
  if (current == current_) return;
  from_ = current_;
  current_ = current;
  // start() does nothing on a running animation, so it is stopped first to begin again from 0.
  motion_.stop();
  motion_.start();
}

QSize ProgressDots::sizeHint() const {
  // Three steps need 22 + 2 * 14 + 2 * 6 = 62 by 5.
  return {kWide + (total_ - 1) * kNarrow + (total_ - 1) * kSpacing, kHeight};
}

void ProgressDots::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // At rest, and before any move, t is 1 and only the current position shows.
  const double t = motion_.state() == QAbstractAnimation::Running ? motion_.currentValue().toDouble() : 1.0;
  const QList<Capsule> before = capsules(from_, total_);
  const QList<Capsule> after = capsules(current_, total_);
  const QColor filled = Theme::color(Theme::primary, this);
  const QColor empty = Theme::color(Theme::border, this);
  const double widthNow = [&] {
    double sum = (total_ - 1) * kSpacing;
    for (int i = 0; i < total_; ++i) sum += before[i].width + (after[i].width - before[i].width) * t;
    return sum;
  }();
  double x = (width() - widthNow) / 2;
  const double y = (height() - kHeight) / 2.0;
  for (int i = 0; i < total_; ++i) {
    const double w = before[i].width + (after[i].width - before[i].width) * t;
    const QColor a = before[i].filled ? filled : empty;
    const QColor b = after[i].filled ? filled : empty;
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(x, y, w, kHeight), kHeight / 2.0, kHeight / 2.0);
    p.fillPath(capsule, mixed(a, b, t));
    x += w + kSpacing;
  }
}
