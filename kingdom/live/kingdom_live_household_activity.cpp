// Household activity: every completed-task activity of the vault not seen
// before is announced, oldest first, unless it echoes a tick made in the app.
// Its age is not compared with the present: an old activity first seen after
// priming is news too.

#include <algorithm>

#include "kingdom/live/kingdom_live_store.h"

void KingdomLiveStore::ingestFamilyActivityEvents(const QList<VaultActivityEvent>& events) {
  QSet<QString> ids;
  ids.reserve(events.size());
  for (const VaultActivityEvent& event : events) ids.insert(event.id);
  if (!knownFamilyActivityEventIDs_) {
    knownFamilyActivityEventIDs_ = std::move(ids);
    return;
  }

  QList<VaultActivityEvent> fresh;
  for (const VaultActivityEvent& event : events)
    if (!knownFamilyActivityEventIDs_->contains(event.id)) fresh.append(event);
  std::stable_sort(fresh.begin(), fresh.end(), [](const VaultActivityEvent& a, const VaultActivityEvent& b) {
    return a.createdAt < b.createdAt;
  });

  Notice notice(*this);
  if (!fresh.isEmpty()) pruneLocalFamilyCompletions();
  for (const VaultActivityEvent& event : fresh) {
    if (event.kind != VaultActivityKind::taskCompleted || isRecentLocalFamilyCompletion(event)) continue;
    announce({KingdomLiveEventKind::familyCompleted, QStringLiteral("Nestrova"), event.title,
              event.profileID ? QStringLiteral("family:") + *event.profileID : QStringLiteral("me"),
              KingdomRealmID::family, KingdomRealmID::factions, event.message, 80});
  }
  knownFamilyActivityEventIDs_->unite(ids);
}
