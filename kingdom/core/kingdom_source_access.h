#pragma once
// What the kingdom coordinator refreshes and reads: the quest store's
// window, the seven refreshes of an auxiliary run and the stores' published
// values. KingdomStoreAccess reaches the real stores; tests stand in for it.

#include <QCoroTask>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QTimeZone>
#include <functional>

class QObject;

#include "kingdom/core/kingdom_snapshot_sources.h"

class KingdomSourceAccess {
 public:
  virtual ~KingdomSourceAccess() = default;

  // Loads the quest store's window of `halfDays` days each side of the date.
  virtual QCoro::Task<> loadWindow(QDateTime around, int halfDays) = 0;
  // Loads the quest store's current window again; nothing before its first load.
  virtual QCoro::Task<> reloadCurrentWindow() = 0;
  // Calls `published` (in `context`'s thread) each time a load publishes
  // the quest store's window, before the load's own end; never by default.
  virtual void followWindow(QObject* /*context*/, std::function<void()> /*published*/) {}

  virtual QCoro::Task<> refreshReminders(bool requestIfNeeded) = 0;
  virtual QCoro::Task<> refreshVault() = 0;
  virtual QCoro::Task<> refreshLinear(bool force) = 0;
  virtual QCoro::Task<> loadLinearTeamContexts(bool force) = 0;
  virtual QCoro::Task<> refreshTodoist(bool force) = 0;
  // Coalescing: while the pipeline loads, a forced call only asks for a forced follow-up.
  virtual QCoro::Task<> refreshPipeline(bool force) = 0;
  virtual QCoro::Task<> refreshGuildSeason() = 0;

  // The stores' published values with the kingdom's own state beside them.
  virtual KingdomSnapshotSources collect(const TerritoryOverrides& overrides,
                                         const QSet<QString>& seenOfferIDs,
                                         const KingdomActorIdentity& identity, const QDateTime& now,
                                         const QTimeZone& zone) const = 0;

  // Whether everything the source publishes reaches collect(): its changes
  // then show in the values collected, and a signal that changed none of
  // them needs no rebuild. A source it does not know is not.
  virtual bool publishesThroughCollect(const QObject* /*source*/) const { return false; }
};
