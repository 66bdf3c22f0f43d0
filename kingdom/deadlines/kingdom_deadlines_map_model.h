#pragma once
// What the shell hands the deadlines map each time it builds the surface.

#include "kingdom/deadlines/kingdom_deadlines_snapshot.h"

struct KingdomDeadlinesMapModel {
  KingdomDeadlinesSnapshot snapshot;

  bool operator==(const KingdomDeadlinesMapModel&) const = default;
};
