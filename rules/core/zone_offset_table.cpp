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

int ZoneOffsetTable::near(const QTimeZone& zone, qint64 utcMs) {
  constexpr qint64 kReachMs = 400LL * 86'400'000;  // a table spans about two years
  constexpr qint64 kFarthestMs = qint64(1) << 60;  // past this, the zone answers alone
  constexpr size_t kTables = 16;
  if (utcMs < -kFarthestMs || utcMs > kFarthestMs) {
    return zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(utcMs, QTimeZone::utc()));
  }
  thread_local std::vector<ZoneOffsetTable> tables;
  thread_local size_t nextToReplace = 0;
  for (const ZoneOffsetTable& t : tables) {
    if (t.covers(utcMs) && t.zone() == zone) return t.offsetAt(utcMs);
  }
  ZoneOffsetTable table(zone, utcMs - kReachMs, utcMs + kReachMs);
  const int offset = table.offsetAt(utcMs);
  if (tables.size() < kTables) {
    tables.push_back(std::move(table));
  } else {
    tables[nextToReplace] = std::move(table);
    nextToReplace = (nextToReplace + 1) % kTables;
  }
  return offset;
}
