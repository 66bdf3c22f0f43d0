#include "rules/kingdom/tovik_sync.h"

#include "rules/core/text.h"

namespace TovikSync {

namespace {

// The four guarded groups, in order: progress, gold, identity, cosmetics.
// Returns whether any group was taken.
bool takeGroups(TovikSyncPayload& result, const TovikSyncPayload& local, const TovikSyncPayload& remote) {
  bool taken = false;
  if (local.totalXp < remote.totalXp) {
    result.totalXp = remote.totalXp;
    result.streak = remote.streak;
    result.equipped = remote.equipped;
    if (local.identityVersion == remote.identityVersion) {
      result.name = remote.name;
      result.avatar = remote.avatar;
    }
    taken = true;
  }
  if (local.goldVersion < remote.goldVersion) {
    result.gold = remote.gold;
    result.goldVersion = remote.goldVersion;
    taken = true;
  }
  if (local.identityVersion < remote.identityVersion) {
    result.vocation = remote.vocation;
    result.vocationName = remote.vocationName;
    result.vocationEmoji = remote.vocationEmoji;
    result.pronoun = remote.pronoun;
    result.name = remote.name;
    result.avatar = remote.avatar;
    result.identityVersion = remote.identityVersion;
    taken = true;
  }
  if (local.cosmeticsVersion < remote.cosmeticsVersion) {
    result.equippedTitleID = remote.equippedTitleID;
    result.tagline = remote.tagline;
    result.cosmeticsVersion = remote.cosmeticsVersion;
    taken = true;
  }
  return taken;
}

// Titles are only ever gained: a copy that cannot know a title granted
// elsewhere must not take it away. Ours first, then the other's new ones.
QStringList unitedTitles(const QStringList& ours, const QStringList& theirs) {
  QStringList united = ours;
  for (const QString& id : theirs) {
    if (!united.contains(id)) united.append(id);
  }
  return united;
}

}  // namespace

Adoption adopt(const std::optional<TovikSyncPayload>& local, const TovikSyncPayload& remote) {
  if (!local) return {remote, true};
  Adoption result{*local, false};
  result.changed = takeGroups(result.record, *local, remote);

  if (remote.lastReplayDateISO) {
    const QString mine = result.record.lastReplayDateISO.value_or(QString());
    if (Text::scalarLess(mine, *remote.lastReplayDateISO)) {
      result.record.lastReplayDateISO = remote.lastReplayDateISO;
      result.changed = true;
    }
  }

  TovikSyncPayload merged = result.record;
  merged.mergeRewardReceipts(remote);
  if (merged != result.record) {
    result.record = merged;
    result.changed = true;
  }

  const QStringList titles = unitedTitles(result.record.unlockedTitleIDs, remote.unlockedTitleIDs);
  if (titles != result.record.unlockedTitleIDs) {
    result.record.unlockedTitleIDs = titles;
    result.changed = true;
  }
  return result;
}

TovikSyncPayload writeBack(const TovikSyncPayload& local, const std::optional<TovikSyncPayload>& remote) {
  if (!remote) return local;
  TovikSyncPayload result = local;
  takeGroups(result, local, *remote);
  result.unlockedTitleIDs = unitedTitles(local.unlockedTitleIDs, remote->unlockedTitleIDs);
  if (!local.lastReplayDateISO ||
      (remote->lastReplayDateISO && Text::scalarLess(*local.lastReplayDateISO, *remote->lastReplayDateISO))) {
    result.lastReplayDateISO = remote->lastReplayDateISO;
  }
  result.mergeRewardReceipts(*remote);
  return result;
}

bool shouldReseed(const std::optional<TovikSyncPayload>& local, qint64 cloudTotalXp) {
  return local && local->totalXp > 0 && cloudTotalXp < local->totalXp;
}

}  // namespace TovikSync
