#pragma once
// The character as it travels between devices: identity, progress, what it
// wears and shows, the version counters that decide whose copy of a group of
// fields wins, and the receipts that make every reward paid once everywhere.
//
// Groups and their guards (see tovik_sync.h for how copies are reconciled):
//   progress  name, totalXp, streak, avatar, equipped     guarded by totalXp
//   gold      gold                                        goldVersion
//   identity  name, avatar, vocation(+Name, +Emoji), pronoun  identityVersion
//   cosmetics equippedTitleID, tagline                    cosmeticsVersion
// A device that changes a guarded field raises that group's counter by one.

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "rules/core/json.h"
#include "rules/quest/loot_item.h"
#include "rules/quest/rpg_mode.h"
#include "rules/quest/tovik.h"

struct TovikSyncPayload {
  QString name;
  qint64 totalXp = 0;
  qint64 gold = 0;
  qint64 streak = 0;
  QString avatar;  // an emoji
  std::optional<QString> vocation;
  std::optional<QString> vocationName;  // in the narrative mode of the moment it was chosen
  std::optional<QString> vocationEmoji;
  qint64 identityVersion = 0;
  qint64 goldVersion = 0;
  std::optional<QString> pronoun;
  QList<LootItem> equipped;  // the worn items, whole
  std::optional<QString> equippedTitleID;
  std::optional<QString> tagline;
  QStringList unlockedTitleIDs;
  qint64 cosmeticsVersion = 0;
  // ISO 8601 date text written by the phone; only compared as text (the greater is the later).
  std::optional<QString> lastReplayDateISO;
  QStringList expeditionRewardReceiptIDs;  // in the order they were paid
  QStringList worldQuestRewardReceiptIDs;
  QStringList campaignRewardReceiptIDs;
  QStringList weeklyBossRewardReceiptIDs;
  QStringList restRewardReceiptIDs;
  QStringList cosmeticRewardReceiptIDs;
  QStringList worldBossRewardReceiptIDs;
  // Side quests ticked on this machine (SideQuestTick): read as empty from
  // records written before it, and left out by copies that do not know it,
  // which the merge of receipts then gives back.
  QStringList sideQuestRewardReceiptIDs;

  // The record of a character: its worn items whole, the ids of its unlocked
  // deeds (always judged in the family mode), the vocation's name and emoji
  // in `mode`, "🧙" for a missing avatar; counters at 0 and no receipts.
  static TovikSyncPayload fromTovik(const Tovik& tovik, RPGMode mode);

  // name|pronoun|vocation|vocationName|vocationEmoji|avatar, absent parts empty.
  QString identityFingerprint() const;

  // Progress and avatar into the character; its replay date only moves forward.
  void apply(Tovik& tovik) const;
  // Title, tagline and their counter, absent values included.
  void applyCosmetics(Tovik& tovik) const;
  // A fresh character from this record: base stats, nothing owned, a zero tally.
  Tovik makeTovik() const;

  // Joins the other copy's receipts into this one: the expedition list keeps
  // paying order (last 128), the others keep the greatest ids (last 512).
  void mergeRewardReceipts(const TovikSyncPayload& other);

  // Every field in turn; lists in order.
  bool operator==(const TovikSyncPayload&) const = default;
};

// Only name, totalXp, gold, streak and avatar are required; missing or null
// optional keys read as absent, 0 or empty, but a present key of the wrong
// type makes the whole record unreadable. Absent values are left out.
QJsonValue toJson(const TovikSyncPayload& payload);
template <>
TovikSyncPayload fromJson<TovikSyncPayload>(const QJsonValue& value, const QString& path);
