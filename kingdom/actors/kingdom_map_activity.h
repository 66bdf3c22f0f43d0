#pragma once
// What one actor has to do in one source; an actor holds at most one per
// source, so the kind's raw value identifies it.

#include <QString>

#include "kingdom/actors/kingdom_map_activity_kind.h"

struct KingdomMapActivity {
  KingdomMapActivityKind kind = KingdomMapActivityKind::calendar;
  qint64 count = 0;  // the items of that source attributed to the actor
  // A second count the source reports: issues in progress for Linear,
  // completed tasks for the household vault, 0 for Todoist.
  qint64 activeCount = 0;

  QString id() const { return toString(kind); }
  bool operator==(const KingdomMapActivity&) const = default;
};
