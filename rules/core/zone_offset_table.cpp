#include "rules/core/zone_offset_table.h"

#include <algorithm>

ZoneOffsetTable::ZoneOffsetTable(const QTimeZone& zone, qint64 fromMs, qint64 toMs)
    : zone_(zone), fromMs_(fromMs), toMs_(toMs) {
  if (!zone.isValid() || fromMs > toMs) {
    toMs_ = fromMs_ - 1;  // covers nothing
    return;
  }
  const QDateTime from = QDateTime::fromMSecsSinceEpoch(fromMs, QTimeZone::utc());
  initial_ = zone.offsetFromUtc(from);
  if (!zone.hasTransitions()) return;
  for (const QTimeZone::OffsetData& t :
       zone.transitions(from, QDateTime::fromMSecsSinceEpoch(toMs, QTimeZone::utc()))) {
    const qint64 at = t.atUtc.toMSecsSinceEpoch();
    if (at <= fromMs) {
      initial_ = t.offsetFromUtc;
      continue;
    }
    transitions_.push_back(at);
    offsets_.push_back(t.offsetFromUtc);
  }
}

int ZoneOffsetTable::offsetAt(qint64 utcMs) const {
  if (!covers(utcMs)) {
    return zone_.isValid() ? zone_.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(utcMs, QTimeZone::utc())) : 0;
  }
  const auto after = std::upper_bound(transitions_.cbegin(), transitions_.cend(), utcMs);
  if (after == transitions_.cbegin()) return initial_;
  return offsets_[size_t(std::distance(transitions_.cbegin(), after) - 1)];
}
