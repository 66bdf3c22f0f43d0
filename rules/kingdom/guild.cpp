#include "rules/kingdom/guild.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "rules/core/numeric.h"
#include "rules/kingdom/guild_rank_table.h"

namespace Guild {

qint64 xpForLevel(qint64 level) {
  const double n = static_cast<double>(std::max<qint64>(level, 0));
  const double cost = 300.0 * n + 500.0 * std::pow(n, 1.8);
  return Numeric::roundHalfAway(cost).value_or(std::numeric_limits<qint64>::max());
}

LevelInfo levelFromTotalXp(qint64 totalXp) {
  qint64 remaining = std::max<qint64>(totalXp, 0);
  qint64 level = 1;
  qint64 next = xpForLevel(level);
  while (remaining >= next) {
    remaining -= next;
    next = xpForLevel(++level);
  }
  return {level, remaining, next, static_cast<double>(remaining) / static_cast<double>(next)};
}

QString rankTitle(qint64 level) {
  const char* title = ranks().first().title;
  for (const Rank& rank : ranks()) {
    if (rank.minimumLevel <= level) title = rank.title;
  }
  return QString::fromUtf8(title);
}

}  // namespace Guild
