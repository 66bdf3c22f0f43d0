#include "rules/quest/xp.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "rules/core/loc.h"
#include "rules/core/numeric.h"
#include "rules/core/saturating.h"
#include "rules/quest/xp_titles.h"

namespace Xp {

qint64 xpForLevel(qint64 level) {
  const double l = static_cast<double>(std::max<qint64>(level, 0));
  // Far beyond any reachable level the cost no longer fits: it stays at the top.
  return Numeric::roundHalfAway(80.0 * std::pow(l, 1.5) + 40.0 * l)
      .value_or(std::numeric_limits<qint64>::max());
}

qint64 totalXpToReach(qint64 level) {
  qint64 total = 0;
  for (qint64 k = 1; k < level && total < std::numeric_limits<qint64>::max(); ++k) {
    total = Numeric::saturatingAdd(total, xpForLevel(k));
  }
  return total;
}

LevelInfo levelFromTotalXp(qint64 totalXp) {
  qint64 remaining = std::max<qint64>(totalXp, 0);
  qint64 level = 1;
  if (remaining >= xpForLevel(1)) {
    do {
      remaining -= xpForLevel(level);
      ++level;
    } while (remaining >= xpForLevel(level));
  }
  const qint64 forNext = xpForLevel(level);
  return LevelInfo{level, remaining, forNext, static_cast<double>(remaining) / static_cast<double>(forNext)};
}

QString titleForLevel(qint64 level, RPGMode mode) {
  const QList<XpTitles::Threshold>& list = XpTitles::thresholds(mode);
  const XpTitles::Threshold* chosen = &list.first();
  for (const auto& threshold : list) {
    if (threshold.minLevel <= level) chosen = &threshold;
  }
  const QString key = QStringLiteral("xp.title.%1.%2").arg(toString(mode)).arg(chosen->minLevel);
  return Loc::string(key, chosen->french);
}

}  // namespace Xp
