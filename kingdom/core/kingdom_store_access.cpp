/*
 * Connects the coordinator's source interface to the real stores. The refreshes are plain
 * functions that return the store's own task, so the caller awaits the store's work directly.
 * collect() hands the stores on to KingdomSnapshotSources and adds guild membership, while
 * publishesThroughCollect() tells which stores' signals can be judged by comparing collected
 * values.
 */
#include "kingdom/core/kingdom_store_access.h"

#include "data/quest_store.h"
#include "services/connections/todoist_store.h"
#include "services/guild/guild_service.h"
#include "services/linear/linear_auth_store.h"
#include "services/pipeline/integration_pipeline_store.h"
#include "services/reminders/reminders_store.h"
#include "services/vault/vault_store.h"

QCoro::Task<> KingdomStoreAccess::loadWindow(QDateTime around, int halfDays) {
  // Set before the load is started, so the store already knows the viewed date while the window
  // loads.
  stores_.store.setViewedDate(around);
  return stores_.store.loadWindow(around, halfDays);
}

QCoro::Task<> KingdomStoreAccess::reloadCurrentWindow() { return stores_.store.reloadCurrentWindow(); }

void KingdomStoreAccess::followWindow(QObject* context, std::function<void()> published) {
  // With `context` as receiver, Qt drops the connection when that object is destroyed, so the
  // callback can't outlive it. Each call adds a connection: following twice means being called
  // twice per publication.
  QObject::connect(&stores_.store, &QuestStore::windowPublished, context, std::move(published));
}

QCoro::Task<> KingdomStoreAccess::refreshReminders(bool requestIfNeeded) {
  return stores_.reminders.refresh(requestIfNeeded);
}

QCoro::Task<> KingdomStoreAccess::refreshVault() { return stores_.vault.refresh(); }

QCoro::Task<> KingdomStoreAccess::refreshLinear(bool force) { return stores_.linear.refresh(force); }

QCoro::Task<> KingdomStoreAccess::loadLinearTeamContexts(bool force) {
  return stores_.linear.loadTeamContextsIfNeeded(force);
}

QCoro::Task<> KingdomStoreAccess::refreshTodoist(bool force) { return stores_.todoist.refresh(force); }

QCoro::Task<> KingdomStoreAccess::refreshPipeline(bool force) { return stores_.pipeline.refresh(force); }

QCoro::Task<> KingdomStoreAccess::refreshGuildSeason() { return stores_.guild.refreshSeasonIfStale(); }

KingdomSnapshotSources KingdomStoreAccess::collect(const TerritoryOverrides& overrides,
                                                   const QSet<QString>& seenOfferIDs,
                                                   const KingdomActorIdentity& identity, const QDateTime& now,
                                                   const QTimeZone& zone) const {
  // Membership is the one guild value collected; the flag is read anew on each call.
  return KingdomSnapshotSources::collect(stores_.store, stores_.reminders, stores_.vault, stores_.linear,
                                         stores_.todoist, stores_.pipeline, overrides, seenOfferIDs,
                                         stores_.guild.isMember(), identity, now, zone);
}

bool KingdomStoreAccess::publishesThroughCollect(const QObject* source) const {
  // Not the guild: its seasons count for the cosmetics a rebuild updates.
  const QList<const QObject*> stores{&stores_.store,  &stores_.reminders, &stores_.vault,
                                     &stores_.linear, &stores_.todoist,   &stores_.pipeline};
  // Matched by address, so another object of the same class doesn't count. A null source answers
  // false, as does the guild service.
  return source && stores.contains(source);
}
