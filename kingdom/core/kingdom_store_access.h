/*
 * Declares the access that serves the coordinator's loads, refreshes and reads from seven app
 * stores. It holds them by reference only, so it can be built cheaply but must not be used once a
 * store is gone.
 */
#pragma once
// The coordinator's sources over the app's stores, which outlive it.

#include "kingdom/core/kingdom_source_access.h"

class QuestStore;
class RemindersStore;
class VaultStore;
class LinearAuthStore;
class TodoistStore;
class IntegrationPipelineStore;
class GuildService;

class KingdomStoreAccess final : public KingdomSourceAccess {
 public:
  // References leave no absent state: all seven stores must exist before this can be filled.
  struct Stores {
    QuestStore& store;
    RemindersStore& reminders;
    VaultStore& vault;
    LinearAuthStore& linear;
    TodoistStore& todoist;
    IntegrationPipelineStore& pipeline;
    GuildService& guild;
  };

  // Copies the references, not the stores, so the argument itself may be a temporary.
  explicit KingdomStoreAccess(Stores stores) : stores_(stores) {}

  // Const covers the struct alone: a caller can still change the stores through its references.
  const Stores& stores() const { return stores_; }

  QCoro::Task<> loadWindow(QDateTime around, int halfDays) override;
  QCoro::Task<> reloadCurrentWindow() override;
  void followWindow(QObject* context, std::function<void()> published) override;
  QCoro::Task<> refreshReminders(bool requestIfNeeded) override;
  QCoro::Task<> refreshVault() override;
  QCoro::Task<> refreshLinear(bool force) override;
  QCoro::Task<> loadLinearTeamContexts(bool force) override;
  QCoro::Task<> refreshTodoist(bool force) override;
  QCoro::Task<> refreshPipeline(bool force) override;
  QCoro::Task<> refreshGuildSeason() override;
  KingdomSnapshotSources collect(const TerritoryOverrides& overrides, const QSet<QString>& seenOfferIDs,
                                 const KingdomActorIdentity& identity, const QDateTime& now,
                                 const QTimeZone& zone) const override;
  bool publishesThroughCollect(const QObject* source) const override;

 private:
  Stores stores_;
};
