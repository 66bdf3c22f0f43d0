#pragma once
// How the character's local copy and the shared (cloud) copy are reconciled,
// group of fields by group of fields: a group comes from the other copy only
// when that copy's guard is strictly greater, and it comes whole, absent
// values included. Name and avatar belong to two groups: they follow the
// identity counter whenever the two copies' counters differ, so a copy with
// more XP never brings back an older name or avatar.

#include <optional>

#include "rules/kingdom/tovik_sync_payload.h"

namespace TovikSync {

struct Adoption {
  TovikSyncPayload record;
  bool changed = false;  // the record differs from the local copy and is to be saved

  bool operator==(const Adoption&) const = default;
};

// What the local copy takes from a readable cloud copy. Without a local copy
// the cloud copy is taken whole. Unlocked titles are united (local order, then
// the cloud's new ones); the cloud's replay date is taken only when later.
Adoption adopt(const std::optional<TovikSyncPayload>& local, const TovikSyncPayload& remote);

// What to write to the cloud after a local change; an absent or unreadable
// cloud copy is simply overwritten with the local one. Unlocked titles are
// united as on adoption; the later replay date wins.
TovikSyncPayload writeBack(const TovikSyncPayload& local, const std::optional<TovikSyncPayload>& remote);

// Whether to push the local copy unasked: it has XP and the cloud has less
// (a missing or unreadable cloud copy counts as -1).
bool shouldReseed(const std::optional<TovikSyncPayload>& local, qint64 cloudTotalXp);

}  // namespace TovikSync
