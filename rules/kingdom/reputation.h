#pragma once
// The user's bond with one inhabitant as points, a tier among seven, and the
// way to the next tier.

#include <QList>
#include <QString>
#include <optional>

#include "rules/kingdom/lien_tally.h"

namespace Reputation {

struct Tier {
  qint64 index = 0;
  qint64 threshold = 0;  // least points of the tier
  QString nameKey;       // localisation key of the tier's name

  bool operator==(const Tier&) const = default;
};

struct Progress {
  Tier current;
  std::optional<Tier> next;  // absent at the top tier
  qint64 into = 0;           // points above the current threshold
  std::optional<qint64> span;
  double fraction = 0;  // not clamped; 1.0 at the top tier

  bool operator==(const Progress&) const = default;
};

inline constexpr qint64 kMeetingPoints = 3;
inline constexpr qint64 kTicketPoints = 5;
inline constexpr qint64 kCompletionPoints = 8;

// Saturates at the 64-bit limits instead of overflowing on absurd counters.
qint64 points(const LienTally& tally);
const QList<Tier>& tiers();
// Negative points fall in the first tier.
Tier tierForPoints(qint64 points);
Progress progressForPoints(qint64 points);
Progress progress(const LienTally& tally);

}  // namespace Reputation
