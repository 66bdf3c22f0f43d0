#pragma once
// The player character on this machine: the sync record kept in
// "tovik-sync-v1.json" and, as the same JSON data, under "tovik.v1" in the
// shared key-value store, where the user's other installations write it too.
//
// The two copies are reconciled group by group (TovikSync): the store adopts
// the shared copy when it is created, four seconds later, on every change
// made from outside, and before each of its own changes; after a change it
// writes its record, merged with the shared copy, back to the shared store.
// The merged record goes to the shared store only: what it holds beyond the
// local record comes back with the next adoption.
//
// Every reward is guarded by a receipt, so it is paid at most once across
// all copies. One instance per process; everything runs on its thread.
// Neither a file nor a shared value that cannot be decoded is ever written
// over: each is kept aside and reported (problemReported).

#include <QString>
#include <chrono>
#include <optional>

#include "data/character_source.h"
#include "data/cloud_record_key.h"
#include "data/store_file.h"
#include "platform/clock/clock.h"
#include "platform/clock/scheduler.h"
#include "platform/cloud_kv/cloud_key_value_store.h"
#include "platform/paths/app_folders.h"
#include "rules/kingdom/expedition_target.h"
#include "rules/kingdom/tovik_sync_payload.h"
#include "rules/quest/rpg_mode.h"
#include "rules/quest/vocation_role.h"

class TovikStore : public CharacterSource {
  Q_OBJECT

 public:
  static constexpr const char* kFileName = "tovik-sync-v1.json";
  static constexpr const char* kCloudKey = "tovik.v1";
  static constexpr qint64 kExpeditionReceiptLimit = 128;
  static constexpr qint64 kReceiptLimit = 512;

  // Loads the file, adopts the shared copy, pushes the local one when it is
  // ahead, and makes the new character when neither copy exists.
  TovikStore(const AppFolders& folders, CloudKeyValueStore& cloud, Scheduler& scheduler, const Clock& clock,
             QObject* parent = nullptr);

  // "Héros" 🧙 with nothing earned.
  static TovikSyncPayload newCharacter();

  std::optional<CharacterSnapshot> payload() const override { return payload_; }
  // The last file or shared-value problem (an unreadable copy kept aside, a
  // failed write); empty when there was none.
  const QString& lastProblem() const { return lastProblem_; }
  // Its unreadable file and shared values kept aside so far, each reported
  // when it went.
  QList<KeptAside> keptAside() const { return file_.keptAside() + cloud_.keptAside(); }

  // Rewards: false when refused (no amount, no record, an expedition already
  // paid or without id, a receipt too old to be kept, an amount that would overflow) or
  // when the file could not be written (the change then stays in memory and
  // is not shared). A receipt already held pays nothing but answers true.
  bool applyExpeditionReward(const QString& id, const ExpeditionReward& reward);
  bool applyWorldQuestReward(const QString& receiptID, qint64 xp, qint64 gold);
  bool applyCampaignReward(const QString& receiptID, qint64 xp, qint64 gold);
  bool applyWeeklyBossReward(const QString& receiptID, qint64 xp, qint64 gold);
  bool applyRestReward(const QString& receiptID, qint64 xp, qint64 gold);
  // With unlockTitle, the world-boss title joins the unlocked titles once.
  bool applyWorldBossReward(const QString& receiptID, qint64 gold, bool unlockTitle);
  bool applyCosmeticUnlock(const QString& receiptID);
  // A side quest ticked on this machine, by its tick's receipt
  // (SideQuestTick): the XP and its receipt are written together.
  bool applySideQuestReward(const QString& receiptID, qint64 xp, qint64 gold);

  // A completed side quest that keeps no tick here (a task closed through a
  // service); its caller guards against double credit. Raises the gold
  // counter, so the gold survives reconciliation.
  void creditSideQuest(qint64 xp, qint64 gold);

  // An empty (trimmed) name keeps the current one; everything else is set.
  void setIdentity(const QString& name, const std::optional<QString>& pronoun, VocationRole role,
                   RPGMode mode);
  // A blank name changes nothing.
  void setName(const QString& name);
  void setEquippedTitle(const std::optional<QString>& deedId) override;
  void setTagline(const std::optional<QString>& motto) override;

 signals:
  void problemReported(const QString& message);

 private:
  enum class Receipts { worldQuest, campaign, weeklyBoss, rest, worldBoss, cosmetic, sideQuest };

  bool applyReceiptReward(Receipts list, const QString& receiptID, qint64 xp, qint64 gold, bool unlockTitle);
  // Adopts, then hands a copy of the record to `change`; when it returns
  // true the copy is published, saved and shared.
  template <class F>
  void edit(F&& change);

  void adoptCloudIfBetter();
  void reseedCloudIfLocalBetter();
  void publish(const TovikSyncPayload& record);
  bool persistLocalOnly();
  void writeMergedToCloud(const TovikSyncPayload& record);
  void report(const QString& problem);

  StoreFile file_;
  CloudRecordKey cloud_;
  std::optional<TovikSyncPayload> payload_;
  QString lastProblem_;
};
