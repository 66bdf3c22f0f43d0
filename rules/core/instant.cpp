#include "rules/core/instant.h"

#include <cmath>
#include <limits>

#include "rules/core/json.h"

namespace {
constexpr qint64 kReferenceMs = 978'307'200'000;
}  // namespace

Instant Instant::fromDateTime(const QDateTime& dateTime) {
  if (!dateTime.isValid()) return {std::numeric_limits<double>::quiet_NaN()};
  // Subtract in whole milliseconds first: one rounding instead of two.
  return {double(dateTime.toMSecsSinceEpoch() - kReferenceMs) / 1000.0};
}

QDateTime Instant::toDateTime() const {
  const double ms = std::round(secondsSinceReference * 1000.0);
  // Far beyond Qt's own range; past it there is no date.
  constexpr double kLimit = 8.64e18;
  if (!std::isfinite(ms) || ms >= kLimit || ms <= -kLimit) return QDateTime();
  return QDateTime::fromMSecsSinceEpoch(qint64(ms) + kReferenceMs, Qt::UTC);
}

namespace Json {

QJsonValue encodeInstant(Instant instant) { return fromDouble(instant.secondsSinceReference); }

Instant decodeInstant(const QJsonValue& value, const QString& path) { return Instant{toDouble(value, path)}; }

}  // namespace Json
