/*
 * Turns a tally of shared interactions into points, a tier and the progress to the next tier.
 * progress chains the steps: points weighs the counters, tierForPoints looks the sum up in the
 * table, and progressForPoints measures the distance between two thresholds.
 */
#include "rules/kingdom/reputation.h"

#include "rules/core/saturating.h"

namespace Reputation {

// Two meetings, one ticket and one completion give 2 * 3 + 5 + 8 = 19 points.
qint64 points(const LienTally& tally) {
  using Numeric::saturatingAdd;
  using Numeric::saturatingMul;
  return saturatingAdd(saturatingAdd(saturatingMul(tally.sharedMeetings, kMeetingPoints),
                                     saturatingMul(tally.coHandledTickets, kTicketPoints)),
                       saturatingMul(tally.completedForYou, kCompletionPoints));
}

// Thresholds must ascend and each index must equal its position: the lookups below rely on both.
const QList<Tier>& tiers() {
  static const QList<Tier> table = {
      {0, 0, QStringLiteral("reputation.tier.stranger")},
      {1, 25, QStringLiteral("reputation.tier.acquaintance")},
      {2, 75, QStringLiteral("reputation.tier.comrade")},
      {3, 150, QStringLiteral("reputation.tier.ally")},
      {4, 300, QStringLiteral("reputation.tier.companion")},
      {5, 550, QStringLiteral("reputation.tier.faithful")},
      {6, 900, QStringLiteral("reputation.tier.sworn")},
  };
  return table;
}

Tier tierForPoints(qint64 points) {
  Tier reached = tiers().first();
  // The last threshold reached wins, so 75 points already make tier 2.
  for (const Tier& tier : tiers()) {
    if (tier.threshold <= points) reached = tier;
  }
  return reached;
}

Progress progressForPoints(qint64 points) {
  Progress progress;
  progress.current = tierForPoints(points);
  progress.into = points - progress.current.threshold;
  const qint64 nextIndex = progress.current.index + 1;
  if (nextIndex >= tiers().size()) {
    progress.fraction = 1.0;
    return progress;
  }
  progress.next = tiers().at(nextIndex);
  const qint64 span = progress.next->threshold - progress.current.threshold;
  progress.span = span;
  // With 100 points the tier starts at 75 and the next at 150, so the fraction is 25 / 75.
  // Negative points give a negative fraction.
  progress.fraction = span < 1 ? 1.0 : static_cast<double>(progress.into) / static_cast<double>(span);
  return progress;
}

Progress progress(const LienTally& tally) { return progressForPoints(points(tally)); }

}  // namespace Reputation
