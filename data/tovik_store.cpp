#include "data/tovik_store.h"

#include "rules/core/loc.h"
#include "rules/core/numeric.h"
#include "rules/core/text.h"
#include "rules/kingdom/expedition_reward_receipts.h"
#include "rules/kingdom/reward_receipts.h"
#include "rules/kingdom/tovik_sync.h"
#include "rules/progression/achievements.h"
#include "rules/quest/vocations.h"

namespace {

// Adds to a 64-bit field; false, with the field untouched, where the sum
// would not fit.
bool add(qint64& field, qint64 amount) {
  const auto sum = Numeric::checkedAdd(field, amount);
  if (!sum) return false;
  field = *sum;
  return true;
}

}  // namespace

TovikStore::TovikStore(const AppFolders& folders, CloudKeyValueStore& cloud, Scheduler& scheduler,
                       const Clock& clock, QObject* parent)
    : CharacterSource(parent),
      file_(folders, QLatin1String(kFileName), clock),
      cloud_(cloud, QLatin1String(kCloudKey), folders, clock) {
  QString problem;
  payload_ = file_.load<TovikSyncPayload>(&problem);
  if (!problem.isEmpty()) report(problem);

  adoptCloudIfBetter();
  reseedCloudIfLocalBetter();
  if (!payload_) {
    publish(newCharacter());
    persistLocalOnly();
  }

  cloud_.follow(
      this, scheduler, [this] { adoptCloudIfBetter(); },
      [this] {
        adoptCloudIfBetter();
        reseedCloudIfLocalBetter();
      });
}

TovikSyncPayload TovikStore::newCharacter() {
  TovikSyncPayload record;
  record.name = Loc::string("Héros", "Héros");
  record.avatar = QStringLiteral("🧙");
  return record;
}

bool TovikStore::applyExpeditionReward(const QString& id, const ExpeditionReward& reward) {
  // An empty id could never be recorded, so it would pay every time.
  if (id.isEmpty() || reward == ExpeditionReward::none) return false;
  adoptCloudIfBetter();
  if (!payload_ || payload_->expeditionRewardReceiptIDs.contains(id)) return false;
  TovikSyncPayload record = *payload_;
  if (!add(record.totalXp, reward.xp) || !add(record.gold, reward.gold) || !add(record.goldVersion, 1)) {
    return false;
  }
  record.expeditionRewardReceiptIDs =
      ExpeditionRewardReceipts::appending(id, record.expeditionRewardReceiptIDs, kExpeditionReceiptLimit);
  publish(record);
  persistLocalOnly();
  writeMergedToCloud(record);
  return true;
}

bool TovikStore::applyWorldQuestReward(const QString& receiptID, qint64 xp, qint64 gold) {
  if (xp < 1 && gold < 1) return false;
  return applyReceiptReward(Receipts::worldQuest, receiptID, xp, gold, false);
}

bool TovikStore::applyCampaignReward(const QString& receiptID, qint64 xp, qint64 gold) {
  if (xp < 1 && gold < 1) return false;
  return applyReceiptReward(Receipts::campaign, receiptID, xp, gold, false);
}

bool TovikStore::applyWeeklyBossReward(const QString& receiptID, qint64 xp, qint64 gold) {
  if (xp < 1 && gold < 1) return false;
  return applyReceiptReward(Receipts::weeklyBoss, receiptID, xp, gold, false);
}

bool TovikStore::applyRestReward(const QString& receiptID, qint64 xp, qint64 gold) {
  if (xp < 1 && gold < 1) return false;
  return applyReceiptReward(Receipts::rest, receiptID, xp, gold, false);
}

bool TovikStore::applyWorldBossReward(const QString& receiptID, qint64 gold, bool unlockTitle) {
  if (gold < 1) return false;
  return applyReceiptReward(Receipts::worldBoss, receiptID, 0, gold, unlockTitle);
}

bool TovikStore::applyCosmeticUnlock(const QString& receiptID) {
  return applyReceiptReward(Receipts::cosmetic, receiptID, 0, 0, false);
}

bool TovikStore::applySideQuestReward(const QString& receiptID, qint64 xp, qint64 gold) {
  if (xp < 1 && gold < 1) return false;
  return applyReceiptReward(Receipts::sideQuest, receiptID, xp, gold, false);
}

bool TovikStore::applyReceiptReward(Receipts list, const QString& rawReceiptID, qint64 xp, qint64 gold,
                                    bool unlockTitle) {
  // Receipt lists hold their ids in NFC: look the receipt up in that form.
  const QString receiptID = Text::nfc(rawReceiptID);
  adoptCloudIfBetter();
  if (!payload_) return false;
  TovikSyncPayload record = *payload_;
  QStringList* receipts = nullptr;
  switch (list) {
    case Receipts::worldQuest:
      receipts = &record.worldQuestRewardReceiptIDs;
      break;
    case Receipts::campaign:
      receipts = &record.campaignRewardReceiptIDs;
      break;
    case Receipts::weeklyBoss:
      receipts = &record.weeklyBossRewardReceiptIDs;
      break;
    case Receipts::rest:
      receipts = &record.restRewardReceiptIDs;
      break;
    case Receipts::worldBoss:
      receipts = &record.worldBossRewardReceiptIDs;
      break;
    case Receipts::cosmetic:
      receipts = &record.cosmeticRewardReceiptIDs;
      break;
    case Receipts::sideQuest:
      receipts = &record.sideQuestRewardReceiptIDs;
      break;
  }

  if (receipts->contains(receiptID)) {
    // Already paid, here or elsewhere: the caller may record the reward as
    // granted. The record is saved and shared again all the same.
    if (!persistLocalOnly()) return false;
    writeMergedToCloud(record);
    return true;
  }

  if (list != Receipts::cosmetic) {
    if (!add(record.totalXp, xp) || !add(record.gold, gold) || !add(record.goldVersion, 1)) return false;
  }
  if (unlockTitle && !record.unlockedTitleIDs.contains(Achievements::worldBossDeedID())) {
    record.unlockedTitleIDs.append(Achievements::worldBossDeedID());
  }
  *receipts = WorldQuests::mergeReceipts(*receipts, {receiptID}, kReceiptLimit);
  if (!receipts->contains(receiptID)) return false;

  publish(record);
  if (!persistLocalOnly()) return false;
  writeMergedToCloud(record);
  return true;
}

void TovikStore::creditSideQuest(qint64 xp, qint64 gold) {
  edit([&](TovikSyncPayload& record) {
    if (!add(record.totalXp, xp) || !add(record.gold, gold)) return false;
    return gold == 0 || add(record.goldVersion, 1);
  });
}

void TovikStore::setIdentity(const QString& name, const std::optional<QString>& pronoun, VocationRole role,
                             RPGMode mode) {
  const VocationDisplay display = Vocations::display(role, mode);
  const QString trimmed = Text::trimWhitespaceAndNewlines(name);
  edit([&](TovikSyncPayload& record) {
    if (!add(record.identityVersion, 1) || !add(record.cosmeticsVersion, 1)) return false;
    if (!trimmed.isEmpty()) record.name = trimmed;
    record.pronoun = pronoun;
    record.vocation = toString(role);
    record.vocationName = display.name;
    record.vocationEmoji = display.emoji;
    record.avatar = display.emoji;
    return true;
  });
}

void TovikStore::setName(const QString& name) {
  const QString trimmed = Text::trimWhitespaceAndNewlines(name);
  if (trimmed.isEmpty()) return;
  edit([&](TovikSyncPayload& record) {
    if (!add(record.identityVersion, 1) || !add(record.cosmeticsVersion, 1)) return false;
    record.name = trimmed;
    return true;
  });
}

void TovikStore::setEquippedTitle(const std::optional<QString>& deedId) {
  edit([&](TovikSyncPayload& record) {
    if (!add(record.cosmeticsVersion, 1)) return false;
    record.equippedTitleID = deedId;
    return true;
  });
}

void TovikStore::setTagline(const std::optional<QString>& motto) {
  const QString trimmed = motto ? Text::trimWhitespaceAndNewlines(*motto) : QString();
  edit([&](TovikSyncPayload& record) {
    if (!add(record.cosmeticsVersion, 1)) return false;
    record.tagline = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    return true;
  });
}

template <class F>
void TovikStore::edit(F&& change) {
  adoptCloudIfBetter();
  if (!payload_) return;
  TovikSyncPayload record = *payload_;
  if (!change(record)) return;
  publish(record);
  persistLocalOnly();
  writeMergedToCloud(record);
}

void TovikStore::adoptCloudIfBetter() {
  const auto cloud = cloud_.read<TovikSyncPayload>();
  if (!cloud.record) return;
  const TovikSync::Adoption adoption = TovikSync::adopt(payload_, *cloud.record);
  if (!adoption.changed) return;
  publish(adoption.record);
  persistLocalOnly();
}

void TovikStore::reseedCloudIfLocalBetter() {
  if (!payload_) return;
  const auto cloud = cloud_.read<TovikSyncPayload>();
  const qint64 cloudXp = cloud.record ? cloud.record->totalXp : -1;
  if (TovikSync::shouldReseed(payload_, cloudXp)) writeMergedToCloud(*payload_);
}

void TovikStore::publish(const TovikSyncPayload& record) {
  if (payload_ == record) return;
  payload_ = record;
  emit payloadChanged();
}

bool TovikStore::persistLocalOnly() {
  if (!payload_) return true;
  const FileStatus status = file_.save(*payload_);
  if (!status.ok()) report(status.error);
  return status.ok();
}

void TovikStore::writeMergedToCloud(const TovikSyncPayload& record) {
  const auto cloud = cloud_.read<TovikSyncPayload>();
  const CloudRecordKey::Write written = cloud_.write(TovikSync::writeBack(record, cloud.record), cloud);
  if (!written.report.isEmpty()) report(written.report);
}

void TovikStore::report(const QString& problem) {
  lastProblem_ = problem;
  emit problemReported(problem);
}

// Its meta-object compiled here: kelvara-dev links this class without the
// library's other QObjects.
#include "moc_tovik_store.cpp"
