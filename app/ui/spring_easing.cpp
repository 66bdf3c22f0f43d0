#include "app/ui/spring_easing.h"

#include <QMutex>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

double Spring::value(double t) const {
  if (t <= 0) return 0;
  const double w0 = 2 * std::numbers::pi / std::max(response, 1e-6);
  const double z = std::max(dampingFraction, 0.0);
  if (z < 1) {
    const double wd = w0 * std::sqrt(1 - z * z);
    return 1 - std::exp(-z * w0 * t) * (std::cos(wd * t) + (z * w0 / wd) * std::sin(wd * t));
  }
  if (z == 1) return 1 - std::exp(-w0 * t) * (1 + w0 * t);
  // Overdamped: two real decay rates.
  const double s = w0 * std::sqrt(z * z - 1);
  const double r1 = -z * w0 + s;
  const double r2 = -z * w0 - s;
  return 1 - (r2 * std::exp(r1 * t) - r1 * std::exp(r2 * t)) / (r2 - r1);
}

namespace {

// A bound of the spring's distance from 1 at `t` and at every later moment:
// it never rises. The oscillation's factor is at most the length of its
// cosine and sine weights; the decaying terms only shrink.
double envelope(const Spring& spring, double t) {
  const double w0 = 2 * std::numbers::pi / std::max(spring.response, 1e-6);
  const double z = std::max(spring.dampingFraction, 0.0);
  if (z < 1) {
    const double wd = w0 * std::sqrt(1 - z * z);
    return std::exp(-z * w0 * t) * std::hypot(1.0, z * w0 / wd);
  }
  if (z == 1) return std::exp(-w0 * t) * (1 + w0 * t);
  const double s = w0 * std::sqrt(z * z - 1);
  const double r1 = -z * w0 + s;
  const double r2 = -z * w0 - s;
  return (-r2 * std::exp(r1 * t) - r1 * std::exp(r2 * t)) / (r1 - r2);
}

}  // namespace

double Spring::settlingDuration(double tolerance) const {
  // Each spring is scanned once, as screens build their springs again and
  // again.
  static QMutex guard;
  static std::map<std::tuple<double, double, double>, double> scanned;
  const QMutexLocker lock(&guard);
  const auto key = std::make_tuple(response, dampingFraction, tolerance);
  if (const auto found = scanned.find(key); found != scanned.end()) return found->second;
  // Scan in milliseconds for the last moment outside the tolerance, up to
  // the horizon, or until the spring can no longer leave it: once its bound
  // is well inside, no later step can count, and the answer is the one the
  // whole scan gives (a start builds a few springs, each of ten thousand
  // steps to the horizon).
  constexpr double step = 0.001;
  constexpr double horizon = 10.0;
  double last = 0;
  for (double t = step; t <= horizon; t += step) {
    if (std::abs(1 - value(t)) >= tolerance)
      last = t;
    else if (envelope(*this, t) < tolerance / 2)
      break;
  }
  return scanned[key] = last + step;
}

namespace {

const Spring& defaultSpring() {
  static const Spring spring;
  return spring;
}

double defaultSettling() {
  static const double seconds = defaultSpring().settlingDuration();
  return seconds;
}

qreal springProgress(qreal p) {
  if (p >= 1) return 1;
  return defaultSpring().value(p * defaultSettling());
}

}  // namespace

QEasingCurve springEasing() {
  QEasingCurve curve;
  curve.setCustomType(&springProgress);
  return curve;
}

int springDurationMs() { return int(std::lround(defaultSettling() * 1000)); }
