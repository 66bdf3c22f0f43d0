#include "kingdom/core/kingdom_snapshot_household.h"

#include "kingdom/core/kingdom_realm_snapshot.h"

// SEAM: the task zones, tasks by profile and the deadline item builders come
// with the household map and the deadlines realm; until they are there the
// household counts every task outside the errands zone, no task is the
// user's, and there is no deadline item.
KingdomSnapshotHousehold KingdomSnapshotHousehold::of(const KingdomSnapshotSources& sources) {
  KingdomSnapshotHousehold household;
  household.nonErrandTaskCount = sources.vaultTasks.size();
  return household;
}

qint64 KingdomSnapshotHousehold::deadlineTotal(const KingdomSnapshotSources&, const KingdomRealmSnapshot&) {
  return 0;
}
