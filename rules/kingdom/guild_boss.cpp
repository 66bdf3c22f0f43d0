#include "rules/kingdom/guild_boss.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "rules/core/hashing.h"
#include "rules/core/saturating.h"

namespace GuildBoss {

qint64 calibrate(const QList<qint64>& history, qint64 activeMembers, bool lastEscaped) {
  const qint64 floor = Numeric::saturatingMul(std::max<qint64>(activeMembers, 1), floorPerMember);
  if (history.isEmpty()) return floor;

  const qsizetype count = std::min<qsizetype>(history.size(), historyWindow);
  qint64 sum = 0;
  for (qsizetype i = 0; i < count; ++i) sum = Numeric::saturatingAdd(sum, history.at(i));
  double value = static_cast<double>(sum) / static_cast<double>(count) * rate;
  if (lastEscaped) value *= escapeFactor;
  const double rounded = std::floor(value / 100.0 + 0.5) * 100.0;
  if (rounded <= static_cast<double>(floor)) return floor;
  if (rounded >= 0x1p63) return std::numeric_limits<qint64>::max();
  return static_cast<qint64>(rounded);
}

Form form(const QString& domain, const QString& week) {
  const std::uint32_t h = Hashing::fnv1aUtf8(domain + QLatin1Char('|') + week);
  return forms().at(static_cast<qsizetype>(h % static_cast<std::uint32_t>(forms().size())));
}

}  // namespace GuildBoss
