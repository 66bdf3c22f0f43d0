#pragma once
// The snapshot's figures that come from the household task map and the
// deadlines realm: the user's household tasks (by the profiles that are the
// user), the tasks outside the errands zone, and the number of deadline
// items of all four sections.

#include <QStringList>

#include "kingdom/core/kingdom_snapshot_sources.h"

struct KingdomRealmSnapshot;

struct KingdomSnapshotHousehold {
  qint64 myTaskCount = 0;
  QStringList myTaskIDs;  // the tasks of each of the user's profiles, profiles in vault order
  qint64 nonErrandTaskCount = 0;

  static KingdomSnapshotHousehold of(const KingdomSnapshotSources& sources);
  // Tasks, reminders, tickets and appointments (the snapshot's deadline
  // quests) as the deadlines realm lists them.
  static qint64 deadlineTotal(const KingdomSnapshotSources& sources, const KingdomRealmSnapshot& snapshot);
};
