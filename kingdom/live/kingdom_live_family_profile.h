#pragma once
// A household member walking in the family realm: their open tasks, the
// tasks they completed in Kelvara during this run, the sprite they wear and
// the completed task they speak, if any (id and text both present or both
// absent). Identified by `id`, the vault profile's.

#include <QString>
#include <optional>

struct KingdomLiveFamilyProfile {
  QString id;
  QString name;  // as written in the vault
  qint64 taskCount = 0;
  qint64 completedCount = 0;
  QString spriteAssetName;
  bool isCurrentUser = false;
  std::optional<QString> speechID;
  std::optional<QString> speechText;

  bool operator==(const KingdomLiveFamilyProfile&) const = default;
};
